#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velto::brevane::brevaner::review {

// A point in time as an officer writes one, in Unix seconds: the seconds themselves (digits
// only), or YYYY-MM-DD, YYYY-MM-DDTHH:MM or YYYY-MM-DDTHH:MM:SS in local time (as the TZ
// environment variable says), where a time of day may end in Z for UTC or in +HH:MM or -HH:MM
// for that offset from it. None for any other text, and for a date or time that does not exist
// on the calendar or the clock (2026-13-40, 24:00).
std::optional<std::int64_t> parseTime(std::string_view text);

// The local time of Unix seconds as "10 Dec 2026, 19:00"; a time outside the calendar the
// system can show is given as its seconds.
std::string formatLocalTime(std::int64_t seconds);

}  // namespace velto::brevane::brevaner::review
