#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Process.h"
#include "support/TempFile.h"

namespace {

using quilmere::test::dataFile;
using quilmere::test::readFile;

quilmere::test::ProcessResult cli(const std::vector<std::string>& args) {
    return quilmere::test::runProcess(QUILMERE_CLI, args);
}

const std::string warning = "warning: Name translation hasn't been imported yet\n";

TEST(Cli, ConvertsAHistoryToCommandLinesOnStandardOutput) {
    const auto dkp = cli({dataFile("dkp_history.xml")});
    EXPECT_EQ(dkp.exitCode, 0);
    EXPECT_EQ(dkp.out, readFile(dataFile("dkp_history.expected")));
    EXPECT_EQ(dkp.err, warning);

    const auto loot = cli({dataFile("loot_history.xml")});
    EXPECT_EQ(loot.out, readFile(dataFile("loot_history.expected")));
}

TEST(Cli, TranslatesNamesWithoutAWarning) {
    const auto result = cli({"--names", dataFile("names.csv"), dataFile("dkp_history.xml")});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, readFile(dataFile("dkp_history_translated.expected")));
    EXPECT_EQ(result.err, "");
}

TEST(Cli, LogGoesToStandardErrorAfterTheWarning) {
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
    const auto result = cli({"--names", dataFile("names.csv"), dataFile("empty_dkp_history.xml")});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
}

TEST(Cli, FailedImportsWriteOnlyTheErrorLine) {
    const std::string missing = "no/such file.xml";
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{missing},
         warning + "error: Missing first element of XML under path '" + missing + "'.\n"},
        {{"--names", dataFile("names_empty.csv"), dataFile("dkp_history.xml")},
         "error: CSV is empty.\n"},
        {{dataFile("broken_truncated.xml")},
         warning + "error: Malformed XML in file '" + dataFile("broken_truncated.xml") +
             "': XML_ERROR_PARSING at line 1.\n"},
        {{"--log", dataFile("dkp_value_out_of_range.xml")},
         warning + "error: DKP value '40000' is out of range\n"},
    };
    for (const auto& [args, err] : cases) {
        const auto result = cli(args);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, err);
    }
}

TEST(Cli, CommandLineErrorsAndHelp) {
    const auto help = cli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("usage: quilmere-cli [--names NAMES.csv] [--log] HISTORY.xml\n", 0),
              0u);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(cli({"-h"}).out, help.out);
    EXPECT_NE(help.out.find("  --version "), std::string::npos);

    const auto version = cli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "quilmere-cli " QUILMERE_VERSION "\n");
    EXPECT_EQ(version.err, "");

    const std::vector<std::vector<std::string>> wrong = {{},
                                                         {"--names"},
                                                         {"--names", dataFile("names.csv")},
                                                         {"--bogus", "x.xml"},
                                                         {"a.xml", "b.xml"},
                                                         {"--log", "--log", "a.xml"}};
    for (const auto& args : wrong) {
        const auto result = cli(args);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, help.out);
    }
}

}  // namespace
