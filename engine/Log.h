#pragma once

namespace cocos2d {

// Writes one line to the console log (standard output) from a printf-style format, whatever
// its length.
[[gnu::format(printf, 1, 2)]] void log(const char* format, ...);

}  // namespace cocos2d
