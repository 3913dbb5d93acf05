#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

#include "support/TempFile.h"

namespace quilmere::test {

// Catches what the process writes to standard output, the engine's log, while it lives.
class CapturedLog {
public:
    CapturedLog() : file_("", ".log") {
        std::fflush(stdout);
        saved_ = ::dup(1);
        std::FILE* target = std::fopen(file_.path().c_str(), "wb");
        ::dup2(::fileno(target), 1);
        std::fclose(target);
    }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;
    ~CapturedLog() { restore(); }

    // Everything written so far.
    std::string text() const {
        std::fflush(stdout);
        return readFile(file_.path());
    }

private:
    void restore() {
        if (saved_ >= 0) {
            std::fflush(stdout);
            ::dup2(saved_, 1);
            ::close(saved_);
            saved_ = -1;
        }
    }

    TempFile file_;
    int saved_ = -1;
};

}  // namespace quilmere::test
