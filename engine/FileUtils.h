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

private:
    FileUtils() = default;
};

}  // namespace cocos2d
