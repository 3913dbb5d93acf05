/*
 * Singleton file helpers built on C stdio and std::filesystem. Every failure is returned as a
 * value (an empty string, false or -1), never thrown.
 */
#include "engine/FileUtils.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace cocos2d {

namespace {

struct FileCloser {
    // unique_ptr calls this only for a file that was opened, so fclose never sees null.
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

std::string FileUtils::getStringFromFile(const std::string& path) const {
    // C streams rather than iostreams: a read error (a directory, say) must give the empty
    // text, and libstdc++'s file buffers throw on one.
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return {};
    }
    std::string content;
    char buffer[1 << 16];
    std::size_t read = 0;
    // Reads in 64 KiB chunks until fread gives 0, at the end of the file or on an error; ferror
    // tells which.
    while ((read = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        content.append(buffer, read);
    }
    if (std::ferror(file.get()) != 0) {
        return {};
    }
    return content;
}

bool FileUtils::isFileExist(const std::string& path) const {
    std::error_code error;
    // The error_code overloads do not throw; on failure the status is "not found", which gives
    // false.
    const auto status = std::filesystem::status(path, error);
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

long long FileUtils::getFileSize(const std::string& path) const {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // Directories and missing paths both give -1, because file_size fails on anything but a
    // regular file.
    return error ? -1 : static_cast<long long>(size);
}

}  // namespace cocos2d
