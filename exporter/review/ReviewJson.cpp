/*
 * Builds the JSON the page reads by appending to a single string in a fixed order, without a JSON
 * library. reviewJson lays out a Review's summary, line count, findings, offers and totals, and
 * namesJson gives the status, doubt and findings of a names translation. Every text passes through
 * appendJsonString, so escaping is done in one place, and the sentences themselves come from
 * Sentences.h.
 */
#include "exporter/review/ReviewJson.h"

#include <fmt/format.h>

#include "exporter/review/Sentences.h"

namespace velto::brevane::brevaner::review {

namespace {

// An empty list gives `[]`; a comma goes ahead of every element but the first.
void appendJsonStrings(std::string& json, const std::vector<std::string>& texts) {
    json += '[';
    for (std::size_t i = 0; i < texts.size(); ++i) {
        json += i == 0 ? "" : ",";
        appendJsonString(json, texts[i]);
    }
    json += ']';
}

const char* jsonBool(bool value) {
    return value ? "true" : "false";
}

}  // namespace

void appendJsonString(std::string& json, std::string_view text) {
    json += '"';
    for (const char c : text) {
        // Only the quote and the backslash take a backslash of their own; bytes from 0x80 up pass
        // through untouched, so UTF-8 sequences stay whole.
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            json += fmt::format("\\u{:04x}", static_cast<unsigned>(c));
        } else {
            json += c;
        }
    }
    json += '"';
}

std::string_view mendName(Mend mend) {
    switch (mend) {
        case Mend::skipDeleted:
            return "skipDeleted";
        case Mend::translateReasons:
            return "translateReasons";
        case Mend::stripRealms:
            return "stripRealms";
        case Mend::skipEmpty:
            return "skipEmpty";
        case Mend::none:
            break;
    }
    // Mend::none, and any value that no case names, gives the empty name the JSON carries for a
    // finding with no mend.
    return "";
}

std::string reviewJson(const Review& review, const Choices& choices, std::string_view label) {
    std::string json = "{\"summary\":";
    appendJsonString(json, checkSummary(review, choices.since, label));
    json += fmt::format(",\"lines\":{},\"linesText\":", review.lines);
    appendJsonString(json, grouped(static_cast<std::int64_t>(review.lines)) +
                               (review.lines == 1 ? " line" : " lines"));
    json += ",\"findings\":[";
    const auto found = findings(review.checks, Form::full);
    for (std::size_t i = 0; i < found.size(); ++i) {
        // Each finding opens its own object, with a comma before all but the first.
        json += i == 0 ? "{\"text\":" : ",{\"text\":";
        appendJsonString(json, asSentence(found[i].text));
        json += ",\"mend\":";
        appendJsonString(json, mendName(found[i].mend));
        json += '}';
    }
    const auto& offers = review.checks.offers;
    // Doubled braces are fmt's escape for a literal { and }, so this one call closes the findings
    // array, writes the offers object and opens the totals array.
    json += fmt::format(
        "],\"offers\":{{\"skipDeleted\":{},\"translateReasons\":{},\"stripRealms\":{},"
        "\"skipEmpty\":{}}},\"totals\":[",
        jsonBool(offers.skipDeleted), jsonBool(offers.translateReasons),
        jsonBool(offers.stripRealms), jsonBool(offers.skipEmpty));
    for (std::size_t i = 0; i < review.totals.size(); ++i) {
        const auto& total = review.totals[i];
        // Each total is a four-element array with the name first, not an object: ["Bob",12,340,3]
        // for 12 lines, 340 points and 3 items.
        json += i == 0 ? "[" : ",[";
        appendJsonString(json, total.name);
        json += fmt::format(",{},{},{}]", total.lines, total.points, total.items);
    }
    json += "]}";
    return json;
}

std::string namesJson(const parsers::NamesImport& names, std::string_view label,
                      std::string_view doubt) {
    std::string json = "{\"status\":";
    appendJsonString(json, namesInUseSentence(label, names.names));
    json += ",\"doubt\":";
    // An empty doubt gives the JSON empty string, not a sentence.
    appendJsonString(json, doubt.empty() ? std::string() : namesDoubtSentence(label, doubt));
    json += ",\"findings\":";
    std::vector<std::string> sentences;
    for (const auto& finding : namesFindings(names)) {
        sentences.push_back(asSentence(finding));
    }
    appendJsonStrings(json, sentences);
    json += '}';
    return json;
}

}  // namespace velto::brevane::brevaner::review
