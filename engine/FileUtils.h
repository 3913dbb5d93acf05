#pragma once

#include <string>

namespace cocos2d {

// Reads whole files. Kept free of any toolkit so that the conversion library can use it on
// machines without a display.
class FileUtils {
public:
    static FileUtils* getInstance();

    // The file's bytes, unchanged. A file that cannot be read (missing, unreadable, a
    // directory) gives the empty string: callers have no other failure path.
    std::string getStringFromFile(const std::string& path) const;

    // Whether the path names a file (of any kind but a directory, through links), or a
    // directory.
    bool isFileExist(const std::string& path) const;
    bool isDirectoryExist(const std::string& path) const;
    // The file's size in bytes; -1 when there is no such file.
    long long getFileSize(const std::string& path) const;

private:
    FileUtils() = default;
};

}  // namespace cocos2d
