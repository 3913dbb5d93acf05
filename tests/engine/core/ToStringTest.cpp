// The names of the three enumerations and how a text is compared with them: one table.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ToString.h"
#include "exporter/data/DkpEntryType.h"
#include "exporter/parsers/CsvParserType.h"
#include "exporter/parsers/XmlParserType.h"

namespace {

using namespace velto::brevane::brevaner;
using data::DkpEntryType;
using parsers::CsvParserType;
using parsers::XmlParserType;
using velto::engine::core::toString;

struct Named {
    std::string what;
    std::string name;                                  // what toString gives
    std::function<std::string()> named;                // toString of the value
    std::function<bool(const std::string&)> isNameOf;  // the comparison with the value
};

template <typename Enum>
Named named(const char* what, Enum value, const char* name,
            bool (*compare)(const std::string&, Enum)) {
    return {what, name, [value] { return toString(value); },
            [value, compare](const std::string& text) { return compare(text, value); }};
}

bool readsAs(const std::string& text, DkpEntryType type) {
    return data::toDkpEntryType(text) == type;
}

TEST(EnumerationNames, NamesAndComparisons) {
    const std::vector<Named> table = {
        named("adjust", DkpEntryType::adjust, "DKP Adjust", readsAs),
        named("on time bonus", DkpEntryType::onTimeBonus, "On Time Bonus", readsAs),
        named("decay", DkpEntryType::decay, "Weekly Decay", readsAs),
        named("DKP history", XmlParserType::dkpHistory, "dkphistory",
              parsers::compareXmlParserType),
        named("loot history", XmlParserType::lootHistory, "loothistory",
              parsers::compareXmlParserType),
        named("names translation", CsvParserType::namesTranslation, "namesTranslation",
              parsers::compareCsvParserType),
        named("unknown CSV", CsvParserType::unknown, "unknown", parsers::compareCsvParserType),
    };
    for (const auto& row : table) {
        EXPECT_EQ(row.named(), row.name) << row.what;
        EXPECT_TRUE(row.isNameOf(row.name)) << row.what;
        // Byte for byte: no other case, no blank around it.
        std::string otherCase = row.name;
        otherCase[0] = static_cast<char>(otherCase[0] ^ 0x20);
        for (const auto& other : {otherCase, row.name + " ", " " + row.name}) {
            EXPECT_FALSE(row.isNameOf(other)) << row.what << ": '" << other << "'";
        }
    }
    // One name for another value's: no match.
    EXPECT_FALSE(parsers::compareXmlParserType("loothistory", XmlParserType::dkpHistory));
    EXPECT_FALSE(readsAs("DKP Adjust", DkpEntryType::decay));
    // Values beyond the enumerators, which a cast can make, are all "unknown".
    EXPECT_EQ(toString(DkpEntryType::unknown), "unknown");
    EXPECT_TRUE(readsAs(toString(DkpEntryType::unknown), DkpEntryType::unknown));
    EXPECT_EQ(toString(static_cast<DkpEntryType>(7)), "unknown");
    EXPECT_EQ(toString(static_cast<DkpEntryType>(-1)), "unknown");
    EXPECT_EQ(toString(static_cast<XmlParserType>(2)), "unknown");
    EXPECT_EQ(toString(static_cast<CsvParserType>(5)), "unknown");
}

}  // namespace
