// What the library says of a history, exactly as the page's bindings hand it over: the JSON of
// its review with the officer's choices, or of its failure. The page's tests compare what the
// page shows with it.
//
// usage: quilmere_review_json [--names NAMES.csv] [--since TIME] [--bits CHOICES] HISTORY.xml
//        (CHOICES as the page's bits: 1 skip deleted, 2 translate reasons, 4 strip realms,
//        8 skip empty, 16 repair text)

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "exporter/models/DataModels.h"
#include "exporter/parsers/CsvParser.h"
#include "exporter/parsers/ImportError.h"
#include "exporter/parsers/XmlParser.h"
#include "exporter/review/Review.h"
#include "exporter/review/ReviewJson.h"
#include "exporter/review/Sentences.h"
#include "exporter/review/Times.h"

int main(int argc, char** argv) {
    using namespace velto::brevane::brevaner;
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string names;
    std::string since;
    int bits = 0;
    std::string history;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--names" && i + 1 < args.size()) {
            names = args[++i];
        } else if (args[i] == "--since" && i + 1 < args.size()) {
            since = args[++i];
        } else if (args[i] == "--bits" && i + 1 < args.size()) {
            bits = std::atoi(args[++i].c_str());
        } else {
            history = args[i];
        }
    }
    models::DataModels models;
    if (!names.empty()) {
        parsers::CsvParser(models).parseCsv(names, parsers::CsvParserType::namesTranslation);
    }
    const std::string label = review::fileNameOf(history);
    const review::Choices choices{since.empty() ? review::Since{} : review::parseTime(since),
                                  (bits & 1) != 0, (bits & 8) != 0};
    try {
        const auto read = parsers::XmlParser(models).parseHistory(
            history, {(bits & 2) != 0, (bits & 4) != 0, (bits & 16) != 0});
        const review::Selection selection(read, choices);
        std::cout << review::reviewJson(review::reviewHistory(selection), choices, label) << "\n";
    } catch (const parsers::ImportError& error) {
        std::string json = "{\"error\":{\"sentence\":";
        review::appendJsonString(json,
                                 review::failureSentence(error, label, review::FileKind::history));
        json += ",\"message\":";
        review::appendJsonString(json, error.what());
        std::cout << json << "}}\n";
    }
    return 0;
}
