#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "exporter/review/Times.h"
#include "support/TimeZone.h"

namespace {

using velto::brevane::brevaner::review::formatLocalTime;
using velto::brevane::brevaner::review::parseTime;

using quilmere::test::TimeZone;

constexpr std::int64_t dec10 = 1796860800;     // 2026-12-10T00:00:00Z
constexpr std::int64_t jul1Noon = 1782907200;  // 2026-07-01T12:00:00Z

TEST(Times, TheFormsATimeIsWrittenIn) {
    const TimeZone newYork("EST5EDT,M3.2.0,M11.1.0");
    const std::vector<std::pair<std::string, std::int64_t>> cases = {
        {"1700000000", 1700000000},
        {"0", 0},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"2026-12-10", dec10 + 5 * 3600},  // local midnight, five hours behind UTC
        {"2026-12-10T19:00", dec10 + 24 * 3600},
        {"2026-12-10T19:00:30", dec10 + 24 * 3600 + 30},
        {"2026-07-01T08:00", jul1Noon},  // daylight saving time: four hours behind
        {"2026-12-10T19:00Z", dec10 + 19 * 3600},
        {"2026-12-10T19:00:30Z", dec10 + 19 * 3600 + 30},
        {"2026-12-10T19:00+01:00", dec10 + 18 * 3600},
        {"2026-12-10T19:00-05:30", dec10 + 24 * 3600 + 30 * 60},
        {"2024-02-29T00:00Z", 1709164800},
    };
    for (const auto& [text, seconds] : cases) {
        EXPECT_EQ(parseTime(text), seconds) << text;
    }
}

TEST(Times, AnythingElseIsNoTime) {
    const TimeZone utc("UTC0");
    for (const char* text : {"",
                             "yesterday",
                             "2026-13-40",
                             "2026-00-10",
                             "2026-12-00",
                             "2026-12-32",
                             "2026-02-29",
                             "2026-04-31",
                             "0000-01-01",
                             "99999999999999999999",
                             "9223372036854775808",
                             "-5",
                             "+5",
                             " 5",
                             "5 ",
                             "2026-1-5",
                             "2026/12/10",
                             "2026-12-10T",
                             "2026-12-10T19",
                             "2026-12-10T24:00",
                             "2026-12-10T19:60",
                             "2026-12-10T19:00:60",
                             "2026-12-10 19:00",
                             "2026-12-10T19:00:00.5",
                             "2026-12-10Z",
                             "2026-12-10T19:00z",
                             "2026-12-10T19:00+1:00",
                             "2026-12-10T19:00+01",
                             "2026-12-10T19:00+24:00",
                             "2026-12-10T19:00+01:60",
                             "2026-12-10T19:00+01:00Z",
                             "2026-12-10T19:00ZZ"}) {
        EXPECT_EQ(parseTime(text), std::nullopt) << text;
    }
}

// As `date` reads them: a local time that the clocks skip is none, one they pass twice is one.
TEST(Times, LocalTimesAroundTheChangesOfDaylightSavingTime) {
    const TimeZone newYork("EST5EDT,M3.2.0,M11.1.0");
    EXPECT_EQ(parseTime("2026-03-08T02:30"), std::nullopt);       // skipped when clocks go forward
    EXPECT_EQ(parseTime("2026-03-08T02:00:00"), std::nullopt);    // the first skipped second
    EXPECT_EQ(parseTime("2026-03-08T03:00"), 1772953200);         // 07:00 UTC
    EXPECT_EQ(parseTime("2026-03-08T01:59:59"), 1772953200 - 1);  // the last second before
    // Twice that night: the first, in EDT, whatever was read before.
    EXPECT_EQ(parseTime("2026-11-01T01:30"), 1793511000);
    EXPECT_EQ(parseTime("2026-12-10T19:00"), dec10 + 24 * 3600);
    EXPECT_EQ(parseTime("2026-11-01T01:30"), 1793511000);
    EXPECT_EQ(parseTime("2026-11-01T02:30"), 1793511000 + 2 * 3600);  // once, in EST
    // An offset says which moment is meant, so no local rule applies.
    EXPECT_EQ(parseTime("2026-03-08T02:30-05:00"), 1772955000);
}

TEST(Times, LocalTimeAsTheCheckShowsIt) {
    {
        const TimeZone utc("UTC0");
        EXPECT_EQ(formatLocalTime(1700000000), "14 Nov 2023, 22:13");
        EXPECT_EQ(formatLocalTime(dec10 + 19 * 3600), "10 Dec 2026, 19:00");
        EXPECT_EQ(formatLocalTime(0), "1 Jan 1970, 00:00");
    }
    const TimeZone newYork("EST5EDT,M3.2.0,M11.1.0");
    EXPECT_EQ(formatLocalTime(1700000000), "14 Nov 2023, 17:13");
    EXPECT_EQ(formatLocalTime(jul1Noon), "1 Jul 2026, 08:00");
    // Far beyond any calendar: the seconds themselves.
    EXPECT_EQ(formatLocalTime(std::numeric_limits<std::int64_t>::max()),
              "9223372036854775807 (Unix seconds)");
    // What the form of a time gives back reads as that time.
    EXPECT_EQ(formatLocalTime(*parseTime("2026-12-10T19:00")), "10 Dec 2026, 19:00");
}

}  // namespace
