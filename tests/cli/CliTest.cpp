/*
 * Runs the built command-line converter as a child process with chosen arguments and checks its
 * exit status, standard output and standard error, either exactly or by substring. Most tests go
 * through cli(), which passes the arguments to runProcess and returns the three results. A few
 * tests call runProcess directly, with extra arguments, to send standard output to /dev/full or to
 * run a history against a full disk. The tests hold the tool to three exit codes: 0 on success, 1
 * when a file or a write fails, and 2 for a usage error, and standard output stays empty whenever
 * a run fails. The helper classes create a file with a dash-led name and a per-test folder for
 * copy logs, and remove each one when it goes out of scope.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/HistoryXml.h"
#include "support/Process.h"
#include "support/TempFile.h"
#include "support/TimeZone.h"

namespace {

using quilmere::test::dataFile;
using quilmere::test::readFile;

// Runs QUILMERE_CLI once per call with exactly these arguments and gives back its exit code and
// both output streams. The tests compare those results with their expected text.
quilmere::test::ProcessResult cli(const std::vector<std::string>& args) {
    return quilmere::test::runProcess(QUILMERE_CLI, args);
}

// This line opens standard error in every case here that runs without --names, and in no case that
// gives a names file. The expected error strings prepend it only where no --names appears.
const std::string warning = "warning: Name translation hasn't been imported yet\n";

TEST(Cli, ConvertsAHistoryToCommandLinesOnStandardOutput) {
    // The stream checks are exact. The single warning after the names warning comes from the decay
    // percentage record, whose command line is the fifth one written.
    const auto dkp = cli({dataFile("dkp_history.xml")});
    EXPECT_EQ(dkp.exitCode, 0);
    EXPECT_EQ(dkp.out, readFile(dataFile("dkp_history.expected")));
    EXPECT_EQ(dkp.err,
              warning + "warning: command line 5 names no player (a decay's percentage, say)\n");

    // The loot history is checked only on standard output, so its standard error is left free
    // here.
    const auto loot = cli({dataFile("loot_history.xml")});
    EXPECT_EQ(loot.out, readFile(dataFile("loot_history.expected")));
}

TEST(Cli, TranslatesNamesWithoutTheNamesWarning) {
    // With a names file, Árvën becomes arven#1204 and Bob becomes bobby#0042. Cëlia has no entry,
    // so she is written under her in-game name and warned about. Item ids and costs pass through
    // unchanged.
    const auto result = cli({"--names", dataFile("names.csv"), dataFile("loot_history.xml")});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out,
              "!dkp [add] [arven#1204] [-35] [19436] [Cloak of Embers, Lesser]\n"
              "!dkp [add] [bobby#0042] [-120] [4294967295] [Ring of the Tide]\n"
              "!dkp [add] [Cëlia] [15] [2] [Tome of Ash]\n");
    // With exactly one untranslated player, the warning says "1 player" in the singular, and the
    // general names warning is absent.
    EXPECT_EQ(result.err, "warning: no Discord name for 1 player: Cëlia\n");
    EXPECT_EQ(cli({"--names", dataFile("names.csv"), dataFile("dkp_history.xml")}).out,
              readFile(dataFile("dkp_history_translated.expected")));
}

TEST(Cli, LogGoesToStandardErrorAfterTheWarning) {
    // --log placed after the history shows that options may follow the file. The log goes to
    // standard error after the names warning, in four lines per loot entry, and standard output is
    // the same as without it.
    const auto result = cli({dataFile("loot_history.xml"), "--log"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, readFile(dataFile("loot_history.expected")));
    EXPECT_EQ(result.err, warning +
                              "Loot entry:\nplayer - Árvën\ncost - -35\nitem id - 19436\n"
                              "item name - Cloak of Embers, Lesser\n"
                              "Loot entry:\nplayer - Bob\ncost - -120\nitem id - 4294967295\n"
                              "item name - Ring of the Tide\n"
                              "Loot entry:\nplayer - Cëlia\ncost - 15\nitem id - 2\n"
                              "item name - Tome of Ash\n");
}

TEST(Cli, EmptyHistoryGivesEmptyOutput) {
    // An empty history gives no command lines. Because names were given and nobody is missing,
    // standard error is empty too.
    const auto result = cli({"--names", dataFile("names.csv"), dataFile("empty_dkp_history.xml")});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
}

// The plain sentence that names the file, then the library's message as it always was.
TEST(Cli, FailedImportsWriteOnlyTheErrorLines) {
    // Every failure writes two lines: first a sentence that names the file and the cause, then the
    // lower-level message. The --names cases have no names warning because a names file was given,
    // even though it failed. The --log case shows that no log entries come before the error.
    const std::string missing = "no/such file.xml";
    const std::string truncated = dataFile("broken_truncated.xml");
    const std::string outOfRange = dataFile("dkp_value_out_of_range.xml");
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{missing},
         warning +
             "error: no/such file.xml does not exist.\n"
             "error: Missing first element of XML under path '" +
             missing + "'.\n"},
        {{"--names", "missing.csv", dataFile("dkp_history.xml")},
         "error: missing.csv does not exist.\nerror: CSV is empty.\n"},
        {{"--names", dataFile("names_empty.csv"), dataFile("dkp_history.xml")},
         "error: " + dataFile("names_empty.csv") + " holds no names.\nerror: CSV is empty.\n"},
        {{"--names", dataFile(""), dataFile("dkp_history.xml")},
         "error: " + dataFile("") + " cannot be read.\nerror: CSV is empty.\n"},
        {{"--names", dataFile("dkp_history.xml"), dataFile("loot_history.xml")},
         "error: " + dataFile("dkp_history.xml") +
             " is not a names translation.\nerror: CSV starts like XML.\n"},
        {{"--names", dataFile("names_semicolons.csv"), dataFile("loot_history.xml")},
         "error: " + dataFile("names_semicolons.csv") +
             " separates its fields with ';': save it with commas.\nerror: CSV separates its "
             "fields with ';'.\n"},
        {{dataFile("empty.xml")},
         warning + "error: " + dataFile("empty.xml") +
             " is empty.\nerror: Missing first element of XML under path '" +
             dataFile("empty.xml") + "'.\n"},
        {{truncated},
         warning + "error: " + truncated +
             " ends before its history does, on line 9: the export was not copied whole.\n" +
             "error: Malformed XML in file '" + truncated + "': XML_ERROR_PARSING at line 1.\n"},
        {{"--repair-text", dataFile("broken_three_exports.xml")},
         warning + "error: " + dataFile("broken_three_exports.xml") +
             " holds 3 DKP histories one after another, from lines 1, 19 and 37: convert the "
             "newest export alone.\nerror: Malformed XML in file '" +
             dataFile("broken_three_exports.xml") +
             "': second top-level element 'dkphistory' at line 19.\n"},
        {{"--log", outOfRange},
         warning + "error: " + outOfRange + " holds a record that cannot be converted.\n" +
             "error: DKP value '40000' in 'dkp' on line 2 is out of range.\n"},
    };
    // Exit code 1 plus empty standard output means a failed import never writes partial command
    // lines for a script to paste.
    for (const auto& [args, err] : cases) {
        const auto result = cli(args);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, err);
    }
}

// A file whose name starts with a dash, in the current folder, as a user would have it.
class DashedFile {
public:
    // Writes the content in binary mode, so the bytes match the data file. The file goes under a
    // relative name, so it lands in the current working directory where the tool will look for it.
    explicit DashedFile(const std::string& content) {
        std::ofstream(name_, std::ios::binary) << content;
    }
    // Copying is disabled so that exactly one object removes the file, and a copy cannot delete it
    // while the original is still in use.
    DashedFile(const DashedFile&) = delete;
    DashedFile& operator=(const DashedFile&) = delete;
    // The file is removed even if an assertion fails earlier in the test, because the destructor
    // runs on scope exit.
    ~DashedFile() { std::filesystem::remove(name_); }
    const std::string& name() const { return name_; }

private:
    // The leading dash is what makes the name look like an option. The process id keeps parallel
    // test processes in the same folder from writing to one file. As a default member initializer
    // it is set before the constructor body uses it.
    std::string name_ = "-quilmere-test-" + std::to_string(::getpid()) + ".xml";
};

TEST(Cli, AfterTwoDashesEveryArgumentIsAFile) {
    // After "--", a dash-led name is read as a path: it gets the runtime "does not exist" error
    // (exit 1) instead of a usage error.
    const auto missing = cli({"--", "-name.xml"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, warning +
                               "error: -name.xml does not exist.\n"
                               "error: Missing first element of XML under path '-name.xml'.\n");
    const DashedFile dashed(readFile(dataFile("loot_history.xml")));
    // Without "--", the same existing file is parsed as an unknown option, which is a usage error
    // with exit code 2.
    EXPECT_EQ(cli({dashed.name()}).exitCode, 2);  // an option it does not know
    // Options may come before "--", and the file after it is converted as usual.
    const auto converted = cli({"--names", dataFile("names.csv"), "--", dashed.name()});
    EXPECT_EQ(converted.exitCode, 0);
    // rfind with start position 0 can only match at the very start, so this checks that the output
    // begins with the given prefix.
    EXPECT_EQ(converted.out.rfind("!dkp [add] [arven#1204] [-35]", 0), 0u);
    // After "--", "--names" is itself taken as a history path, which makes two histories and
    // therefore usage error 2.
    EXPECT_EQ(cli({"--", "--names", dataFile("names.csv")}).exitCode, 2);  // two files
}

// Lines that could not be written are no success: a script must not paste half of them.
TEST(Cli, AFailedWriteOfStandardOutputIsAnError) {
    // Covers both kinds of output, command lines and the summary table. Each must report its
    // failed write.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--names", dataFile("names.csv"), dataFile("dkp_history.xml")},
             {"--summary", dataFile("loot_history.xml")}}) {
        // Writes to /dev/full fail with "no space". The tool must notice this, exit 1 and print
        // the error, even though the conversion itself succeeded.
        const auto result = quilmere::test::runProcess(QUILMERE_CLI, args, "/dev/full");
        EXPECT_EQ(result.exitCode, 1);
        // Only searched for rather than matched exactly, because the names warnings come before it
        // on standard error.
        EXPECT_NE(result.err.find("error: the command lines could not be written to standard "
                                  "output\n"),
                  std::string::npos)
            << result.err;
    }
}

TEST(Cli, CommandLineErrorsAndHelp) {
    // Help goes to standard output with exit 0 and nothing on standard error. The first usage line
    // is pinned exactly.
    const auto help = cli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(
        help.out.rfind("usage: quilmere-cli [--names NAMES.csv] [--since TIME] [--copied LOG] "
                       "[--not-in OLD.xml]\n",
                       0),
        0u);
    EXPECT_EQ(help.err, "");
    // -h must produce exactly the same text as --help.
    EXPECT_EQ(cli({"-h"}).out, help.out);
    // Each option must appear indented by two spaces and followed by a space, so that a longer
    // option starting with the same text cannot satisfy the check.
    for (const char* option : {"  --version ", "  --skip-deleted ", "  --translate-reasons ",
                               "  --strip-realms ", "  --skip-empty ", "  --repair-text "}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }

    const auto version = cli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // QUILMERE_VERSION is a string literal joined at compile time to the program name and the
    // newline.
    EXPECT_EQ(version.out, "quilmere-cli " QUILMERE_VERSION "\n");
    EXPECT_EQ(version.err, "");

    // What was wrong, in one line, then the usage.
    const std::vector<std::pair<std::vector<std::string>, std::string>> wrong = {
        {{}, "error: no history given"},
        {{"--names"}, "error: --names needs a file"},
        {{"a.xml", "--since"}, "error: --since needs a time"},
        {{"--names", dataFile("names.csv")}, "error: no history given"},
        {{"--bogus", "x.xml"}, "error: unknown option '--bogus'"},
        {{"--names=names.csv", "x.xml"}, "error: unknown option '--names=names.csv'"},
        {{"a.xml", "b.xml"}, "error: one history at a time: 'a.xml' and 'b.xml' were given"},
        {{"--log", "--log", "a.xml"}, "error: --log given twice"},
        {{"--names", "a.csv", "--names", "b.csv", "a.xml"}, "error: --names given twice"},
        {{"--summary", "--summary", "a.xml"}, "error: --summary given twice"},
        {{"--skip-deleted", "a.xml", "--skip-deleted"}, "error: --skip-deleted given twice"},
        {{"--since", "1", "--since", "2", "a.xml"}, "error: --since given twice"}};
    // Exit code 2 with empty standard output separates usage errors from the runtime failures that
    // exit 1.
    for (const auto& [args, line] : wrong) {
        const auto result = cli(args);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, line + "\n" + help.out);
    }
}

// The options as the usage lists them, from the tool's own table and the choices' table.
std::vector<std::string> optionsOfTheUsage() {
    // Scans the live --help text, so the option list never drifts from what the tool prints.
    const std::string usage = cli({"--help"}).out;
    std::vector<std::string> options;
    // Each line that starts with two spaces and a dash is one option entry. For example, "\n  -h,
    // --help  ..." yields "--help": the search goes from the line start to the first "--", and the
    // name ends at the next space or newline.
    for (std::size_t at = usage.find("\n  -"); at != std::string::npos;
         at = usage.find("\n  -", at + 1)) {
        const std::size_t start = usage.find("--", at);
        // The substring length runs up to the next space or newline, so an argument placeholder
        // such as NAMES.csv is left out.
        options.push_back(usage.substr(start, usage.find_first_of(" \n", start) - start));
    }
    return options;
}

// The man page is the tool's full reference: it names every option the usage does, in its
// synopsis and with a paragraph of its own, and none that the tool does not have.
TEST(Cli, TheManPageHasEveryOptionAndNoOther) {
    // Both directions are checked: every usage option must appear in the page, and every option
    // paragraph in the page must name a usage option.
    const std::string page = readFile(QUILMERE_MAN_PAGE);
    // In roff source a literal hyphen is written as "\-", so "--names" is searched for as
    // "\-\-names".
    const auto roff = [](const std::string& option) {
        std::string escaped;
        for (const char c : option) {
            escaped += c == '-' ? "\\-" : std::string(1, c);
        }
        return escaped;
    };
    const auto options = optionsOfTheUsage();
    // A parse of --help that found almost nothing would pass every loop below vacuously, so a
    // minimum count is required first.
    ASSERT_GE(options.size(), 10u);
    for (const auto& option : options) {
        const std::string name = roff(option);
        // The synopsis check skips --version and --help, because the page does not list them in
        // ".RB [" form.
        if (option != "--version" && option != "--help") {
            EXPECT_NE(page.find(".RB [ " + name), std::string::npos) << option << " in SYNOPSIS";
        }
        // The three accepted paragraph heads are a bold option with no argument, an option
        // followed by an italic argument, and the combined "-h, --help" heading.
        const bool paragraph = page.find(".TP\n.B " + name + "\n") != std::string::npos ||
                               page.find(".TP\n.BI " + name + " ") != std::string::npos ||
                               page.find(".TP\n.BR \\-h \", \" " + name) != std::string::npos;
        EXPECT_TRUE(paragraph) << option << " has no paragraph of its own";
    }
    // The reverse direction: every ".TP" paragraph whose bold heading carries a long option must
    // name one the tool prints.
    for (std::size_t at = page.find(".TP\n.B"); at != std::string::npos;
         at = page.find(".TP\n.B", at + 1)) {
        // The option ends at a space, a quote (as in the .BR form) or a newline.
        const std::size_t start = page.find("\\-\\-", at);
        const std::size_t end = page.find_first_of(" \"\n", start);
        // page.find('\n', at + 4) is the end of the ".B" heading line, because ".TP\n" is four
        // characters long. A "\-\-" found beyond it, or none at all (npos), means that heading
        // holds no option.
        if (start > page.find('\n', at + 4)) {
            continue;  // a paragraph of another kind: an exit status
        }
        std::string option = page.substr(start, end - start);
        // Removing the backslashes turns "\-\-names" back into "--names" for the lookup in the
        // usage list.
        std::erase(option, '\\');
        EXPECT_NE(std::find(options.begin(), options.end(), option), options.end())
            << option << " is in the man page but not the tool";
    }
}

// A history over several days, with names that the names file lacks, a record left out, a
// record without a timestamp and a decay whose percentage is a line naming nobody.
const std::string severalDays = dataFile("dkp_history_several_days.xml");

TEST(Cli, WarnsOfWhatTheLinesWouldGetWrong) {
    // A record whose number of DKP values differs from its number of players is skipped with a
    // warning, not written. The output keeps players in the record's order, joined by commas.
    const auto plain = cli({severalDays});
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_EQ(plain.err,
              warning +
                  "warning: skipped the record on line 25: 3 DKP values for 5 players\n"
                  "warning: command line 6 names no player (a decay's percentage, say)\n");
    EXPECT_EQ(plain.out.substr(0, plain.out.find('\n') + 1),
              "!dkp [add] [Árvën,Bob,Cëlia,Dùn] [10] [-] [On Time Bonus]\n");

    const auto translated = cli({"--names", dataFile("names.csv"), severalDays});
    EXPECT_EQ(translated.exitCode, 0);
    EXPECT_EQ(translated.err,
              "warning: no Discord name for 3 players: Cëlia, Dùn, Eirik\n"
              "warning: skipped the record on line 25: 3 DKP values for 5 players\n"
              "warning: command line 6 names no player (a decay's percentage, say)\n");
    // Standard output is what it always was.
    EXPECT_EQ(translated.out,
              "!dkp [add] [arven#1204,bobby#0042,Cëlia,Dùn] [10] [-] [On Time Bonus]\n"
              "!dkp [add] [arven#1204] [-12] [-] [Weekly Decay]\n"
              "!dkp [add] [bobby#0042] [-4] [-] [Weekly Decay]\n"
              "!dkp [add] [Cëlia] [2] [-] [Weekly Decay]\n"
              "!dkp [add] [Dùn] [-3] [-] [Weekly Decay]\n"
              "!dkp [add] [] [-10] [-] [Weekly Decay]\n"
              "!dkp [add] [bobby#0042,Dùn] [5] [-] [DKP Adjust]\n"
              "!dkp [add] [arven#1204,bobby#0042,Cëlia] [10] [-] [On Time Bonus]\n"
              "!dkp [add] [Cëlia,Eirik] [-20] [-] [DKP Adjust]\n"
              "!dkp [add] [arven#1204,bobby#0042,Eirik] [10] [-] [On Time Bonus]\n");
    // With one missing player the warning uses "player" in the singular, which matches the count.
    EXPECT_EQ(cli({"--names", dataFile("names.csv"), dataFile("dkp_history.xml")}).err,
              "warning: no Discord name for 1 player: Cëlia\n"
              "warning: command line 5 names no player (a decay's percentage, say)\n");
}

TEST(Cli, SummaryTableInsteadOfTheLines) {
    // Each row gives the number of command lines naming the player, the sum of their points, and
    // their number of item lines. For example, bobby#0042 is 10 - 4 + 5 + 10 + 10 = 31 over five
    // lines. The "[]" decay line counts for no one.
    const auto result = cli({"--summary", "--names", dataFile("names.csv"), severalDays});
    EXPECT_EQ(result.exitCode, 0);
    // Rows are sorted by the bytes of the names. Uppercase ASCII sorts before lowercase, so
    // "Eirik" comes before "arven#1204".
    EXPECT_EQ(result.out,
              "name\tlines\tpoints\titems\n"
              "Cëlia\t4\t2\t0\n"
              "Dùn\t3\t12\t0\n"
              "Eirik\t2\t-10\t0\n"
              "arven#1204\t4\t18\t0\n"
              "bobby#0042\t5\t31\t0\n");
    // The summary changes only standard output; the warnings are the same as for the plain
    // conversion.
    EXPECT_EQ(result.err, cli({"--names", dataFile("names.csv"), severalDays}).err);

    const auto loot = cli({dataFile("loot_history.xml"), "--summary"});
    // In byte order the UTF-8 "Á" sorts after every ASCII letter, which puts Árvën last. Each loot
    // line adds one item.
    EXPECT_EQ(loot.out,
              "name\tlines\tpoints\titems\n"
              "Bob\t1\t-120\t1\n"
              "Cëlia\t1\t15\t1\n"
              "Árvën\t1\t-35\t1\n");
}

TEST(Cli, OnlyTheRecordsSinceATime) {
    // The argument is a POSIX TZ rule for US Eastern time, five hours behind UTC in winter and
    // four in summer. It fixes how --since reads local times in these runs.
    const quilmere::test::TimeZone newYork("EST5EDT,M3.2.0,M11.1.0");
    const std::string sinceTheTenth =
        "!dkp [add] [Árvën,Bob,Cëlia,Dùn] [10] [-] [On Time Bonus]\n"
        "!dkp [add] [Árvën] [-12] [-] [Weekly Decay]\n"
        "!dkp [add] [Bob] [-4] [-] [Weekly Decay]\n"
        "!dkp [add] [Cëlia] [2] [-] [Weekly Decay]\n"
        "!dkp [add] [Dùn] [-3] [-] [Weekly Decay]\n"
        "!dkp [add] [] [-10] [-] [Weekly Decay]\n"
        "!dkp [add] [Bob,Dùn] [5] [-] [DKP Adjust]\n"
        "!dkp [add] [Árvën,Bob,Cëlia] [10] [-] [On Time Bonus]\n";
    // The same instant written five ways: 19:00 UTC on 10 December 2026.
    for (const char* time : {"1796929200", "2026-12-10T14:00", "2026-12-10T14:00:00",
                             "2026-12-10T19:00Z", "2026-12-10T20:00+01:00"}) {
        // Every spelling must give the same output. A local 14:00 plus five hours is 19:00Z, and
        // 20:00+01:00 minus one hour is also 19:00Z.
        const auto result = cli({"--since", time, severalDays});
        EXPECT_EQ(result.exitCode, 0) << time;
        EXPECT_EQ(result.out, sinceTheTenth) << time;
        // A record with no timestamp cannot be compared with the time, so it is kept and named
        // after the other warnings.
        EXPECT_EQ(result.err,
                  warning +
                      "warning: skipped the record on line 25: 3 DKP values for 5 players\n"
                      "warning: command line 6 names no player (a decay's percentage, say)\n"
                      "warning: kept the record on line 18: it has no timestamp\n")
            << time;
    }
    // One second later the 19:00 award is left behind.
    const auto later = cli({"--since", "1796929201", severalDays});
    // Raising the time by one second drops the award made exactly at 19:00 UTC, so --since keeps a
    // record whose time equals the given instant.
    EXPECT_EQ(later.out.find("[Árvën,Bob,Cëlia] [10]"), std::string::npos);
    // A day is local midnight; the loot history's own timestamps choose its records.
    EXPECT_EQ(cli({"--since", "2026-12-11", severalDays}).out,
              "!dkp [add] [Árvën,Bob,Cëlia,Dùn] [10] [-] [On Time Bonus]\n"
              "!dkp [add] [Bob,Dùn] [5] [-] [DKP Adjust]\n");
    // The loot history is filtered by the timestamps in its own records, the same as a DKP
    // history.
    EXPECT_EQ(cli({"--since", "1700000400", dataFile("loot_history.xml")}).out,
              "!dkp [add] [Bob] [-120] [4294967295] [Ring of the Tide]\n"
              "!dkp [add] [Cëlia] [15] [2] [Tome of Ash]\n");
    // With --since, the summary counts only the kept lines. With no --names, the rows show in-game
    // names.
    EXPECT_EQ(cli({"--summary", "--since", "2026-12-11", severalDays}).out,
              "name\tlines\tpoints\titems\n"
              "Bob\t2\t15\t0\n"
              "Cëlia\t1\t10\t0\n"
              "Dùn\t2\t15\t0\n"
              "Árvën\t1\t10\t0\n");
}

TEST(Cli, ATimeThatIsNoTimeIsAUsageError) {
    for (const std::string time : {"2026-13-40", "yesterday", "99999999999999999999", ""}) {
        // A time that cannot be parsed is a usage error (exit 2). The message repeats the text as
        // given, the empty case included, and then lists the accepted forms.
        const auto result = cli({"--since", time, severalDays});
        EXPECT_EQ(result.exitCode, 2) << time;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "error: --since '" + time +
                                  "' is not a time. TIME is Unix seconds, or YYYY-MM-DD, "
                                  "YYYY-MM-DDTHH:MM or YYYY-MM-DDTHH:MM:SS in local time, which "
                                  "may end in Z or +HH:MM/-HH:MM.\n");
    }
    // As `date` has it: a local time that the clocks skip is none.
    const quilmere::test::TimeZone newYork("EST5EDT,M3.2.0,M11.1.0");
    // On the spring-forward day of the rule, clocks jump from 02:00 to 03:00, so 02:30 does not
    // exist locally and is refused with its own message. 03:00 exists and is accepted.
    const auto skipped = cli({"--since", "2026-03-08T02:30", severalDays});
    EXPECT_EQ(skipped.exitCode, 2);
    EXPECT_EQ(skipped.err,
              "error: --since '2026-03-08T02:30' is not a time in local time: the clocks skip it "
              "when daylight saving time begins.\n");
    EXPECT_EQ(cli({"--since", "2026-03-08T03:00", severalDays}).exitCode, 0);
}

}  // namespace

namespace {

// The add-on's export as it is, and the mends an officer may choose; each combines with the
// others and with --names, --since and --summary.
TEST(Cli, TheAddOnsExportAndTheMendsAnOfficerChooses) {
    const std::string names = dataFile("names.csv");
    const std::string deleted = dataFile("addon_deleted_dkp.xml");
    // One run's arguments and its exact expected standard output and standard error. Every case
    // must exit 0.
    struct Case {
        std::vector<std::string> args;
        std::string out;
        std::string err;
    };
    // Without --skip-deleted, both a record deleted in game and the undo record are written, with
    // a warning that links their lines. With it, both are dropped. When --since leaves out the
    // deleted record, its undo is kept and named. Reasons the add-on wrote in German come out as
    // "unknown" unless --translate-reasons is given, with one warning per distinct reason and its
    // count. --skip-empty drops lines that name no player and counts them. --missing-names prints
    // ",Name" lines in the names file's own line ending.
    const std::vector<Case> cases = {
        {{"--names", names, deleted},
         "!dkp [add] [arven#1204,bobby#0042,Cëlia] [-10] [-] [unknown]\n"
         "!dkp [add] [bobby#0042] [5] [-] [DKP Adjust]\n"
         "!dkp [add] [arven#1204,bobby#0042,Cëlia] [10] [-] [On Time Bonus]\n",
         "warning: no Discord name for 1 player: Cëlia\n"
         "warning: the record on line 18 was deleted in game by the record on line 2\n"},
        {{"--skip-deleted", "--names", names, deleted},
         "!dkp [add] [bobby#0042] [5] [-] [DKP Adjust]\n",
         "warning: skipped the record on line 18 and its undo on line 2: deleted in game\n"},
        {{"--since", "1700000300", "--skip-deleted", deleted},
         "!dkp [add] [Árvën,Bob,Cëlia] [-10] [-] [unknown]\n",
         warning + "warning: the record on line 2 undoes a record that is not among these "
                   "records: kept\n"},
        {{"--summary", "--skip-deleted", deleted},
         "name\tlines\tpoints\titems\nBob\t1\t5\t0\n",
         warning +
             "warning: skipped the record on line 18 and its undo on line 2: deleted in game\n"},
        {{"--translate-reasons", "--skip-empty", "--since", "1700001890",
          dataFile("addon_translated_reasons.xml")},
         "!dkp [add] [Árvën,Bob] [10] [-] [On Time Bonus]\n"
         "!dkp [add] [Árvën,Bob] [10] [-] [On Time Bonus]\n"
         "!dkp [add] [Árvën] [-3] [-] [Weekly Decay]\n"
         "!dkp [add] [Bob] [-1] [-] [Weekly Decay]\n",
         warning + "warning: skipped 1 command line that names no player\n"},
        {{"--since", "1700001890", dataFile("addon_translated_reasons.xml")},
         "!dkp [add] [Árvën,Bob] [10] [-] [unknown]\n"
         "!dkp [add] [Árvën,Bob] [10] [-] [unknown]\n"
         "!dkp [add] [Árvën] [-3] [-] [unknown]\n"
         "!dkp [add] [Bob] [-1] [-] [unknown]\n"
         "!dkp [add] [] [-10] [-] [unknown]\n",
         warning + "warning: 2 records have the reason 'Pünktlichkeitsprämie', the add-on's German "
                   "for 'On Time Bonus': the bot reads it as unknown\n"
                   "warning: 1 record has the reason 'Wöchentlicher Zerfall', the add-on's German "
                   "for 'Weekly Decay': the bot reads it as unknown\n"
                   "warning: command line 5 names no player (a decay's percentage, say)\n"},
        {{"--strip-realms", "--names", names, dataFile("addon_realm_names.xml")},
         "!dkp [add] [Bob-Stonemere,arven#1204,bobby#0042,Zed-Stonemere,Cëlia] [10] [-] "
         "[On Time Bonus]\n"
         "!dkp [add] [bobby#0042-Stonemere,-Stonemere,bobby#0042] [5] [-] [DKP Adjust]\n",
         "warning: no Discord name for 4 players: Zed-Stonemere, Cëlia, bobby#0042-Stonemere, "
         "-Stonemere\n"
         "warning: no Discord name for Bob-Stonemere: the same record names Bob, so it is not "
         "looked up as Bob\n"},
        {{"--repair-text", "--names", names, dataFile("addon_less_than_three.xml")},
         "!dkp [add] [bobby#0042] [5] [-] [DKP Adjust]\n"
         "!dkp [add] [arven#1204,bobby#0042] [3] [-] [unknown]\n",
         "warning: repaired line 14: a '<' in the reason taken as text\n"},
        {{"--names", dataFile("names_without_in_game_name.csv"), dataFile("loot_history.xml")},
         "!dkp [add] [arven#1204] [-35] [19436] [Cloak of Embers, Lesser]\n"
         "!dkp [add] [bobby#0042] [-120] [4294967295] [Ring of the Tide]\n"
         "!dkp [add] [Cëlia] [15] [2] [Tome of Ash]\n",
         "warning: line 4 of the names translation has no in-game name: not used\n"
         "warning: no Discord name for 1 player: Cëlia\n"},
        // Saved with a byte-order mark, a member not known yet: no name goes to the bot but
        // the ones it knows.
        {{"--names", dataFile("names_unfinished.csv"), dataFile("loot_history.xml")},
         "!dkp [add] [arven#1204] [-35] [19436] [Cloak of Embers, Lesser]\n"
         "!dkp [add] [Bob] [-120] [4294967295] [Ring of the Tide]\n"
         "!dkp [add] [Cëlia] [15] [2] [Tome of Ash]\n",
         "warning: line 2 of the names translation has no Discord name: not used\n"
         "warning: no Discord name for 2 players: Bob, Cëlia\n"},
        // The names-file lines to complete, in the names file's line ending: Bob is listed
        // already.
        {{"--missing-names", "--names", dataFile("names_unfinished.csv"),
          dataFile("loot_history.xml")},
         ",Cëlia\r\n",
         "warning: line 2 of the names translation has no Discord name: not used\n"
         "warning: no Discord name for 2 players: Bob, Cëlia\n"},
        {{"--missing-names", "--names", names, dataFile("addon_realm_names.xml")},
         ",Bob-Stonemere\n,Árvën-Vel-Aran\n,Zed-Stonemere\n,Cëlia\n,bobby#0042-Stonemere\n,"
         "-Stonemere\n,Bob-\n",
         "warning: no Discord name for 4 players: Zed-Stonemere, Cëlia, bobby#0042-Stonemere, "
         "-Stonemere\n"
         "warning: no Discord name for Bob-Stonemere, but the names translation has Bob\n"
         "warning: no Discord name for Árvën-Vel-Aran, but the names translation has Árvën\n"
         "warning: no Discord name for Bob-, but the names translation has Bob\n"},
        // Without a names file, every player of the kept lines, in LF.
        {{"--missing-names", "--since", "1700000300", deleted},
         ",Árvën\n,Bob\n,Cëlia\n",
         warning + "warning: the record on line 2 undoes a record that is not among these "
                   "records: kept\n"},
        {{"--skip-deleted", "--translate-reasons", "--strip-realms", "--skip-empty",
          "--repair-text", "--names", names, dataFile("addon_deleted_decay.xml")},
         "",
         "warning: skipped the record on line 10 and its undo on line 2: deleted in game\n"},
    };
    // The history path, always the last argument, labels any failing expectation.
    for (const auto& c : cases) {
        const auto result = cli(c.args);
        EXPECT_EQ(result.exitCode, 0) << c.args.back();
        EXPECT_EQ(result.out, c.out) << c.args.back();
        EXPECT_EQ(result.err, c.err) << c.args.back();
    }

    // Without --repair-text the error says where the '<' is, and how to have it read.
    const std::string guild = dataFile("addon_guild_in_reason.xml");
    // Without --repair-text, an unescaped '<' in a reason fails the import (exit 1). The first
    // error line gives the line number and the option that would let the file be read.
    const auto refused = cli({guild});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, warning + "error: The reason on line 6 of " + guild +
                               " holds a '<' that the add-on did not escape. Give --repair-text "
                               "to read it as text.\n"
                               "error: Malformed XML in file '" +
                               guild + "': XML_ERROR_MISMATCHED_ELEMENT at line 6.\n");
    // A file it cannot mend fails as it always did.
    const auto truncated = cli({"--repair-text", dataFile("broken_truncated.xml")});
    EXPECT_EQ(truncated.exitCode, 1);
    EXPECT_NE(truncated.err.find("XML_ERROR_PARSING at line 1.\n"), std::string::npos);
    EXPECT_EQ(truncated.out, "");

    // Text pasted after the end: refused and named, then left out and named with the choice.
    const std::string pasted = dataFile("broken_text_after_end.xml");
    // Text after the closing element is refused by default, and the error quotes the text and
    // gives its line number.
    const auto slip = cli({pasted});
    EXPECT_EQ(slip.exitCode, 1);
    EXPECT_EQ(slip.out, "");
    EXPECT_EQ(slip.err, warning + "error: " + pasted +
                            " has text after the end of its history, on line 27: 'www'. Give "
                            "--repair-text to read the history without it.\nerror: Malformed XML "
                            "in file '" +
                            pasted + "': XML_ERROR_PARSING_TEXT at line 27.\n");
    // With --repair-text the trailing text is dropped, and the lines match the plain history's.
    // Only the last warning is checked, and it names what was left out.
    const auto alone = cli({"--repair-text", pasted});
    EXPECT_EQ(alone.exitCode, 0);
    EXPECT_EQ(alone.out, cli({dataFile("dkp_history.xml")}).out);
    EXPECT_EQ(alone.err.substr(alone.err.rfind("warning:")),
              "warning: left out 'www' after the end of the history on line 27\n");
}

// A folder of the test's own for the copy logs, removed when it goes.
class LogFolder {
public:
    // The path includes both the process id and the current test's name, so parallel processes and
    // different tests never share a log folder.
    LogFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("quilmere-cli-log-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::create_directories(path_);
    }
    // Not copyable, so remove_all runs once for the folder.
    LogFolder(const LogFolder&) = delete;
    LogFolder& operator=(const LogFolder&) = delete;
    // Removes the folder and everything the tool wrote into it.
    ~LogFolder() { std::filesystem::remove_all(path_); }

    // Only builds a path inside the folder; it does not create the file or any subfolder.
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

const std::string week1 = dataFile("copy_dkp_week1.xml");
const std::string week2 = dataFile("copy_dkp_week2.xml");
// The lines of the second week's export that the first week's does not hold.
const std::string week2New =
    "!dkp [add] [Árvën,Bob,Cëlia] [10] [-] [On Time Bonus]\n"
    "!dkp [add] [Bob] [5] [-] [DKP Adjust]\n"
    "!dkp [add] [Bob] [5] [-] [DKP Adjust]\n"
    "!dkp [add] [Cëlia] [2] [-] [DKP Adjust]\n";

// Week after week with one copy log: each run gives only what the bot does not have, and says
// what the log knew.
TEST(Cli, MissingNamesAppendedToTheNamesFileChangeNoPoint) {
    // The names file is written without a trailing line break. --missing-names therefore starts
    // its output with the file's line ending, so the output can be appended as is.
    const std::string history = dataFile("dkp_history.xml");
    for (const std::string ending : {"\n", "\r\n"}) {
        // No line break at the end: the lines come after one, so that they can be appended as
        // they are.
        const std::string before = "arven#1204,Árvën" + ending + "bobby#0042,Bob";
        const quilmere::test::TempFile names(before, ".csv");
        const auto lines = cli({"--names", names.path(), history});
        const auto missing = cli({"--missing-names", "--names", names.path(), history});
        EXPECT_EQ(missing.exitCode, 0);
        // For "\r\n" the expected output is "\r\n,Cëlia\r\n". It matches the line ending read from
        // the names file.
        EXPECT_EQ(missing.out, ending + ",Cëlia" + ending);

        // Appending gives a third line ",Cëlia" with an empty Discord name. It is ignored with a
        // warning, so the command lines stay the same.
        const quilmere::test::TempFile completed(before + missing.out, ".csv");
        const auto after = cli({"--names", completed.path(), history});
        EXPECT_EQ(after.out, lines.out);
        EXPECT_EQ(
            after.err,
            "warning: line 3 of the names translation has no Discord name: not used\n" + lines.err);
        // Listed now, so no longer missing.
        EXPECT_EQ(cli({"--missing-names", "--names", completed.path(), history}).out, "");
    }
    // --missing-names together with --summary is a usage error.
    EXPECT_EQ(cli({"--missing-names", "--summary", history}).exitCode, 2);
}

TEST(Cli, NeverTwiceWithACopyLog) {
    // UTC fixes the wall-clock time printed in the copy warnings below.
    const quilmere::test::TimeZone utc("UTC0");
    const LogFolder folder;
    const std::string log = folder.file("copied.log");
    // The first run with a fresh log writes the same lines as a run without one, and only the
    // names warning.
    const auto first = cli({"--copied", log, week1});
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.out, cli({week1}).out);
    EXPECT_EQ(first.err, warning);
    const std::string written = readFile(log);
    // The log's exact line count pins how much the first run recorded.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 6);

    // A summary reads the log and leaves it as it was.
    const auto summary = cli({"--copied", log, "--summary", week2});
    // --summary reads the log to leave out copied records but must not change it, since no lines
    // were pasted.
    EXPECT_EQ(summary.exitCode, 0);
    EXPECT_EQ(readFile(log), written);

    const auto second = cli({"--copied", log, week2});
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.out, week2New);
    // The line right after the names warning: its start is warning.size(), and it runs up to and
    // including the next newline.
    const std::string copiedLine = second.err.substr(
        warning.size(), second.err.find('\n', warning.size()) - warning.size() + 1);
    EXPECT_EQ(copiedLine.rfind("warning: 4 of 8 records were copied before (the last copy ", 0), 0u)
        << second.err;
    // A record that was copied and has changed since is left out and reported with its old and new
    // values. A copied record missing from a history that reaches back past it is also reported.
    EXPECT_NE(second.err.find("warning: the record on line 49 changed since it was copied: left "
                              "out (the bot has its old values: -10 then, a value for each "
                              "player now)\n"
                              "warning: a record copied before is not in this history, though "
                              "it reaches back past it: 2026-12-03 19:00, On Time Bonus\n"
                              "warning: kept the record on line 26: it has no timestamp\n"),
              std::string::npos)
        << second.err;

    // Again: only the record without a time, which nothing tells from one pasted before.
    EXPECT_EQ(cli({"--copied", log, week2}).out, "!dkp [add] [Cëlia] [2] [-] [DKP Adjust]\n");
    // Kept, the records copied before go again, and are still named.
    const auto kept = cli({"--copied", log, "--keep-copied", week2});
    // --keep-copied writes everything, the same as no log, but still reports which records were
    // copied, ending with "kept".
    EXPECT_EQ(kept.out, cli({week2}).out);
    EXPECT_NE(kept.err.find("records were copied before (the last copy "), std::string::npos);
    EXPECT_NE(kept.err.find("): kept\n"), std::string::npos);
}

TEST(Cli, AnEarlierExportReadAsIfCopied) {
    // --not-in treats an earlier export as if its records had been copied, and the warning names
    // that file by its base name.
    const auto result = cli({"--not-in", week1, week2});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, week2New);
    EXPECT_NE(result.err.find("warning: 4 of 8 records were copied before (they are in "
                              "copy_dkp_week1.xml): left out\n"),
              std::string::npos)
        << result.err;
    // One that cannot be read says what it was given for.
    const auto missing = cli({"--not-in", dataFile("missing.xml"), week2});
    // When the --not-in file cannot be read, the run fails with exit 1, and the error is prefixed
    // with the role the file was given for.
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("error: Already pasted: " + dataFile("missing.xml") +
                               " does not exist.\n"),
              std::string::npos)
        << missing.err;
}

// A log that is none, or cannot be written: a sentence that names it, nothing on standard
// output, and the file as it was.
TEST(Cli, ALogThatIsNoneOrCannotBeWrittenStopsBeforeAnyLine) {
    const LogFolder folder;
    const std::string names = dataFile("names.csv");
    const std::string namesBefore = readFile(names);
    // The file exists but has no bytes, so it is refused as empty instead of being started as a
    // new log.
    const std::string empty = folder.file("empty.log");
    std::ofstream(empty).close();
    const std::string newer = folder.file("newer.log");
    // A header the tool does not accept, which the expected error calls a newer tool's log.
    std::ofstream(newer) << "quilmere copy log 9\n";
    // Each refusal is a runtime error (exit 1) with empty standard output. The file given as the
    // log is left unchanged, and a missing parent folder is not created.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {names, "error: " + names + " is not a copy log: it is left as it is.\n"},
        {empty, "error: " + empty + " is empty.\n"},
        {newer, "error: " + newer + " is the copy log of a newer Quilmere: it is left as it is.\n"},
        {"/dev/full", "error: /dev/full cannot be read.\n"},
        {folder.file("gone/copied.log"), "error: " + folder.file("gone/copied.log") +
                                             " cannot be written: No such file or directory.\n"},
    };
    for (const auto& [log, sentence] : refused) {
        const auto result = cli({"--copied", log, week1});
        EXPECT_EQ(result.exitCode, 1) << log;
        EXPECT_EQ(result.out, "") << log;
        EXPECT_NE(result.err.find(sentence), std::string::npos) << result.err;
    }
    // The names file was offered as a log and must still have exactly its old bytes.
    EXPECT_EQ(readFile(names), namesBefore);
    EXPECT_EQ(readFile(newer), "quilmere copy log 9\n");
    EXPECT_FALSE(std::filesystem::exists(folder.file("gone")));

    // A full disk: the log cannot grow by a large history's records (though the few lines of
    // standard error can be written), so no line goes out and the log stays as it was.
    const std::string log = folder.file("copied.log");
    // Starts a valid log so the full-disk run has a real log to leave alone.
    ASSERT_EQ(cli({"--copied", log, week1}).exitCode, 0);
    const std::string before = readFile(log);
    auto large = quilmere::test::HistoryXml::dkp();
    // 200 records, one second apart, so there is more to log than the limit allows.
    for (int record = 0; record < 200; ++record) {
        large.add(quilmere::test::addonDkpRecord("Bob,", "1", 1800000000 + record));
    }
    const std::string history = folder.file("large.xml");
    std::ofstream(history) << large.text();
    // The run must exit 1 with "File too large", print nothing, and leave the log unchanged. The
    // tool has to find out that the log write failed before any command line goes out.
    const auto full =
        quilmere::test::runProcess(QUILMERE_CLI, {"--copied", log, history}, "", 4096);
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_EQ(full.out, "");
    EXPECT_NE(full.err.find(" cannot be written: File too large.\n"), std::string::npos)
        << full.err;
    EXPECT_EQ(readFile(log), before);
}

// Runs at once, each with its own history, lose no record of the others.
TEST(Cli, RunsAtOnceLoseNoRecord) {
    const LogFolder folder;
    const std::string log = folder.file("copied.log");
    std::vector<std::string> histories;
    // Each run has its own player and a timestamp range starting 100 seconds after the previous
    // one. The ranges run from 100 * run to 100 * run + 49 and never overlap, so no record matches
    // another run's.
    for (int run = 0; run < 6; ++run) {
        auto xml = quilmere::test::HistoryXml::dkp();
        // Appended rather than concatenated: GCC 12 at -O3 warns falsely of overlapping copies.
        std::string player = "P";
        player.append(std::to_string(run)).append(",");
        for (int record = 0; record < 50; ++record) {
            xml.add(quilmere::test::addonDkpRecord(player, "1", 1700000000 + 100 * run + record));
        }
        histories.push_back(folder.file("h" + std::to_string(run) + ".xml"));
        std::ofstream(histories.back()) << xml.text();
    }
    std::vector<pid_t> runs;
    for (const auto& history : histories) {
        // Each child runs the tool and leaves through _exit, so it skips the parent's exit
        // handlers and test teardown.
        const pid_t pid = ::fork();
        if (pid == 0) {
            const auto result = cli({"--copied", log, history});
            ::_exit(result.exitCode);
        }
        runs.push_back(pid);
    }
    for (const pid_t pid : runs) {
        int status = 0;
        // The parent waits for every child before reading the log, so every run has finished
        // writing.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string text = readFile(log);
    // 301 lines: one line per record for 6 runs of 50 records, plus one more line. Any lost or
    // interleaved write would change the count.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 6 * 50);
    for (const auto& history : histories) {
        // A second run over each history gives no output, so each of its records was found in the
        // shared log.
        EXPECT_EQ(cli({"--copied", log, history}).out, "") << history;
    }
}

}  // namespace
