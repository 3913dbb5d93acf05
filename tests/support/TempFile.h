/*
 * Writes given bytes to a uniquely named file in the system temp folder, deleted when its owner is
 * destroyed. It also builds paths to fixture files and reads any file whole. Each name joins the
 * process id with a per-process counter, so test processes running at once pick different names.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace quilmere::test {

// A file with the given bytes, removed again when the object goes.
class TempFile {
public:
    explicit TempFile(std::string_view content, std::string_view suffix = ".txt") {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("quilmere-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) +
                 std::string(suffix));
        std::ofstream out(path_, std::ios::binary);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
    }
    // Copying is deleted so that two objects cannot remove the same file.
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }

    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// A fixture file shipped in tests/data.
inline std::string dataFile(std::string_view name) {
    return std::string(QUILMERE_TEST_DATA_DIR) + "/" + std::string(name);
}

inline std::string readFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace quilmere::test
