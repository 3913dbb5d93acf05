#include "exporter/review/CopyLogFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <utility>

#include "exporter/parsers/ImportError.h"

namespace velto::brevane::brevaner::review {

namespace {

using parsers::Failure;
using parsers::ImportError;

// A file descriptor, closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    // Closes it now, for the error the closing may give.
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

[[noreturn]] void failUnwritable(const std::string& path, int error) {
    throw Failure<std::runtime_error>(
        ImportError::Problem::unwritable,
        fmt::format("Could not write the copy log '{}': {}.", path, std::strerror(error)),
        {0, std::strerror(error)});
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file's bytes; none when there is no such file.
std::optional<std::string> readWhole(const std::string& path) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        throw Failure<std::runtime_error>(
            ImportError::Problem::unreadable,
            fmt::format("Could not read the copy log '{}': {}.", path, std::strerror(errno)));
    }
    // A folder or a device (/dev/full reads as zeros for ever) is no log, and is never written
    // over.
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        throw Failure<std::runtime_error>(
            ImportError::Problem::unreadable,
            fmt::format("Could not read the copy log '{}': it is no regular file.", path));
    }
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw Failure<std::runtime_error>(
                ImportError::Problem::unreadable,
                fmt::format("Could not read the copy log '{}': {}.", path, std::strerror(errno)));
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

// Writes the text to a new file beside `path`, to its last byte on the disk; its name.
std::string writeBeside(const std::string& path, const std::string& text) {
    std::string name = path + ".new-XXXXXX";
    Descriptor file(::mkstemp(name.data()));
    if (file.get() < 0) {
        failUnwritable(path, errno);
    }
    const auto fail = [&](int error) {
        ::unlink(name.c_str());
        failUnwritable(path, error);
    };
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t put = ::write(file.get(), text.data() + written, text.size() - written);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            fail(put < 0 ? errno : ENOSPC);
        }
        written += static_cast<std::size_t>(put);
    }
    if (::fsync(file.get()) != 0 || file.close() != 0) {
        fail(errno);
    }
    return name;
}

// A lock on a folder, held while it lives: programs that keep their logs there take turns.
class FolderLock {
public:
    explicit FolderLock(const std::string& path)
        : folder_(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (folder_.get() < 0) {
            failUnwritable(path, errno);
        }
        while (::flock(folder_.get(), LOCK_EX) != 0) {
            if (errno != EINTR) {
                failUnwritable(path, errno);
            }
        }
    }

private:
    Descriptor folder_;
};

}  // namespace

CopyLogFile::CopyLogFile(std::string path) : path_(std::move(path)) {
    if (auto text = readWhole(path_)) {
        log_ = readCopyLog(*text, path_);
        read_ = std::move(*text);
    }
}

CopyLogFile::~CopyLogFile() {
    removePrepared();
}

void CopyLogFile::removePrepared() {
    if (!prepared_.empty()) {
        ::unlink(prepared_.c_str());
        prepared_.clear();
    }
}

void CopyLogFile::prepare(const data::History& history, const std::vector<RecordCopy>& copies,
                          std::int64_t now) {
    removePrepared();
    prepared_ = writeBeside(path_, copyLogText(withCopied(log_, history, copies, now)));
    history_ = &history;
    copies_ = copies;
    now_ = now;
}

void CopyLogFile::commit() {
    if (prepared_.empty() || history_ == nullptr) {
        return;
    }
    const FolderLock lock(path_);
    // Another program may have written the log since it was read: what it added stays.
    const auto now = readWhole(path_);
    if (now.value_or("") != read_) {
        const CopyLog current = now ? readCopyLog(*now, path_) : CopyLog{};
        removePrepared();
        prepared_ = writeBeside(path_, copyLogText(withCopied(current, *history_, copies_, now_)));
    }
    if (::rename(prepared_.c_str(), path_.c_str()) != 0) {
        const int error = errno;
        removePrepared();
        failUnwritable(path_, error);
    }
    prepared_.clear();
    if (auto written = readWhole(path_)) {
        read_ = std::move(*written);
        log_ = readCopyLog(read_, path_);
    }
}

}  // namespace velto::brevane::brevaner::review
