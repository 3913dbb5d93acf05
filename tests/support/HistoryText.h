#pragma once

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <string>

#include "exporter/data/DataEntry.h"
#include "exporter/models/DataModels.h"

namespace quilmere::test {

// Runs a history parser over the children of the root of an XML text, read with the options
// the dispatcher uses.
template <typename Parser>
velto::brevane::brevaner::EntryList parseHistoryText(
    const std::string& xmlText, const velto::brevane::brevaner::models::DataModels& models) {
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    EXPECT_EQ(document.Parse(xmlText.c_str()), tinyxml2::XML_SUCCESS) << xmlText;
    const tinyxml2::XMLNode* root = document.FirstChild();
    Parser parser(models);
    return parser.parseXml(root != nullptr ? root->FirstChild() : nullptr);
}

// The command text of the entries: each one's command line, in list order.
inline std::string commandText(const velto::brevane::brevaner::EntryList& entries) {
    std::string text;
    for (const auto& entry : entries) {
        text += entry->toRaidBotCommand();
    }
    return text;
}

}  // namespace quilmere::test
