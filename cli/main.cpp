// quilmere-cli: converts a DKP or loot history into the chat-bot command lines on standard
// output, exactly what the window puts on the clipboard.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "exporter/data/Choices.h"
#include "exporter/data/DataEntry.h"
#include "exporter/data/JoinedTexts.h"
#include "exporter/models/DataModels.h"
#include "exporter/parsers/CsvParser.h"
#include "exporter/parsers/ImportError.h"
#include "exporter/parsers/XmlParser.h"
#include "exporter/review/ChoiceTable.h"
#include "exporter/review/CopyLog.h"
#include "exporter/review/CopyLogFile.h"
#include "exporter/review/MissingNames.h"
#include "exporter/review/Review.h"
#include "exporter/review/Sentences.h"
#include "exporter/review/Times.h"

namespace {

using namespace velto::brevane::brevaner;

struct Options {
    std::optional<std::string> names;
    std::optional<std::string> since;
    std::optional<std::string> copied;
    std::optional<std::string> notIn;
    data::Choices choices;
    bool summary = false;
    bool missingNames = false;
    bool log = false;
    bool help = false;
    bool version = false;
    std::string history;
};

// An option of the tool's own. One that takes a value names it (`argument`) and says what it
// needs when it is missing; the others are flags. The usage lists the conversion's options
// before the choices' table, the others after it.
struct CliOption {
    std::string_view flag;
    std::string_view argument;
    std::string_view needs;
    std::string_view help;
    std::variant<std::optional<std::string> Options::*, bool Options::*> set;
    bool ofTheConversion = true;
};

constexpr std::array<CliOption, 9> cliOptions = {{
    {"--names", "NAMES.csv", "a file",
     "names translation: Discord name first, in-game name last on a line", &Options::names},
    {"--since", "TIME", "a time",
     "only the records at or after TIME (and those without a timestamp): Unix seconds, or "
     "YYYY-MM-DD, YYYY-MM-DDTHH:MM or YYYY-MM-DDTHH:MM:SS in local time, or ending in Z or "
     "+HH:MM/-HH:MM",
     &Options::since},
    {"--copied", "LOG", "a file",
     "the copy log: leave out the records it holds, and add every record of the history to it "
     "once the lines are written (with --summary or --missing-names, only read it)",
     &Options::copied},
    {"--not-in", "OLD.xml", "a file",
     "leave out the records that an earlier export holds, as if they had been copied",
     &Options::notIn},
    {"--summary", "", "",
     "instead of the command lines, a tab-separated table of every name with its lines, "
     "points and items",
     &Options::summary},
    {"--missing-names", "", "",
     "instead of the command lines, a names-file line to complete (,Name) for each player "
     "without a Discord name that the names file does not list yet, in its line ending",
     &Options::missingNames},
    {"--log", "", "", "also write a readable account of every record to standard error",
     &Options::log},
    {"--version", "", "", "print the version and exit", &Options::version, false},
    {"--help", "", "", "show this help", &Options::help, false},
}};

constexpr std::string_view about =
    "Converts a DKP or loot history XML into one !dkp command line per record on standard "
    "output. With --names, in-game names are replaced by the Discord names of the CSV. "
    "Standard error warns of what the lines would get wrong: names without a Discord name, "
    "records left out, lines that name no player, records deleted in game, reasons in the "
    "game's language.";

constexpr std::string_view choicesHeading =
    "What the add-on writes that the bot would read wrong; each is off unless given:";

constexpr std::size_t usageWidth = 88;
constexpr std::size_t helpColumn = 22;

constexpr std::string_view versionLine = "quilmere-cli " QUILMERE_VERSION "\n";

constexpr std::string_view timeForms =
    "TIME is Unix seconds, or YYYY-MM-DD, YYYY-MM-DDTHH:MM or YYYY-MM-DDTHH:MM:SS in local time, "
    "which may end in Z or +HH:MM/-HH:MM";

// Words appended to `text` and wrapped at the usage's width, each new line begun with `indent`.
void appendWrapped(std::string& text, std::string_view words, std::size_t column,
                   std::string_view indent) {
    bool first = true;
    while (!words.empty()) {
        const std::size_t end = words.find(' ');
        const std::string_view word = words.substr(0, end);
        if (!first && column + 1 + word.size() > usageWidth) {
            text += '\n';
            text += indent;
            column = indent.size();
        } else if (!first) {
            text += ' ';
            ++column;
        }
        text += word;
        column += word.size();
        first = false;
        words.remove_prefix(end == std::string_view::npos ? words.size() : end + 1);
    }
    text += '\n';
}

void appendOption(std::string& text, std::string_view name, std::string_view help) {
    std::string start = "  ";
    start += name;
    start.resize(std::max(start.size() + 1, helpColumn), ' ');
    text += start;
    appendWrapped(text, help, start.size(), std::string(helpColumn, ' '));
}

std::string nameOf(const CliOption& option) {
    if (option.flag == "--help") {
        return "-h, --help";
    }
    return option.argument.empty() ? std::string(option.flag)
                                   : std::string(option.flag) + " " + std::string(option.argument);
}

// The usage, made from the tool's options and the choices' table.
std::string usage() {
    std::string synopsis;
    for (const auto& option : cliOptions) {
        if (option.ofTheConversion) {
            // Appended piece by piece: GCC 12 at -O3 warns falsely on "x" + std::string.
            synopsis.append("[").append(nameOf(option)).append("] ");
        }
    }
    for (const auto& row : review::choiceTable) {
        synopsis.append("[").append(row.flag).append("] ");
    }
    synopsis += "HISTORY.xml";
    std::string text = "usage: quilmere-cli ";
    appendWrapped(text, synopsis, text.size(), "                    ");
    text += "       quilmere-cli --version\n\n";
    appendWrapped(text, about, 0, "");
    text += '\n';
    const auto appendOptions = [&text](bool ofTheConversion) {
        for (const auto& option : cliOptions) {
            if (option.ofTheConversion == ofTheConversion) {
                appendOption(text, nameOf(option), option.help);
            }
        }
    };
    const auto appendChoices = [&text](review::ChoiceTopic topic) {
        for (const auto& row : review::choiceTable) {
            if (row.topic == topic) {
                appendOption(text, row.flag, row.help);
            }
        }
    };
    appendOptions(true);
    appendChoices(review::ChoiceTopic::copiedBefore);
    text += '\n';
    text += choicesHeading;
    text += '\n';
    appendChoices(review::ChoiceTopic::addonText);
    text += '\n';
    appendOptions(false);
    return text;
}

const CliOption* optionNamed(std::string_view arg) {
    for (const auto& option : cliOptions) {
        if (option.flag == arg || (arg == "-h" && option.flag == "--help")) {
            return &option;
        }
    }
    return nullptr;
}

// A wrong command line: what was wrong, and whether the usage should follow.
struct UsageError {
    std::string message;
    bool withUsage = true;
};

std::string quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

std::string givenTwice(std::string_view flag) {
    return "error: " + std::string(flag) + " given twice";
}

// Notes one option of the table, with its value when it takes one; an error when it is given
// twice or its value is missing.
std::optional<UsageError> take(const CliOption& option, Options& options,
                               const std::vector<std::string_view>& args, std::size_t& i) {
    if (const auto* flag = std::get_if<bool Options::*>(&option.set)) {
        // --help and --version may come twice: either way, they are shown once.
        if (options.**flag && option.flag != "--help" && option.flag != "--version") {
            return UsageError{givenTwice(option.flag)};
        }
        options.** flag = true;
        return std::nullopt;
    }
    auto& value = options.*std::get<std::optional<std::string> Options::*>(option.set);
    if (value) {
        return UsageError{givenTwice(option.flag)};
    }
    if (i + 1 == args.size()) {
        return UsageError{"error: " + std::string(option.flag) + " needs " +
                          std::string(option.needs)};
    }
    value = std::string(args[++i]);
    return std::nullopt;
}

std::optional<UsageError> readSince(Options& options) {
    if (!options.since) {
        return std::nullopt;
    }
    const std::string& since = *options.since;
    options.choices.since = review::parseTime(since);
    if (!options.choices.since && review::skippedInLocalTime(since)) {
        return UsageError{"error: --since " + quoted(since) +
                              " is not a time in local time: the clocks skip it when daylight "
                              "saving time begins.",
                          false};
    }
    if (!options.choices.since) {
        return UsageError{
            "error: --since " + quoted(since) + " is not a time. " + std::string(timeForms) + ".",
            false};
    }
    return std::nullopt;
}

std::variant<Options, UsageError> parseArguments(const std::vector<std::string_view>& args) {
    Options options;
    std::optional<std::string> history;
    data::ChoiceSet givenChoices;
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
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (const CliOption* option = optionNamed(arg)) {
            if (auto error = take(*option, options, args, i)) {
                return *error;
            }
        } else if (const auto choice = review::choiceOfFlag(arg)) {
            if (givenChoices.has(*choice)) {
                return UsageError{givenTwice(arg)};
            }
            givenChoices.set(*choice);
            options.choices.chosen.set(*choice, !review::rowOf(*choice).onUnlessTurnedOff);
        } else {
            return UsageError{"error: unknown option " + quoted(arg)};
        }
    }
    if (auto error = readSince(options)) {
        return *error;
    }
    if (options.help || options.version) {
        return options;
    }
    if (!history) {
        return UsageError{"error: no history given"};
    }
    if (options.summary && options.missingNames) {
        return UsageError{"error: --summary and --missing-names: one at a time"};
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

// The texts of the lines that go to the bot, written a piece at a time rather than joined
// first: the texts of a large history are as large as its records again.
template <typename Append>
void writeTexts(std::ostream& out, const review::Selection& selection, Append append) {
    constexpr std::size_t piece = 1 << 16;
    data::TextBuffer buffer;
    buffer.reserve(2 * piece);
    review::forEachCommandLine(selection, [&](std::size_t, const data::DataEntry& entry) {
        append(buffer, entry);
        if (buffer.size() >= piece) {
            write(out, {buffer.data(), buffer.size()});
            buffer.clear();
        }
    });
    write(out, {buffer.data(), buffer.size()});
}

// A file that cannot be converted: the plain sentence that names it, then the library's own
// message as it always was, for the scripts that read it.
struct FileFailure {
    std::string sentence;
    std::string message;
};

// `forWhat` says, ahead of the sentence, what a file was given for, when that is not plain.
template <typename Read>
auto readOrFail(const std::string& path, review::FileKind kind, Read&& read,
                std::string_view forWhat = "") {
    try {
        return read();
    } catch (const parsers::ImportError& error) {
        std::string sentence = std::string(forWhat) + review::failureSentence(error, path, kind);
        if (error.mendedByRepair()) {
            sentence += " Give " + std::string(review::rowOf(data::Choice::repairText).flag) +
                        (error.problem() == parsers::ImportError::Problem::textAfterEnd
                             ? " to read the history without it."
                             : " to read it as text.");
        }
        throw FileFailure{std::move(sentence), error.what()};
    }
}

// The end of a conversion: what it read (the reader's tree, the records) is left to the end of
// the process, which takes it back at once, where freeing it piece by piece would take a
// third of the time its loading did.
[[noreturn]] void finish(int status) {
    std::cout.flush();
    std::cerr.flush();
    std::_Exit(status);
}

[[noreturn]] void convert(const Options& options) {
    models::DataModels models;
    std::optional<parsers::NamesImport> names;
    if (options.names) {
        names = readOrFail(*options.names, review::FileKind::names, [&] {
            return parsers::CsvParser(models).importCsv(*options.names,
                                                        parsers::CsvParserType::namesTranslation);
        });
        for (const auto& finding : review::namesFindings(*names)) {
            writeLine(std::cerr, "warning: " + finding);
        }
    } else {
        writeLine(std::cerr, std::string("warning: ") + review::missingNamesWarning);
    }
    // The records of a large history are read on every core there is, and the reader's tree
    // is left to the end of the process. What tells each record from every other is noted
    // only when the copied records are asked about.
    const bool copies = options.copied || options.notIn;
    const parsers::Reading reading{std::max(1u, std::thread::hardware_concurrency()), true, copies};
    review::CopyLog copied;
    if (options.notIn) {
        const data::History earlier = readOrFail(
            *options.notIn, review::FileKind::history,
            [&] { return parsers::XmlParser(models, reading).parseHistory(*options.notIn); },
            review::alreadyPastedPrefix);
        copied = review::logOfEarlierExport(earlier, review::fileNameOf(*options.notIn));
    }
    // The copy log is read while the history is: most of a history's reading is on one core.
    std::future<std::unique_ptr<review::CopyLogFile>> logReading;
    if (options.copied) {
        logReading = std::async(std::launch::async, [&options] {
            return readOrFail(*options.copied, review::FileKind::copyLog, [&options] {
                return std::make_unique<review::CopyLogFile>(*options.copied);
            });
        });
    }
    parsers::XmlParser parser(models, reading);
    std::optional<data::History> read;
    try {
        read = readOrFail(options.history, review::FileKind::history,
                          [&] { return parser.parseHistory(options.history, options.choices); });
    } catch (const FileFailure&) {
        if (logReading.valid()) {
            logReading
                .get();  // the log's failure, when it has one, comes first as it is named first
        }
        throw;
    }
    const data::History& history = *read;
    std::unique_ptr<review::CopyLogFile> log = logReading.valid() ? logReading.get() : nullptr;
    const review::CopyLog* against = &copied;
    if (log) {
        // The log is matched as it is read unless an earlier export's records join it.
        const auto& records = log->log().records;
        if (options.notIn) {
            copied.records.insert(copied.records.end(), records.begin(), records.end());
        } else {
            against = &log->log();
        }
    }
    const auto before =
        against == &copied ? review::matchCopied(history, copied) : log->match(history);
    const review::Selection selection(history, options.choices, copies ? &before : nullptr);
    // The log is written beside itself before any line is, so that a log that cannot be written
    // stops the run while the bot has been told nothing; it takes its place once the lines are
    // out. It is written while the warnings are, and reaches the disk while the lines are.
    const bool writesLines = !options.summary && !options.missingNames;
    std::future<void> preparing;
    if (log && writesLines) {
        preparing = std::async(std::launch::async, [&] {
            log->prepare(history, review::recordCopies(selection), std::time(nullptr),
                         against == &log->log() ? &before : nullptr);
        });
    }
    const review::Checks checks = review::checkHistory(selection);
    for (const auto& line : review::warningLines(checks, options.choices)) {
        writeLine(std::cerr, line);
    }
    std::future<void> settling;
    if (preparing.valid()) {
        readOrFail(*options.copied, review::FileKind::copyLog, [&] { preparing.get(); });
        settling = std::async(std::launch::async, [&log] { log->settle(); });
    }

    // The log texts are built only when asked for.
    if (options.log) {
        writeTexts(std::cerr, selection, data::appendLog);
        std::cerr.flush();
    }
    if (options.summary) {
        write(std::cout, review::summaryTable(review::totalsPerName(selection)));
    } else if (options.missingNames) {
        write(std::cout, review::missingNamesLines(review::missingNames(selection, checks, models),
                                                   names ? &*names : nullptr));
    } else {
        writeTexts(std::cout, selection, data::appendCommand);
    }
    std::cout.flush();
    if (!std::cout) {
        writeLine(std::cerr, "error: the command lines could not be written to standard output");
        if (settling.valid()) {
            settling.wait();
        }
        log.reset();  // the prepared log goes; the log stays as it was
        finish(1);
    }
    if (log && writesLines) {
        readOrFail(*options.copied, review::FileKind::copyLog, [&] {
            settling.get();
            log->commit();
        });
    }
    finish(0);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const auto parsed = parseArguments(args);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        writeLine(std::cerr, error->message);
        if (error->withUsage) {
            write(std::cerr, usage());
        }
        return 2;
    }
    const auto* options = &std::get<Options>(parsed);
    if (options->help || options->version) {
        write(std::cout, options->help ? usage() : std::string(versionLine));
        return 0;
    }
    try {
        convert(*options);
    } catch (const FileFailure& failure) {
        writeLine(std::cerr, "error: " + failure.sentence);
        writeLine(std::cerr, "error: " + failure.message);
    } catch (const std::exception& error) {
        writeLine(std::cerr, std::string("error: ") + error.what());
    }
    return 1;
}
