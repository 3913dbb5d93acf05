#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace quilmere::test {

// Sets TZ while it lives (for this process and the programs it starts) and puts the old one
// back. Use POSIX rules ("EST5EDT,M3.2.0,M11.1.0") rather than zone names, so that a machine
// without tzdata reads them the same.
class TimeZone {
public:
    explicit TimeZone(const char* rule) {
        if (const char* old = std::getenv("TZ")) {
            saved_ = old;
        }
        ::setenv("TZ", rule, 1);
        ::tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;
    ~TimeZone() {
        if (saved_) {
            ::setenv("TZ", saved_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

private:
    std::optional<std::string> saved_;
};

}  // namespace quilmere::test
