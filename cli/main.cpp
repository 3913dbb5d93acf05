// quilmere-cli: converts a DKP or loot history into the chat-bot command lines on standard
// output, exactly what the window puts on the clipboard.

#include <exception>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "exporter/data/DataEntry.h"
#include "exporter/models/DataModels.h"
#include "exporter/parsers/CsvParser.h"
#include "exporter/parsers/ImportError.h"
#include "exporter/parsers/XmlParser.h"
#include "exporter/review/Review.h"
#include "exporter/review/Sentences.h"
#include "exporter/review/Times.h"

namespace {

using namespace velto::brevane::brevaner;

constexpr std::string_view usage =
    "usage: quilmere-cli [--names NAMES.csv] [--since TIME] [--summary] [--log]\n"
    "                    [--skip-deleted] [--translate-reasons] [--strip-realms]\n"
    "                    [--skip-empty] [--repair-text] HISTORY.xml\n"
    "       quilmere-cli --version\n"
    "\n"
    "Converts a DKP or loot history XML into one !dkp command line per record on standard\n"
    "output. With --names, in-game names are replaced by the Discord names of the CSV.\n"
    "Standard error warns of what the lines would get wrong: names without a Discord name,\n"
    "records left out, lines that name no player, records deleted in game, reasons in the\n"
    "game's language.\n"
    "\n"
    "  --names NAMES.csv   names translation: Discord name first, in-game name last on a line\n"
    "  --since TIME        only the records at or after TIME (and those without a timestamp):\n"
    "                      Unix seconds, or YYYY-MM-DD, YYYY-MM-DDTHH:MM or\n"
    "                      YYYY-MM-DDTHH:MM:SS in local time, or ending in Z or +HH:MM/-HH:MM\n"
    "  --summary           instead of the command lines, a tab-separated table of every name\n"
    "                      with its lines, points and items\n"
    "  --log               also write a readable account of every record to standard error\n"
    "\n"
    "What the add-on writes that the bot would read wrong; each is off unless given:\n"
    "  --skip-deleted      leave out the records deleted in game together with their undo\n"
    "                      records, when the history holds both\n"
    "  --translate-reasons read the add-on's reasons in the game's language (German, French,\n"
    "                      Spanish, Russian, Chinese, Korean) as the three the bot knows\n"
    "  --strip-realms      look a raider of another realm, Name-Realm, up as Name when the\n"
    "                      names translation has no line for Name-Realm\n"
    "  --skip-empty        leave out the lines that name no player (a decay's percentage)\n"
    "  --repair-text       read a '<' that the add-on left unescaped in a text as text\n"
    "\n"
    "  --version           print the version and exit\n"
    "  -h, --help          show this help\n";

constexpr std::string_view versionLine = "quilmere-cli " QUILMERE_VERSION "\n";

struct Options {
    std::optional<std::string> names;
    review::Choices choices;
    parsers::ReadingChoices reading;
    bool summary = false;
    bool log = false;
    bool help = false;
    bool version = false;
    std::string history;
};

constexpr std::string_view timeForms =
    "TIME is Unix seconds, or YYYY-MM-DD, YYYY-MM-DDTHH:MM or YYYY-MM-DDTHH:MM:SS in local time, "
    "which may end in Z or +HH:MM/-HH:MM";

// A wrong command line: what was wrong, and whether the usage should follow.
struct UsageError {
    std::string message;
    bool withUsage = true;
};

// Where a flag of the command line is noted, or null for a text that is none.
bool* flagNamed(Options& options, std::string_view arg) {
    if (arg == "--log") {
        return &options.log;
    }
    if (arg == "--summary") {
        return &options.summary;
    }
    if (arg == "--skip-deleted") {
        return &options.choices.skipDeleted;
    }
    if (arg == "--skip-empty") {
        return &options.choices.skipEmpty;
    }
    if (arg == "--translate-reasons") {
        return &options.reading.translateReasons;
    }
    if (arg == "--strip-realms") {
        return &options.reading.stripRealms;
    }
    if (arg == "--repair-text") {
        return &options.reading.repairText;
    }
    return nullptr;
}

std::string quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

std::variant<Options, UsageError> parseArguments(const std::vector<std::string_view>& args) {
    Options options;
    std::optional<std::string> history;
    std::optional<std::string_view> since;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const bool isOption = !optionsEnded && arg.size() > 1 && arg.front() == '-';
        if (!isOption) {
            if (history) {
                return UsageError{"error: one history at a time: " + quoted(*history) + " and " +
                                  quoted(arg) + " were given"};
            }
            history = std::string(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "-h" || arg == "--help") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--names" || arg == "--since") {
            const bool names = arg == "--names";
            if (names ? options.names.has_value() : since.has_value()) {
                return UsageError{"error: " + std::string(arg) + " given twice"};
            }
            if (i + 1 == args.size()) {
                return UsageError{"error: " + std::string(arg) +
                                  (names ? " needs a file" : " needs a time")};
            }
            if (names) {
                options.names = std::string(args[++i]);
            } else {
                since = args[++i];
            }
        } else {
            bool* set = flagNamed(options, arg);
            if (set == nullptr) {
                return UsageError{"error: unknown option " + quoted(arg)};
            }
            if (*set) {
                return UsageError{"error: " + std::string(arg) + " given twice"};
            }
            *set = true;
        }
    }
    if (since) {
        options.choices.since = review::parseTime(*since);
        if (!options.choices.since && review::skippedInLocalTime(*since)) {
            return UsageError{"error: --since " + quoted(*since) +
                                  " is not a time in local time: the clocks skip it when "
                                  "daylight saving time begins.",
                              false};
        }
        if (!options.choices.since) {
            return UsageError{"error: --since " + quoted(*since) + " is not a time. " +
                                  std::string(timeForms) + ".",
                              false};
        }
    }
    if (options.help || options.version) {
        return options;
    }
    if (!history) {
        return UsageError{"error: no history given"};
    }
    options.history = *history;
    return options;
}

void write(std::ostream& out, std::string_view text) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void writeLine(std::ostream& out, std::string_view text) {
    write(out, text);
    write(out, "\n");
}

// The texts of the kept entries.
template <typename Text>
void writeTexts(std::ostream& out, const review::Selection& selection, Text text) {
    constexpr std::size_t piece = 1 << 16;
    std::string buffer;
    buffer.reserve(2 * piece);
    selection.forEachEntry([&](const data::DataEntry& entry) {
        buffer += text(entry);
        if (buffer.size() >= piece) {
            write(out, buffer);
            buffer.clear();
        }
    });
    write(out, buffer);
}

// A file that cannot be converted: the plain sentence that names it, then the library's own
// message as it always was, for the scripts that read it.
struct FileFailure {
    std::string sentence;
    std::string message;
};

template <typename Read>
auto readOrFail(const std::string& path, review::FileKind kind, Read&& read) {
    try {
        return read();
    } catch (const parsers::ImportError& error) {
        std::string sentence = review::failureSentence(error, path, kind);
        if (error.problem() == parsers::ImportError::Problem::unescapedText) {
            sentence += " Give --repair-text to read it as text.";
        }
        throw FileFailure{std::move(sentence), error.what()};
    }
}

int convert(const Options& options) {
    models::DataModels models;
    if (options.names) {
        const auto names = readOrFail(*options.names, review::FileKind::names, [&] {
            return parsers::CsvParser(models).importCsv(*options.names,
                                                        parsers::CsvParserType::namesTranslation);
        });
        for (const auto& finding : review::namesFindings(names)) {
            writeLine(std::cerr, "warning: " + finding);
        }
    } else {
        writeLine(std::cerr, std::string("warning: ") + review::missingNamesWarning);
    }
    const data::History history = readOrFail(options.history, review::FileKind::history, [&] {
        return parsers::XmlParser(models).parseHistory(options.history, options.reading);
    });
    const review::Selection selection(history, options.choices);
    for (const auto& line : review::warningLines(review::checkHistory(selection))) {
        writeLine(std::cerr, line);
    }

    // Written a piece at a time rather than joined first: the texts of a large history are as
    // large as its records again. The log texts are built only when asked for.
    if (options.log) {
        writeTexts(std::cerr, selection,
                   [](const data::DataEntry& entry) { return entry.toLog(); });
        std::cerr.flush();
    }
    if (options.summary) {
        write(std::cout, review::summaryTable(review::totalsPerName(selection)));
    } else {
        writeTexts(std::cout, selection,
                   [](const data::DataEntry& entry) { return entry.toRaidBotCommand(); });
    }
    std::cout.flush();
    if (!std::cout) {
        writeLine(std::cerr, "error: the command lines could not be written to standard output");
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const auto parsed = parseArguments(args);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        writeLine(std::cerr, error->message);
        if (error->withUsage) {
            write(std::cerr, usage);
        }
        return 2;
    }
    const auto* options = &std::get<Options>(parsed);
    if (options->help || options->version) {
        write(std::cout, options->help ? usage : versionLine);
        return 0;
    }
    try {
        return convert(*options);
    } catch (const FileFailure& failure) {
        writeLine(std::cerr, "error: " + failure.sentence);
        writeLine(std::cerr, "error: " + failure.message);
    } catch (const std::exception& error) {
        writeLine(std::cerr, std::string("error: ") + error.what());
    }
    return 1;
}
