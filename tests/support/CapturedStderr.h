#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

#include "support/TempFile.h"

namespace quilmere::test {

// Catches what the process writes to standard error (the engine's log) while it lives.
class CapturedStderr {
public:
    CapturedStderr() : file_("", ".log") {
        std::fflush(stderr);
        saved_ = ::dup(2);
        std::FILE* target = std::fopen(file_.path().c_str(), "wb");
        ::dup2(::fileno(target), 2);
        std::fclose(target);
    }
    CapturedStderr(const CapturedStderr&) = delete;
    CapturedStderr& operator=(const CapturedStderr&) = delete;
    ~CapturedStderr() { restore(); }

    // Everything written so far.
    std::string text() const {
        std::fflush(stderr);
        return readFile(file_.path());
    }

private:
    void restore() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, 2);
            ::close(saved_);
            saved_ = -1;
        }
    }

    TempFile file_;
    int saved_ = -1;
};

}  // namespace quilmere::test
