#include "engine/FileUtils.h"

#include <cstdio>
#include <memory>

namespace cocos2d {

namespace {

struct FileCloser {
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
    while ((read = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        content.append(buffer, read);
    }
    if (std::ferror(file.get()) != 0) {
        return {};
    }
    return content;
}

}  // namespace cocos2d
