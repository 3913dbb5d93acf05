// quilmere-cli: converts a DKP or loot history into the chat-bot command lines on standard
// output, exactly what the window puts on the clipboard.

#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "exporter/data/DataEntry.h"
#include "exporter/models/DataModels.h"
#include "exporter/parsers/CsvParser.h"
#include "exporter/parsers/XmlParser.h"
#include "exporter/review/Review.h"
#include "exporter/review/Times.h"

namespace {

using namespace velto::brevane::brevaner;

constexpr std::string_view usage =
    "usage: quilmere-cli [--names NAMES.csv] [--since TIME] [--summary] [--log] HISTORY.xml\n"
    "       quilmere-cli --version\n"
    "\n"
    "Converts a DKP or loot history XML into one !dkp command line per record on standard\n"
    "output. With --names, in-game names are replaced by the Discord names of the CSV.\n"
    "Standard error warns of names without a Discord name, records left out and command\n"
    "lines that name no player.\n"
    "\n"
    "  --names NAMES.csv  names translation: Discord name first, in-game name last on a line\n"
    "  --since TIME       only the records at or after TIME (and those without a timestamp):\n"
    "                     Unix seconds, or YYYY-MM-DD, YYYY-MM-DDTHH:MM or\n"
    "                     YYYY-MM-DDTHH:MM:SS in local time, or ending in Z or +HH:MM/-HH:MM\n"
    "  --summary          instead of the command lines, a tab-separated table of every name\n"
    "                     with its lines, points and items\n"
    "  --log              also write a readable account of every record to standard error\n"
    "  --version          print the version and exit\n"
    "  -h, --help         show this help\n";

constexpr std::string_view versionLine = "quilmere-cli " QUILMERE_VERSION "\n";

struct Options {
    std::optional<std::string> names;
    review::Since since;
    bool summary = false;
    bool log = false;
    bool help = false;
    bool version = false;
    std::string history;
};

constexpr std::string_view timeForms =
    "TIME is Unix seconds, or YYYY-MM-DD, YYYY-MM-DDTHH:MM or YYYY-MM-DDTHH:MM:SS in local time, "
    "which may end in Z or +HH:MM/-HH:MM";

// A wrong command line: what to say about it, or the usage when nothing more precise applies.
struct UsageError {
    std::string message;
};

std::variant<Options, UsageError> parseArguments(const std::vector<std::string_view>& args) {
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
        } else if (!optionsEnded && arg == "--since" && !options.since && i + 1 < args.size()) {
            const std::string_view time = args[++i];
            options.since = review::parseTime(time);
            if (!options.since && review::skippedInLocalTime(time)) {
                return UsageError{"error: --since '" + std::string(time) +
                                  "' is not a time in local time: the clocks skip it when "
                                  "daylight saving time begins.\n"};
            }
            if (!options.since) {
                return UsageError{"error: --since '" + std::string(time) + "' is not a time. " +
                                  std::string(timeForms) + ".\n"};
            }
        } else if (!optionsEnded && arg == "--summary" && !options.summary) {
            options.summary = true;
        } else if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg.size() > 1 && arg.front() == '-') {
            return UsageError{};
        } else if (!history) {
            history = std::string(arg);
        } else {
            return UsageError{};
        }
    }
    if (options.help || options.version) {
        return options;
    }
    if (!history) {
        return UsageError{};
    }
    options.history = *history;
    return options;
}

void write(std::ostream& out, std::string_view text) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// The texts of the kept records' entries.
template <typename Text>
void writeTexts(std::ostream& out, const data::History& history, const review::Since& since,
                Text text) {
    constexpr std::size_t piece = 1 << 16;
    std::string buffer;
    buffer.reserve(2 * piece);
    review::forEachKeptEntry(history, since, [&](const data::DataEntry& entry) {
        buffer += text(entry);
        if (buffer.size() >= piece) {
            write(out, buffer);
            buffer.clear();
        }
    });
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
    const data::History history = parsers::XmlParser(models).parseHistory(options.history);
    for (const auto& line : review::warningLines(review::checkHistory(history, options.since))) {
        write(std::cerr, line);
        write(std::cerr, "\n");
    }

    // Written a piece at a time rather than joined first: the texts of a large history are as
    // large as its records again. The log texts are built only when asked for.
    if (options.log) {
        writeTexts(std::cerr, history, options.since,
                   [](const data::DataEntry& entry) { return entry.toLog(); });
        std::cerr.flush();
    }
    if (options.summary) {
        write(std::cout, review::summaryTable(review::totalsPerName(history, options.since)));
    } else {
        writeTexts(std::cout, history, options.since,
                   [](const data::DataEntry& entry) { return entry.toRaidBotCommand(); });
    }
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
    const auto parsed = parseArguments(args);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        write(std::cerr, error->message.empty() ? usage : std::string_view(error->message));
        return 2;
    }
    const auto* options = &std::get<Options>(parsed);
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
