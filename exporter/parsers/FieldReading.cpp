/*
 * Reads the texts and numbers of XML history records. RecordElements finds a record's named child
 * elements in one pass over its children, and its text and optionalText hand their text back as
 * views into the document. The number readers share one decimal scanner that skips C-locale
 * whitespace, takes one sign and gathers the digits while flagging 64-bit overflow. Each typed
 * reader then checks its own range and throws a Failure marked as a record problem, whose message
 * quotes the text and names the field, its element and the record's line. readInt64Bits scans the
 * same way but gives an empty optional instead of throwing.
 */
#include "exporter/parsers/FieldReading.h"

#include <fmt/format.h>
#include <tinyxml2.h>

#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>

#include "exporter/data/CLocale.h"
#include "exporter/parsers/ImportError.h"

namespace velto::brevane::brevaner::parsers {

namespace {

using data::isCWhitespace;

// The sign and digits of a text's leading number; every caller checks overflow before it reads
// magnitude.
struct DecimalPrefix {
    bool negative = false;
    std::uint64_t magnitude = 0;
    bool overflow = false;  // the digits do not fit in 64 bits
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "DKP value '40000' in 'dkp' on line 12 is out of range.": the number, the element that holds
// it and its record's line, so that one bad value among thousands can be found.
std::string numberMessage(std::string_view text, const NumberField& field,
                          std::string_view problem) {
    return fmt::format("{} '{}' in '{}' on line {} {}.", field.what, text, field.element,
                       field.record.GetLineNum(), problem);
}

[[noreturn]] void failNotANumber(std::string_view text, const NumberField& field) {
    throw Failure<std::invalid_argument>(ImportError::Problem::record,
                                         numberMessage(text, field, "is not a number"));
}

[[noreturn]] void failOutOfRange(std::string_view text, const NumberField& field) {
    throw Failure<std::out_of_range>(ImportError::Problem::record,
                                     numberMessage(text, field, "is out of range"));
}

// None when the text holds no number at all.
std::optional<DecimalPrefix> tryDecimalPrefix(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isCWhitespace(text[i])) {
        ++i;
    }
    DecimalPrefix prefix;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        prefix.negative = text[i] == '-';
        ++i;
    }
    // A text such as "", "+", "  -" or "x1" has no digit here and gives none; "12abc" gives 12,
    // since the digits end at the first other character.
    if (i == text.size() || !isDigit(text[i])) {
        return std::nullopt;
    }
    constexpr auto max = std::numeric_limits<std::uint64_t>::max();
    for (; i < text.size() && isDigit(text[i]); ++i) {
        const auto digit = static_cast<std::uint64_t>(text[i] - '0');
        // magnitude * 10 + digit exceeds the largest value exactly when magnitude > (max - digit)
        // / 10 in integer division. With magnitude 1844674407370955161, digit 5 still fits (the
        // bound is 1844674407370955161), but digit 6 lowers the bound to 1844674407370955160 and
        // overflows.
        if (prefix.magnitude > (max - digit) / 10) {
            prefix.overflow = true;
        } else {
            prefix.magnitude = prefix.magnitude * 10 + digit;
        }
    }
    return prefix;
}

DecimalPrefix readDecimalPrefix(std::string_view text, const NumberField& field) {
    const auto prefix = tryDecimalPrefix(text);
    if (!prefix) {
        failNotANumber(text, field);
    }
    return *prefix;
}

// The value as an unsigned 64-bit conversion gives it: a minus sign negates modulo 2^64.
std::uint64_t bitsOfUnsigned64(const DecimalPrefix& prefix) {
    // "-5" gives 0 - 5, which wraps to 18446744073709551611, the bits of -5 as a signed 64-bit
    // number; "-0" gives 0.
    return prefix.negative ? std::uint64_t{0} - prefix.magnitude : prefix.magnitude;
}

std::uint64_t toUnsigned64(std::string_view text, const NumberField& field) {
    const auto prefix = readDecimalPrefix(text, field);
    if (prefix.overflow) {
        failOutOfRange(text, field);
    }
    return bitsOfUnsigned64(prefix);
}

}  // namespace

// A node without a value never matches.
bool hasValue(const tinyxml2::XMLNode& node, const char* value) {
    const char* own = node.Value();
    return own != nullptr && std::strcmp(own, value) == 0;
}

// Both a null element and an element without text give an empty view, never one built from a null
// pointer.
std::string_view textOf(const tinyxml2::XMLElement* element) {
    const char* text = element != nullptr ? element->GetText() : nullptr;
    return text != nullptr ? std::string_view(text) : std::string_view();
}

namespace {

[[noreturn]] void failMissing(const tinyxml2::XMLNode& record, const char* name) {
    throw Failure<std::runtime_error>(ImportError::Problem::record,
                                      fmt::format("Missing element '{}' in '{}' on line {}.", name,
                                                  record.Value(), record.GetLineNum()));
}

}  // namespace

RecordElements::RecordElements(const tinyxml2::XMLNode& record,
                               std::initializer_list<const char*> names,
                               std::initializer_list<const char*> more)
    : record_(record) {
    // The two lists are stored one after the other, so that the index of a name in names_ is also
    // its index in found_.
    for (const auto& list : {names, more}) {
        for (const char* name : list) {
            names_[count_++] = name;
        }
    }
    std::size_t left = count_;
    // The walk stops as soon as every name has an element, instead of visiting the remaining
    // children.
    for (const tinyxml2::XMLElement* child = record.FirstChildElement();
         child != nullptr && left > 0; child = child->NextSiblingElement()) {
        const char* own = child->Name();
        for (std::size_t i = 0; i < count_; ++i) {
            // A slot is filled only while it is empty, so a later child of the same name never
            // replaces the first one.
            if (found_[i] == nullptr && std::strcmp(own, names_[i]) == 0) {
                found_[i] = child;
                --left;
                break;
            }
        }
    }
}

const tinyxml2::XMLElement* RecordElements::element(const char* name) const {
    for (std::size_t i = 0; i < count_; ++i) {
        // This compares pointers, not text, so the name must be the same constant that was given
        // to the constructor; equal text stored at another address is not found.
        if (names_[i] == name) {
            return found_[i];
        }
    }
    return nullptr;  // never: a reader asks only for the names it gave
}

std::string_view RecordElements::text(const char* name) const {
    const tinyxml2::XMLElement* child = element(name);
    if (child == nullptr) {
        // Only text fails on a missing element; optionalText gives the empty text for one.
        failMissing(record_, name);
    }
    return textOf(child);
}

std::string_view RecordElements::optionalText(const char* name) const {
    return textOf(element(name));
}

bool hasLineBreak(std::string_view text) {
    // Two scans for one byte each: far faster than a scan for either. An empty view may have
    // no data at all, which memchr must not be given.
    if (text.empty()) {
        return false;
    }
    return std::memchr(text.data(), '\n', text.size()) != nullptr ||
           std::memchr(text.data(), '\r', text.size()) != nullptr;
}

void checkNoLineBreak(std::string_view text, const tinyxml2::XMLNode& record, const char* element) {
    if (hasLineBreak(text)) {
        throw Failure<std::runtime_error>(
            ImportError::Problem::record,
            fmt::format("Line break in element '{}' in '{}' on line {}.", element, record.Value(),
                        record.GetLineNum()));
    }
}

std::int16_t toInt16Field(std::string_view text, const NumberField& field) {
    const auto prefix = readDecimalPrefix(text, field);
    constexpr std::uint64_t largestNegative = 32768;
    constexpr std::uint64_t largestPositive = 32767;
    // The int16 range is -32768 to 32767, so the allowed magnitude depends on the sign: "-32768"
    // passes, and "32768" is out of range.
    if (prefix.overflow ||
        prefix.magnitude > (prefix.negative ? largestNegative : largestPositive)) {
        failOutOfRange(text, field);
    }
    // The value is negated in 32 bits, so that -32768 is formed without overflowing before it is
    // narrowed.
    const auto magnitude = static_cast<std::int32_t>(prefix.magnitude);
    return static_cast<std::int16_t>(prefix.negative ? -magnitude : magnitude);
}

std::uint32_t toUint32Field(std::string_view text, const NumberField& field) {
    const std::uint64_t value = toUnsigned64(text, field);
    // A minus sign wraps the value in toUnsigned64, so "-1" becomes 18446744073709551615 and is
    // reported out of range here; only "-0" passes.
    if (value > std::numeric_limits<std::uint32_t>::max()) {
        failOutOfRange(text, field);
    }
    return static_cast<std::uint32_t>(value);
}

std::int64_t toInt64BitsField(std::string_view text, const NumberField& field) {
    // "18446744073709551615" keeps its bits and gives -1.
    return static_cast<std::int64_t>(toUnsigned64(text, field));
}

std::optional<std::int64_t> readInt64Bits(std::string_view text) {
    const auto prefix = tryDecimalPrefix(text);
    if (!prefix || prefix->overflow) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(bitsOfUnsigned64(*prefix));
}

}  // namespace velto::brevane::brevaner::parsers
