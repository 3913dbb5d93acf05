#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velto::brevane::brevaner::review {

// A point in time as an officer writes one, in Unix seconds: the seconds themselves (digits
// only), or YYYY-MM-DD, YYYY-MM-DDTHH:MM or YYYY-MM-DDTHH:MM:SS in local time (as the TZ
// environment variable says), where a time of day may end in Z for UTC or in +HH:MM or -HH:MM
// for that offset from it. None for any other text, for a date or time that does not exist
// on the calendar or the clock (2026-13-40, 24:00), and for a local time that daylight saving
// time skips (02:30 on the night the clocks go forward).
std::optional<std::int64_t> parseTime(std::string_view text);

// True when the text is a local time as parseTime reads one, but one that daylight saving time
// skips where the clocks go forward: it is no time, for a reason of its own.
bool skippedInLocalTime(std::string_view text);

// The local time of Unix seconds as "10 Dec 2026, 19:00"; a time outside the calendar the
// system can show is given as its seconds.
std::string formatLocalTime(std::int64_t seconds);

// The same as "2026-12-10 19:00", in the order --since reads a time.
std::string formatLocalMinute(std::int64_t seconds);

}  // namespace velto::brevane::brevaner::review
