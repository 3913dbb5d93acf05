#pragma once

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <string>
#include <utility>

#include "exporter/data/DataEntry.h"
#include "exporter/data/JoinedTexts.h"
#include "exporter/models/DataModels.h"
#include "support/Errors.h"

namespace quilmere::test {

// A history parser run over records inside the root of its kind, the XML read with the options
// the dispatcher uses: what it gives, its command text, or the message of its failure.
template <typename Parser>
class HistoryRecords {
public:
    explicit HistoryRecords(std::string root) : root_(std::move(root)) {}

    velto::brevane::brevaner::EntryList parse(
        const std::string& records,
        const velto::brevane::brevaner::models::DataModels& models = {}) const {
        const std::string text = "<" + root_ + ">" + records + "</" + root_ + ">";
        tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
        EXPECT_EQ(document.Parse(text.c_str()), tinyxml2::XML_SUCCESS) << text;
        const tinyxml2::XMLNode* root = document.FirstChild();
        return Parser(models).parseXml(root != nullptr ? root->FirstChild() : nullptr);
    }

    std::string commands(const std::string& records,
                         const velto::brevane::brevaner::models::DataModels& models = {}) const {
        return velto::brevane::brevaner::data::joinCommands(parse(records, models));
    }

    // The message of the exception of type E that parsing the records raises.
    template <typename E>
    std::string error(const std::string& records) const {
        return errorOf<E>([&] { parse(records); });
    }

private:
    std::string root_;
};

}  // namespace quilmere::test
