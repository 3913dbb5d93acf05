#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace tinyxml2 {
class XMLElement;
class XMLNode;
}  // namespace tinyxml2

namespace velto::brevane::brevaner::parsers {

// True when the node's value (an element's name) is exactly `value`.
bool hasValue(const tinyxml2::XMLNode& node, const char* value);

// The element's text, valid as long as the document; the empty text for no element, or one
// without text.
std::string_view textOf(const tinyxml2::XMLElement* element);

// The child elements of a record that its reader uses, found in one walk over its children
// rather than one walk for each (of two of a name, the first counts). Names are given, and
// asked for, as the constants of XmlTags.h.
class RecordElements {
public:
    static constexpr std::size_t most = 12;

    RecordElements(const tinyxml2::XMLNode& record, std::initializer_list<const char*> names,
                   std::initializer_list<const char*> more = {});

    const tinyxml2::XMLNode& record() const { return record_; }

    // The element's text, valid as long as the document; an element without text gives the
    // empty text. A missing element fails with std::runtime_error naming it and the record's
    // line.
    std::string_view text(const char* name) const;

    // The same, but the empty text for a missing element.
    std::string_view optionalText(const char* name) const;

private:
    const tinyxml2::XMLElement* element(const char* name) const;

    const tinyxml2::XMLNode& record_;
    std::array<const char*, most> names_{};
    std::array<const tinyxml2::XMLElement*, most> found_{};
    std::size_t count_ = 0;
};

// True when the text holds a carriage return or a line feed.
bool hasLineBreak(std::string_view text);

// Fails with std::runtime_error naming the element and the record's line when the text that
// the element gives to a command line holds a line break: the command would end there and the
// rest would reach the chat bot as a command of its own.
void checkNoLineBreak(std::string_view text, const tinyxml2::XMLNode& record, const char* element);

// A number of a record: what it is ("DKP value"), the element that holds it and the record.
struct NumberField {
    std::string_view what;
    const char* element;
    const tinyxml2::XMLNode& record;
};

// Decimal conversions with the standard library's reading rules (leading C-locale whitespace,
// an optional sign, digits up to the first other character) and the field's own range. A text
// without digits fails with std::invalid_argument, a number outside the field's range with
// std::out_of_range; both messages quote the text and name the field, its element and the
// record's line.
std::int16_t toInt16Field(std::string_view text, const NumberField& field);
std::uint32_t toUint32Field(std::string_view text, const NumberField& field);

// Read as an unsigned 64-bit number whose bits are kept in a signed field: "-5" gives -5 and
// numbers above the signed range become negative. Only numbers beyond 64 bits fail.
std::int64_t toInt64BitsField(std::string_view text, const NumberField& field);

// The same reading without a failure: none where toInt64BitsField would fail.
std::optional<std::int64_t> readInt64Bits(std::string_view text);

}  // namespace velto::brevane::brevaner::parsers
