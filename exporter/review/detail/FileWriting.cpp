/*
 * POSIX file writing for the review code. Descriptor closes a file when it goes, and
 * failUnwritable turns an errno into the library's unwritable failure. writeAll loops over partial
 * writes, and replaceFile writes a temporary file beside the target, flushes it and renames it
 * into place, removing it when any step throws.
 */
#include "exporter/review/detail/FileWriting.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "exporter/parsers/ImportError.h"

namespace velto::brevane::brevaner::review {

Descriptor::~Descriptor() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

// fd_ is -1 afterwards even when closing fails, so the destructor never closes it again.
int Descriptor::close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
}

void failUnwritable(std::string_view what, const std::string& path, int error) {
    throw parsers::Failure<std::runtime_error>(
        parsers::ImportError::Problem::unwritable,
        fmt::format("Could not write {} '{}': {}.", what, path, std::strerror(error)),
        {0, std::strerror(error)});
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    // "a/b.log" gives "a", "/b.log" gives "/", "b.log" gives ".".
    return slash == 0 ? "/" : path.substr(0, slash);
}

void writeAll(int file, std::string_view text, std::string_view what, const std::string& path) {
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t put = ::write(file, text.data() + written, text.size() - written);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        // A write of no bytes that reports no error is taken for a full disk.
        if (put <= 0) {
            failUnwritable(what, path, put < 0 ? errno : ENOSPC);
        }
        written += static_cast<std::size_t>(put);
    }
}

void replaceFile(const std::string& path, std::string_view text, std::string_view what) {
    // mkstemp fills in the X's in place, so name holds the path that rename and unlink use; beside
    // the target, the rename stays on one file system.
    std::string name = path + ".new-XXXXXX";
    Descriptor file(::mkstemp(name.data()));
    if (file.get() < 0) {
        failUnwritable(what, path, errno);
    }
    try {
        // A file the officer keeps: readable as the old one was, not only by its owner.
        struct stat old {};
        const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
        if (::fchmod(file.get(), mode) != 0) {
            failUnwritable(what, path, errno);
        }
        writeAll(file.get(), text, what, path);
        // Flushed and closed before the rename, so their errors surface while the old file is
        // still in place.
        if (::fsync(file.get()) != 0 || file.close() != 0) {
            failUnwritable(what, path, errno);
        }
        if (::rename(name.c_str(), path.c_str()) != 0) {
            failUnwritable(what, path, errno);
        }
    } catch (...) {
        ::unlink(name.c_str());
        throw;
    }
}

}  // namespace velto::brevane::brevaner::review
