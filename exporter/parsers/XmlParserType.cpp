#include "exporter/parsers/XmlParserType.h"

#include <cstdio>
#include <memory>
#include <string_view>

#include "exporter/data/CLocale.h"

namespace velto::brevane::brevaner::parsers {

namespace {

// The characters that may continue an element name, as the XML reader reads one.
bool isNameChar(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= '0' && c <= '9') || c == ':' || c == '_' || c == '-' || c == '.';
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The kind named by the root element at the start of the bytes that `next` gives one at a time
// (EOF once there are no more).
template <typename NextByte>
std::optional<XmlParserType> rootTypeOf(NextByte&& next) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    // Enough for "<", the longer root name and the character after it.
    constexpr std::size_t headSize = 13;

    std::string head;
    std::size_t read = 0;
    int c = 0;
    while (head.size() < headSize && (c = next()) != EOF) {
        ++read;
        if (head.empty() && data::isCWhitespace(static_cast<char>(c))) {
            continue;
        }
        head += static_cast<char>(c);
        // Only the very first bytes can be a byte order mark.
        if (read == byteOrderMark.size() && head == byteOrderMark) {
            head.clear();
        }
    }
    for (const auto type : {XmlParserType::dkpHistory, XmlParserType::lootHistory}) {
        std::string tag = "<";
        tag += velto::engine::core::toString(type);
        if (head.compare(0, tag.size(), tag) == 0 &&
            (head.size() == tag.size() || !isNameChar(head[tag.size()]))) {
            return type;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<XmlParserType> rootXmlParserType(const std::string& path) {
    // C streams, as the rest of the library reads files: a directory simply reads nothing.
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    return rootTypeOf([&file] { return file ? std::fgetc(file.get()) : EOF; });
}

std::optional<XmlParserType> rootXmlParserTypeOfText(std::string_view text) {
    std::size_t at = 0;
    return rootTypeOf(
        [&text, &at] { return at < text.size() ? static_cast<unsigned char>(text[at++]) : EOF; });
}

bool compareXmlParserType(const std::string& text, XmlParserType type) {
    return text == velto::engine::core::toString(type);
}

}  // namespace velto::brevane::brevaner::parsers

namespace velto::engine::core {

template <>
std::string toString<brevane::brevaner::parsers::XmlParserType>(
    const brevane::brevaner::parsers::XmlParserType& type) {
    using brevane::brevaner::parsers::XmlParserType;
    switch (type) {
        case XmlParserType::dkpHistory:
            return "dkphistory";
        case XmlParserType::lootHistory:
            return "loothistory";
    }
    return "unknown";
}

}  // namespace velto::engine::core
