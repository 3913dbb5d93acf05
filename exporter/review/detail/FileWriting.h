#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace velto::brevane::brevaner::review {

// A file descriptor, closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&&) = delete;
    ~Descriptor();
    int get() const { return fd_; }
    // Hands the descriptor over, to be closed by whoever takes it.
    int release() { return std::exchange(fd_, -1); }
    // Closes it now, for the error the closing may give.
    int close();

private:
    int fd_;
};

// Throws the library's failure to write `what` ("the copy log") at `path`, for the error.
[[noreturn]] void failUnwritable(std::string_view what, const std::string& path, int error);

// The folder a path is in.
std::string folderOf(const std::string& path);

// Writes the whole text to the open file, or throws as failUnwritable does.
void writeAll(int file, std::string_view text, std::string_view what, const std::string& path);

// Puts a file holding exactly `text` at `path`: written beside it and renamed into place once
// it is on the disk, so that the file there is the old one or the new one, never half.
void replaceFile(const std::string& path, std::string_view text, std::string_view what);

}  // namespace velto::brevane::brevaner::review
