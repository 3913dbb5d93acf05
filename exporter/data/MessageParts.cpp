#include "exporter/data/MessageParts.h"

namespace velto::brevane::brevaner::data {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length in bytes of the well-formed sequence at the start of `text`, or 0.
std::size_t sequenceSize(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t size = 0;
    unsigned char low = 0x80;  // the allowed range of the second byte
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < size) {
        return 0;
    }
    const auto second = static_cast<unsigned char>(text[1]);
    if (second < low || second > high) {
        return 0;
    }
    for (std::size_t i = 2; i < size; ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[i]))) {
            return 0;
        }
    }
    return size;
}

// How many bytes the text begins with that are below 0x80: a character and a unit each, most of
// a command text, counted without reading them as sequences.
std::size_t asciiPrefix(std::string_view text) {
    std::size_t size = 0;
    while (size < text.size() && static_cast<unsigned char>(text[size]) < 0x80) {
        ++size;
    }
    return size;
}

}  // namespace

std::size_t utf16Length(std::string_view text) {
    std::size_t units = 0;
    while (!text.empty()) {
        const std::size_t ascii = asciiPrefix(text);
        units += ascii;
        text.remove_prefix(ascii);
        if (text.empty()) {
            break;
        }
        const std::size_t size = sequenceSize(text);
        // Four bytes are a character beyond the first plane: a surrogate pair.
        units += size == 4 ? 2 : 1;
        text.remove_prefix(size == 0 ? 1 : size);
    }
    return units;
}

std::size_t firstInvalidUtf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        at += asciiPrefix(text.substr(at));
        if (at == text.size()) {
            break;
        }
        const std::size_t size = sequenceSize(text.substr(at));
        if (size == 0) {
            return at;
        }
        at += size;
    }
    return at;
}

std::vector<MessagePart> splitIntoMessages(std::string_view text, std::size_t limit) {
    std::vector<MessagePart> parts;
    MessagePart current{0, 0, 0, false, 0, 0};
    std::size_t at = 0;
    std::size_t line = 0;
    while (at < text.size()) {
        const std::size_t feed = text.find('\n', at);
        const std::size_t end = feed == std::string_view::npos ? text.size() : feed + 1;
        const std::size_t length = utf16Length(text.substr(at, end - at));
        if (current.size > 0 && current.length + length > limit) {
            parts.push_back(current);
            current = {at, 0, 0, false, line, 0};
        }
        if (length > limit) {
            parts.push_back({at, end - at, length, true, line, 1});
            current = {end, 0, 0, false, line + 1, 0};
        } else {
            current.size += end - at;
            current.length += length;
            ++current.lines;
        }
        at = end;
        ++line;
    }
    if (current.size > 0) {
        parts.push_back(current);
    }
    return parts;
}

}  // namespace velto::brevane::brevaner::data
