#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exporter/parsers/TextRepair.h"

namespace {

using velto::brevane::brevaner::parsers::repairUnescapedText;

// A line of the add-on's one-element-a-line shape gets its text taken as text; any other line
// stays byte for byte as it was.
TEST(TextRepair, OnlyTheTextOfALineOfTheAddOnsShape) {
    struct Case {
        std::string line;
        std::string repaired;  // empty: left as it is
        std::string element;
    };
    const std::vector<Case> cases = {
        {"        <reason>Other - <3 healers</reason>",
         "        <reason>Other - &lt;3 healers</reason>", "reason"},
        {"\t<reason>Other - raid with <Ascend></reason>  \r",
         "\t<reason>Other - raid with &lt;Ascend></reason>  \r", "reason"},
        {"<playerstring>A,<B</playerstring>", "<playerstring>A,&lt;B</playerstring>",
         "playerstring"},
        {"<itemname>Cloak <of> Embers</itemname>", "<itemname>Cloak &lt;of> Embers</itemname>",
         "itemname"},
        {"<deletedby><Maera</deletedby>", "<deletedby>&lt;Maera</deletedby>", "deletedby"},
        {"<reason>a</reason>b</reason>", "<reason>a&lt;/reason>b</reason>", "reason"},
        // Nothing to mend, or not of that shape.
        {"<reason>Other - 3 healers & more</reason>", "", ""},
        {"<reason>Other - <3 healers", "", ""},
        {"<reason>Other - <3 healers</reasons>", "", ""},
        {"<comment>Other - <3</comment>", "", ""},
        {"<reason>a</reason><dkp><5</dkp>", "", ""},
        {"x <reason>a<b</reason>", "", ""},
        {"<reason></reason>", "", ""},
    };
    for (const auto& c : cases) {
        const std::string text = "<dkphistory>\n" + c.line + "\n</dkphistory>\n";
        const auto repaired = repairUnescapedText(text);
        if (c.repaired.empty()) {
            EXPECT_EQ(repaired.text, text) << c.line;
            EXPECT_TRUE(repaired.lines.empty()) << c.line;
        } else {
            EXPECT_EQ(repaired.text, "<dkphistory>\n" + c.repaired + "\n</dkphistory>\n");
            ASSERT_EQ(repaired.lines.size(), 1u) << c.line;
            EXPECT_EQ(repaired.lines[0].line, 2u);
            EXPECT_EQ(repaired.lines[0].element, c.element);
        }
    }
    // Every line is counted as the reader counts them, the last one without a line feed too.
    const auto last = repairUnescapedText("\n\n<zone>Halls of <Dusk></zone>");
    EXPECT_EQ(last.text, "\n\n<zone>Halls of &lt;Dusk></zone>");
    ASSERT_EQ(last.lines.size(), 1u);
    EXPECT_EQ(last.lines[0].line, 3u);
    EXPECT_TRUE(repairUnescapedText("").lines.empty());
}

}  // namespace
