#include "exporter/review/Times.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <limits>

namespace velto::brevane::brevaner::review {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number in the `count` digits at `at`, or none when they are not all digits.
std::optional<int> digitsAt(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!isDigit(text[i])) {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::chrono::year_month_day calendarDate(int year, int month, int day) {
    return {std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
            std::chrono::day(static_cast<unsigned>(day))};
}

struct ClockTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

std::optional<std::int64_t> unixSeconds(std::string_view text) {
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (const char c : text) {
        const int digit = c - '0';
        if (value > (max - digit) / 10) {
            return std::nullopt;
        }
        value = value * 10 + digit;
    }
    return value;
}

// The moment the clock shows in local time with daylight saving time in force (1) or not (0),
// or with whatever the zone's rules say (-1); none when the clock never shows that time so.
std::optional<std::int64_t> localSecondsAs(const ClockTime& clock, int daylightSaving) {
    std::tm fields{};
    fields.tm_year = clock.year - 1900;
    fields.tm_mon = clock.month - 1;
    fields.tm_mday = clock.day;
    fields.tm_hour = clock.hour;
    fields.tm_min = clock.minute;
    fields.tm_sec = clock.second;
    fields.tm_isdst = daylightSaving;
    const std::time_t seconds = std::mktime(&fields);
    // mktime moves a time the clock does not show to one it does.
    if (fields.tm_year != clock.year - 1900 || fields.tm_mon != clock.month - 1 ||
        fields.tm_mday != clock.day || fields.tm_hour != clock.hour ||
        fields.tm_min != clock.minute || fields.tm_sec != clock.second ||
        (daylightSaving >= 0 && fields.tm_isdst != daylightSaving)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(seconds);
}

// A time that the clocks skip when they go forward (02:30 on that night) is no time, as `date`
// has it. One they pass twice when they go back is its first moment, whatever mktime was
// asked before, so that no record of that hour is left out.
std::optional<std::int64_t> localSeconds(const ClockTime& clock) {
    const auto standard = localSecondsAs(clock, 0);
    const auto daylight = localSecondsAs(clock, 1);
    if (standard && daylight) {
        return std::min(*standard, *daylight);
    }
    if (standard || daylight) {
        return standard ? standard : daylight;
    }
    // A zone whose changes are not of daylight saving time.
    return localSecondsAs(clock, -1);
}

// A time as written: its date and time of day, and its offset from UTC when it gives one (or
// is Unix seconds, given as such).
struct WrittenTime {
    ClockTime clock;
    std::optional<std::int64_t> offset;
    std::optional<std::int64_t> unixSeconds;
};

std::optional<WrittenTime> readWrittenTime(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    bool allDigits = true;
    for (const char c : text) {
        allDigits = allDigits && isDigit(c);
    }
    WrittenTime written;
    if (allDigits) {
        written.unixSeconds = unixSeconds(text);
        if (!written.unixSeconds) {
            return std::nullopt;
        }
        return written;
    }

    ClockTime& clock = written.clock;
    const auto year = digitsAt(text, 0, 4);
    const auto month = digitsAt(text, 5, 2);
    const auto day = digitsAt(text, 8, 2);
    if (!year || !month || !day || text[4] != '-' || text[7] != '-' || *year < 1 ||
        !calendarDate(*year, *month, *day).ok()) {
        return std::nullopt;
    }
    clock.year = *year;
    clock.month = *month;
    clock.day = *day;
    std::size_t at = 10;
    if (at == text.size()) {
        return written;
    }

    const auto hour = digitsAt(text, 11, 2);
    const auto minute = digitsAt(text, 14, 2);
    if (text[at] != 'T' || !hour || !minute || text[13] != ':' || *hour > 23 || *minute > 59) {
        return std::nullopt;
    }
    clock.hour = *hour;
    clock.minute = *minute;
    at = 16;
    if (at < text.size() && text[at] == ':') {
        const auto second = digitsAt(text, 17, 2);
        if (!second || *second > 59) {
            return std::nullopt;
        }
        clock.second = *second;
        at = 19;
    }
    if (at == text.size()) {
        return written;
    }

    std::int64_t offset = 0;
    const std::string_view zone = text.substr(at);
    if (zone != "Z") {
        const auto offsetHours = digitsAt(zone, 1, 2);
        const auto offsetMinutes = digitsAt(zone, 4, 2);
        if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || zone[3] != ':' ||
            !offsetHours || !offsetMinutes || *offsetHours > 23 || *offsetMinutes > 59) {
            return std::nullopt;
        }
        offset = (*offsetHours * 60 + *offsetMinutes) * 60;
        offset = zone[0] == '-' ? -offset : offset;
    }
    written.offset = offset;
    return written;
}

}  // namespace

std::optional<std::int64_t> parseTime(std::string_view text) {
    const auto written = readWrittenTime(text);
    if (!written) {
        return std::nullopt;
    }
    if (written->unixSeconds) {
        return written->unixSeconds;
    }
    const ClockTime& clock = written->clock;
    if (!written->offset) {
        return localSeconds(clock);
    }
    const std::chrono::sys_days day(calendarDate(clock.year, clock.month, clock.day));
    const std::int64_t days = day.time_since_epoch().count();
    return days * 86400 + clock.hour * 3600 + clock.minute * 60 + clock.second - *written->offset;
}

bool skippedInLocalTime(std::string_view text) {
    const auto written = readWrittenTime(text);
    return written && !written->unixSeconds && !written->offset && !localSeconds(written->clock);
}

namespace {

// The local time of Unix seconds; none outside the calendar the system can show.
std::optional<std::tm> localFields(std::int64_t seconds) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm fields{};
    if (static_cast<std::int64_t>(time) != seconds || localtime_r(&time, &fields) == nullptr ||
        fields.tm_mon < 0 || fields.tm_mon > 11) {
        return std::nullopt;
    }
    return fields;
}

}  // namespace

std::string formatLocalTime(std::int64_t seconds) {
    constexpr std::array<const char*, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const auto fields = localFields(seconds);
    if (!fields) {
        return fmt::format("{} (Unix seconds)", seconds);
    }
    return fmt::format(
        "{} {} {}, {:02}:{:02}", fields->tm_mday, months[static_cast<std::size_t>(fields->tm_mon)],
        static_cast<std::int64_t>(fields->tm_year) + 1900, fields->tm_hour, fields->tm_min);
}

std::string formatLocalMinute(std::int64_t seconds) {
    const auto fields = localFields(seconds);
    if (!fields) {
        return fmt::format("{} (Unix seconds)", seconds);
    }
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}",
                       static_cast<std::int64_t>(fields->tm_year) + 1900, fields->tm_mon + 1,
                       fields->tm_mday, fields->tm_hour, fields->tm_min);
}

}  // namespace velto::brevane::brevaner::review
