// quilmere-cli: converts a DKP or loot history into the chat-bot command lines on standard
// output, exactly what the window puts on the clipboard.

#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exporter/data/DataEntry.h"
#include "exporter/models/DataModels.h"
#include "exporter/parsers/CsvParser.h"
#include "exporter/parsers/XmlParser.h"

namespace {

using namespace velto::brevane::brevaner;

constexpr std::string_view usage =
    "usage: quilmere-cli [--names NAMES.csv] [--log] HISTORY.xml\n"
    "       quilmere-cli --version\n"
    "\n"
    "Converts a DKP or loot history XML into one !dkp command line per record on standard\n"
    "output. With --names, in-game names are replaced by the Discord names of the CSV.\n"
    "\n"
    "  --names NAMES.csv  names translation: Discord name first, in-game name last on a line\n"
    "  --log              also write a readable account of every record to standard error\n"
    "  --version          print the version and exit\n"
    "  -h, --help         show this help\n";

constexpr std::string_view versionLine = "quilmere-cli " QUILMERE_VERSION "\n";

struct Options {
    std::optional<std::string> names;
    bool log = false;
    bool help = false;
    bool version = false;
    std::string history;
};

// Empty when the command line is wrong.
std::optional<Options> parseArguments(const std::vector<std::string_view>& args) {
    Options options;
    std::optional<std::string> history;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!optionsEnded && (arg == "-h" || arg == "--help")) {
            options.help = true;
        } else if (!optionsEnded && arg == "--version") {
            options.version = true;
        } else if (!optionsEnded && arg == "--log" && !options.log) {
            options.log = true;
        } else if (!optionsEnded && arg == "--names" && !options.names && i + 1 < args.size()) {
            options.names = std::string(args[++i]);
        } else if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg.size() > 1 && arg.front() == '-') {
            return std::nullopt;
        } else if (!history) {
            history = std::string(arg);
        } else {
            return std::nullopt;
        }
    }
    if (options.help || options.version) {
        return options;
    }
    if (!history) {
        return std::nullopt;
    }
    options.history = *history;
    return options;
}

void write(std::ostream& out, std::string_view text) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

template <typename Text>
void writeTexts(std::ostream& out, const EntryList& entries, Text text) {
    constexpr std::size_t piece = 1 << 16;
    std::string buffer;
    buffer.reserve(2 * piece);
    for (const auto& entry : entries) {
        buffer += text(*entry);
        if (buffer.size() >= piece) {
            write(out, buffer);
            buffer.clear();
        }
    }
    write(out, buffer);
}

int convert(const Options& options) {
    models::DataModels models;
    if (options.names) {
        parsers::CsvParser(models).parseCsv(*options.names,
                                            parsers::CsvParserType::namesTranslation);
    } else {
        write(std::cerr, "warning: Name translation hasn't been imported yet\n");
    }
    const EntryList entries = parsers::XmlParser(models).parseXml(options.history);

    // Written a piece at a time rather than joined first: the texts of a large history are as
    // large as its records again. The log texts are built only when asked for.
    if (options.log) {
        writeTexts(std::cerr, entries, [](const data::DataEntry& entry) { return entry.toLog(); });
        std::cerr.flush();
    }
    writeTexts(std::cout, entries,
               [](const data::DataEntry& entry) { return entry.toRaidBotCommand(); });
    std::cout.flush();
    if (!std::cout) {
        write(std::cerr, "error: the command lines could not be written to standard output\n");
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const auto options = parseArguments(args);
    if (!options) {
        write(std::cerr, usage);
        return 2;
    }
    if (options->help || options->version) {
        write(std::cout, options->help ? usage : versionLine);
        return 0;
    }
    try {
        return convert(*options);
    } catch (const std::exception& error) {
        write(std::cerr, "error: ");
        write(std::cerr, error.what());
        write(std::cerr, "\n");
        return 1;
    }
}
