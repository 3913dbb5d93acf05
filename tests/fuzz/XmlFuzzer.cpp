// An XML document's bytes through the dispatcher and both history parsers, as an import does;
// then, for a history that converts, its review, which must never fail nor change the lines.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "exporter/data/JoinedTexts.h"
#include "exporter/models/DataModels.h"
#include "exporter/parsers/XmlParser.h"
#include "exporter/review/Review.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using namespace velto::brevane::brevaner;

// The dispatcher reads files, so every input goes through one, removed when the run ends.
struct InputFile {
    InputFile() : path("/tmp/quilmere-fuzz-" + std::to_string(::getpid()) + ".xml") {}
    ~InputFile() { std::remove(path.c_str()); }
    const std::string path;
};

const std::string& inputPath() {
    static const InputFile file;
    return file.path;
}

std::size_t countLines(const std::string& text) {
    std::size_t lines = 0;
    for (const char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::FILE* file = std::fopen(inputPath().c_str(), "wb");
    quilmere::fuzz::require(file != nullptr, "the input file can be written");
    std::fwrite(bytes, 1, size, file);
    std::fclose(file);

    quilmere::fuzz::expectOnlyDocumentedErrors([bytes, size] {
        models::DataModels models;
        const EntryList entries = parsers::XmlParser(models).parseXml(inputPath());
        const auto texts = data::joinTexts(entries);
        for (const auto& entry : entries) {
            const std::string command = entry->toRaidBotCommand();
            quilmere::fuzz::require(command.rfind("!dkp [add] [", 0) == 0,
                                    "a command starts right");
            quilmere::fuzz::require(command.back() == '\n', "a command ends its line");
        }
        quilmere::fuzz::require(countLines(texts.commands) >= entries.size(),
                                "one command line per entry at least");

        const data::History history = parsers::XmlParser(models).parseHistory(inputPath());
        quilmere::fuzz::require(review::keptCommands(history, std::nullopt) == texts.commands,
                                "read with sources, the same lines");
        std::size_t sourced = 0;
        for (const auto& source : history.sources) {
            sourced += source.entries;
        }
        quilmere::fuzz::require(sourced == entries.size(), "every entry has its source");
        // A time from the input's own bytes, so that the choice of records is fuzzed too.
        review::Since since;
        if (size >= 8) {
            std::int64_t time = 0;
            std::memcpy(&time, bytes + size - 8, sizeof time);
            since = time;
        }
        for (const auto& chosen : {review::Since{}, since}) {
            const auto result = review::reviewHistory(history, chosen);
            quilmere::fuzz::require(result.records <= history.sources.size(), "kept records");
            quilmere::fuzz::require(
                countLines(review::keptCommands(history, chosen)) == result.lines,
                "one kept line per kept entry");
            review::warningLines(result.checks);
            review::summaryTable(result.totals);
        }
    });
    return 0;
}
