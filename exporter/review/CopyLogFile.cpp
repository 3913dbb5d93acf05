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
#include <string_view>
#include <utility>
#include <vector>

#include "exporter/parsers/ImportError.h"
#include "exporter/review/detail/FileWriting.h"

namespace velto::brevane::brevaner::review {

namespace {

using parsers::Failure;
using parsers::ImportError;

FileVersion versionOf(const struct stat& status) {
    return {static_cast<std::uint64_t>(status.st_dev),
            static_cast<std::uint64_t>(status.st_ino),
            static_cast<std::int64_t>(status.st_size),
            static_cast<std::int64_t>(status.st_mtim.tv_sec),
            static_cast<std::int64_t>(status.st_mtim.tv_nsec),
            static_cast<std::int64_t>(status.st_ctim.tv_sec),
            static_cast<std::int64_t>(status.st_ctim.tv_nsec)};
}

constexpr std::string_view theLog = "the copy log";

[[noreturn]] void failUnwritable(const std::string& path, int error) {
    review::failUnwritable(theLog, path, error);
}

[[noreturn]] void failUnreadable(const std::string& path, std::string_view why) {
    throw Failure<std::runtime_error>(
        ImportError::Problem::unreadable,
        fmt::format("Could not read the copy log '{}': {}.", path, why));
}

// A copy log as read, with the file it was read from.
struct LogRead {
    CopyLog log;
    FileVersion version;
    Descriptor file;
};

// The log the file holds and what its status tells of this version of it, the file still
// open; none when there is no such file. It is read a piece at a time, never held whole.
std::optional<LogRead> readLog(const std::string& path) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        failUnreadable(path, std::strerror(errno));
    }
    // A folder or a device (/dev/full reads as zeros for ever) is no log, and is never written
    // over.
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        failUnreadable(path, "it is no regular file");
    }
    CopyLogReader reader(path);
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer.data(), buffer.size());
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            failUnreadable(path, std::strerror(errno));
        }
        reader.read({buffer.data(), static_cast<std::size_t>(got)});
    }
    return LogRead{reader.finish(), versionOf(status), std::move(file)};
}

// What the status of the file at `path` tells of its version now; none when there is none.
std::optional<FileVersion> versionNow(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        failUnreadable(path, std::strerror(errno));
    }
    return versionOf(status);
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
    if (auto read = readLog(path_)) {
        log_ = std::move(read->log);
        read_ = read->version;
        // Held open, so that no file put in its place can have its inode while it lives.
        held_ = read->file.release();
    }
    index_ = std::make_unique<IdentityIndex>(log_);
}

CopiedBefore CopyLogFile::match(const data::History& history) const {
    return matchCopied(history, *index_);
}

CopyLogFile::~CopyLogFile() {
    removePrepared();
    if (held_ >= 0) {
        ::close(held_);
    }
}

void CopyLogFile::removePrepared() {
    if (unsettled_ >= 0) {
        ::close(unsettled_);
        unsettled_ = -1;
    }
    if (!prepared_.empty()) {
        ::unlink(prepared_.c_str());
        prepared_.clear();
    }
}

void CopyLogFile::writePrepared(const CopyLog& log, const CopiedBefore* matched) {
    removePrepared();
    std::string name = path_ + ".new-XXXXXX";
    Descriptor file(::mkstemp(name.data()));
    if (file.get() < 0) {
        failUnwritable(path_, errno);
    }
    try {
        writeCopyLogWithCopied(log, *history_, copies_, now_, matched, [&](std::string_view piece) {
            writeAll(file.get(), piece, theLog, path_);
        });
    } catch (...) {
        ::unlink(name.c_str());
        throw;
    }
    prepared_ = std::move(name);
    unsettled_ = file.release();
}

void CopyLogFile::prepare(const data::History& history, const std::vector<RecordCopy>& copies,
                          std::int64_t now, const CopiedBefore* matched) {
    if (committed_) {
        throw std::logic_error("a copy log file copies once");
    }
    history_ = &history;
    copies_ = copies;
    now_ = now;
    writePrepared(log_, matched);
}

void CopyLogFile::settle() {
    if (unsettled_ < 0) {
        return;
    }
    const int file = std::exchange(unsettled_, -1);
    if (::fsync(file) != 0) {
        const int error = errno;
        ::close(file);
        removePrepared();
        failUnwritable(path_, error);
    }
    if (::close(file) != 0) {
        const int error = errno;
        removePrepared();
        failUnwritable(path_, error);
    }
}

void CopyLogFile::commit() {
    if (prepared_.empty() || history_ == nullptr) {
        return;
    }
    settle();
    const FolderLock lock(path_);
    // Another program may have written the log since it was read (each writes a new file and
    // renames it into place, and an editor changes its times, so the file's status tells):
    // what it added stays.
    if (versionNow(path_) != read_) {
        auto current = readLog(path_);
        writePrepared(current ? current->log : CopyLog{}, nullptr);
        settle();
    }
    if (::rename(prepared_.c_str(), path_.c_str()) != 0) {
        const int error = errno;
        removePrepared();
        failUnwritable(path_, error);
    }
    prepared_.clear();
    committed_ = true;
}

}  // namespace velto::brevane::brevaner::review
