#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "support/TempFile.h"

namespace quilmere::test {

struct ProcessResult {
    int exitCode = -1;  // -1 when the process did not exit normally
    std::string out;
    std::string err;
};

// Runs a program without a shell, its standard output and error caught whole; or its standard
// output written to `outputPath` instead (/dev/full, say), when one is given. With
// `fileSizeLimit`, no file it writes may grow past so many bytes, as on a disk that is full
// (even for root).
inline ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                                const std::string& outputPath = "", long fileSizeLimit = -1) {
    const TempFile out("", ".out");
    const TempFile err("", ".err");
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int outFd = ::open(outputPath.empty() ? out.path().c_str() : outputPath.c_str(),
                                 O_WRONLY | O_TRUNC);
        const int errFd = ::open(err.path().c_str(), O_WRONLY | O_TRUNC);
        if (outFd < 0 || errFd < 0 || ::dup2(outFd, 1) < 0 || ::dup2(errFd, 2) < 0) {
            ::_exit(127);
        }
        if (fileSizeLimit >= 0) {
            // A write past the limit then fails with EFBIG rather than ending the program.
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{static_cast<rlim_t>(fileSizeLimit),
                               static_cast<rlim_t>(fileSizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ProcessResult result;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    }
    result.out = readFile(out.path());
    result.err = readFile(err.path());
    return result;
}

}  // namespace quilmere::test
