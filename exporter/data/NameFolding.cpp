#include "exporter/data/NameFolding.h"

#include <array>

namespace velto::brevane::brevaner::data {

namespace {

constexpr char32_t firstFolded = 0xC0;

// What each code point from U+00C0 to U+017F folds to, in UTF-8.
constexpr std::array<const char*, 0x180 - firstFolded> folds = {
    "a", "a", "a", "a", "a", "a", "æ", "c",  // ÀÁÂÃÄÅÆÇ
    "e", "e", "e", "e", "i", "i", "i", "i",  // ÈÉÊËÌÍÎÏ
    "ð", "n", "o", "o", "o", "o", "o", "×",  // ÐÑÒÓÔÕÖ×
    "o", "u", "u", "u", "u", "y", "þ", "ß",  // ØÙÚÛÜÝÞß
    "a", "a", "a", "a", "a", "a", "æ", "c",  // àáâãäåæç
    "e", "e", "e", "e", "i", "i", "i", "i",  // èéêëìíîï
    "ð", "n", "o", "o", "o", "o", "o", "÷",  // ðñòóôõö÷
    "o", "u", "u", "u", "u", "y", "þ", "y",  // øùúûüýþÿ
    "a", "a", "a", "a", "a", "a", "c", "c",  // ĀāĂăĄąĆć
    "c", "c", "c", "c", "c", "c", "d", "d",  // ĈĉĊċČčĎď
    "d", "d", "e", "e", "e", "e", "e", "e",  // ĐđĒēĔĕĖė
    "e", "e", "e", "e", "g", "g", "g", "g",  // ĘęĚěĜĝĞğ
    "g", "g", "g", "g", "h", "h", "h", "h",  // ĠġĢģĤĥĦħ
    "i", "i", "i", "i", "i", "i", "i", "i",  // ĨĩĪīĬĭĮį
    "i", "i", "ĳ", "ĳ", "j", "j", "k", "k",  // İıĲĳĴĵĶķ
    "ĸ", "l", "l", "l", "l", "l", "l", "l",  // ĸĹĺĻļĽľĿ
    "l", "l", "l", "n", "n", "n", "n", "n",  // ŀŁłŃńŅņŇ
    "n", "ŉ", "ŋ", "ŋ", "o", "o", "o", "o",  // ňŉŊŋŌōŎŏ
    "o", "o", "œ", "œ", "r", "r", "r", "r",  // ŐőŒœŔŕŖŗ
    "r", "r", "s", "s", "s", "s", "s", "s",  // ŘřŚśŜŝŞş
    "s", "s", "t", "t", "t", "t", "t", "t",  // ŠšŢţŤťŦŧ
    "u", "u", "u", "u", "u", "u", "u", "u",  // ŨũŪūŬŭŮů
    "u", "u", "u", "u", "w", "w", "y", "y",  // ŰűŲųŴŵŶŷ
    "y", "z", "z", "z", "z", "z", "z", "ſ",  // ŸŹźŻżŽžſ
};

}  // namespace

std::string foldedName(std::string_view name) {
    std::string folded;
    folded.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        if (byte >= 'A' && byte <= 'Z') {
            folded += static_cast<char>(byte - 'A' + 'a');
            continue;
        }
        // U+00C0 to U+017F are the two-byte sequences from C3 80 to C5 BF.
        if (byte >= 0xC3 && byte <= 0xC5 && i + 1 < name.size() &&
            (static_cast<unsigned char>(name[i + 1]) & 0xC0) == 0x80) {
            const char32_t point =
                ((byte & 0x1Fu) << 6) | (static_cast<unsigned char>(name[i + 1]) & 0x3Fu);
            folded += folds[point - firstFolded];
            ++i;
            continue;
        }
        folded += name[i];
    }
    return folded;
}

}  // namespace velto::brevane::brevaner::data
