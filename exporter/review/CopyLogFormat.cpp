// The copy log's format: its text, written and read.
#include <fmt/format.h>

#include <cstring>
#include <iterator>
#include <stdexcept>

#include "exporter/parsers/FieldReading.h"
#include "exporter/parsers/ImportError.h"
#include "exporter/review/CopyLog.h"
#include "exporter/review/detail/LogText.h"

namespace velto::brevane::brevaner::review {

namespace {

using parsers::Failure;
using parsers::ImportError;

constexpr std::string_view copyLogName = "quilmere copy log ";
constexpr std::size_t fieldsOfARecord = 6;
// The most bytes a version of the format takes after its name, in a heading read whole.
constexpr std::size_t longestVersion = 64;

// The bytes a field escapes (the field separator, line breaks, NUL, and the escape itself), and
// the letter each is written as after a backslash.
constexpr std::string_view escapedBytes{"\\\t\n\r\0", 5};
constexpr std::string_view escapeLetters = "\\tnr0";

constexpr bool escapedByte(char c) {
    return escapedBytes.find(c) != std::string_view::npos;
}

// Whether none of the eight bytes of a word is one a field escapes: none below 0x20 (the test
// of a byte's top bit after subtracting leaves bytes of 0x80 and over alone) and none a
// backslash.
constexpr bool plainWord(std::uint64_t word) {
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t tops = 0x8080808080808080ull;
    const std::uint64_t slashes = word ^ (ones * '\\');
    return (((word - ones * 0x20) & ~word) | ((slashes - ones) & ~slashes)) & tops ? false : true;
}

// The length of the field's first run of bytes that need no escape, eight at a time: the
// player lists that make most of a log are long and plain.
std::size_t plainPrefix(std::string_view field) {
    std::size_t at = 0;
    for (; at + 8 <= field.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, field.data() + at, sizeof word);
        if (!plainWord(word)) {
            break;
        }
    }
    while (at < field.size() && !escapedByte(field[at])) {
        ++at;
    }
    return at;
}

void appendEscaped(std::string& out, std::string_view field) {
    while (true) {
        const std::size_t plain = plainPrefix(field);
        out.append(field.data(), plain);
        if (plain == field.size()) {
            return;
        }
        out += '\\';
        out += escapeLetters[escapedBytes.find(field[plain])];
        field.remove_prefix(plain + 1);
    }
}

// The field as it was before it was escaped, in `text`; false for an escape that is none of
// ours.
bool unescapeInto(std::string& text, std::string_view field) {
    const void* slash = std::memchr(field.data(), '\\', field.size());
    if (slash == nullptr) {
        text.assign(field);
        return true;
    }
    text.clear();
    text.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            text += field[i];
            continue;
        }
        if (++i == field.size()) {
            return false;
        }
        const std::size_t escape = escapeLetters.find(field[i]);
        if (escape == std::string_view::npos) {
            return false;
        }
        text += escapedBytes[escape];
    }
    return true;
}

const char* kindName(data::HistoryKind kind) {
    return kind == data::HistoryKind::loot ? "loot" : "dkp";
}

[[noreturn]] void failDamaged(std::string_view name, std::uint32_t line) {
    throw Failure<std::runtime_error>(
        ImportError::Problem::damaged,
        fmt::format("Damaged copy log '{}': line {} is no record of one.", name, line), {line, ""});
}

// A line of the log, without its line break, as the record it holds.
std::optional<CopiedRecord> recordOf(std::string_view line) {
    std::array<std::string_view, fieldsOfARecord> fields;
    for (std::size_t field = 0;; ++field) {
        if (field == fieldsOfARecord) {
            return std::nullopt;
        }
        const std::size_t tab = line.find('\t');
        fields[field] = line.substr(0, tab);
        if (tab == std::string_view::npos) {
            if (field + 1 != fieldsOfARecord) {
                return std::nullopt;
            }
            break;
        }
        line.remove_prefix(tab + 1);
    }
    if ((fields[0] != "dkp" && fields[0] != "loot") || fields[1].empty()) {
        return std::nullopt;
    }
    CopiedRecord record;
    record.kind = fields[0] == "loot" ? data::HistoryKind::loot : data::HistoryKind::dkp;
    data::RecordIdentity& identity = record.identity;
    if (!unescapeInto(identity.time, fields[1]) || !unescapeInto(identity.first, fields[2]) ||
        !unescapeInto(identity.second, fields[3]) || !unescapeInto(identity.values, fields[4])) {
        return std::nullopt;
    }
    if (!fields[5].empty()) {
        const auto copied = parsers::readInt64Bits(fields[5]);
        if (!copied || fields[5].find_first_not_of("0123456789") != std::string_view::npos) {
            return std::nullopt;
        }
        record.copiedAt = copied;
    }
    return record;
}

}  // namespace

LogText::LogText(const CopyLog& log) {
    std::size_t guess = copyLogHeading.size() + 1;
    for (const auto& record : log.records) {
        constexpr std::size_t kindTabsTimeBreak = 24;
        const data::RecordIdentity& identity = record.identity;
        guess += identity.time.size() + identity.first.size() + identity.second.size() +
                 identity.values.size() + kindTabsTimeBreak;
    }
    text_.reserve(guess);
    text_.append(copyLogHeading).append(1, '\n');
}

LogText::LogText(const CopyLogPut& put) : put_(&put) {
    text_.reserve(pieceSize + pieceSize / 4);
    text_.append(copyLogHeading).append(1, '\n');
}

void LogText::add(data::HistoryKind kind, const data::RecordIdentity& identity,
                  std::string_view values, std::optional<std::int64_t> copiedAt) {
    text_ += kindName(kind);
    for (const std::string_view field :
         {std::string_view(identity.time), std::string_view(identity.first),
          std::string_view(identity.second), values}) {
        text_ += '\t';
        appendEscaped(text_, field);
    }
    text_ += '\t';
    if (copiedAt) {
        fmt::format_to(std::back_inserter(text_), "{}", *copiedAt);
    }
    text_ += '\n';
    if (put_ != nullptr && text_.size() >= pieceSize) {
        (*put_)(text_);
        text_.clear();
    }
}

std::string LogText::finish() {
    if (put_ != nullptr) {
        (*put_)(text_);
        text_.clear();
    }
    return std::move(text_);
}

std::string copyLogText(const CopyLog& log) {
    LogText text(log);
    for (const auto& record : log.records) {
        text.add(record.kind, record.identity, record.identity.values, record.copiedAt);
    }
    return text.finish();
}

CopyLogReader::CopyLogReader(std::string_view name) : name_(name) {}

void CopyLogReader::read(std::string_view piece) {
    any_ = any_ || !piece.empty();
    while (!piece.empty()) {
        const std::size_t end = piece.find('\n');
        if (end == std::string_view::npos) {
            rest_.append(piece);
            // A first line longer than any heading of ours is no copy log: the rest of such a
            // file is not read.
            if (lines_ == 0 && rest_.size() > copyLogName.size() + longestVersion &&
                rest_.compare(0, copyLogName.size(), copyLogName) != 0) {
                readHeading(rest_);
            }
            return;
        }
        if (rest_.empty()) {
            readLine(piece.substr(0, end));
        } else {
            rest_.append(piece.substr(0, end));
            readLine(rest_);
            rest_.clear();
        }
        piece.remove_prefix(end + 1);
    }
}

CopyLog CopyLogReader::finish() {
    if (!any_) {
        throw Failure<std::logic_error>(ImportError::Problem::empty,
                                        fmt::format("Copy log '{}' is empty.", name_));
    }
    if (!rest_.empty() || lines_ == 0) {
        if (lines_ == 0) {
            readHeading(rest_);
        }
        failDamaged(name_, lines_ + 1);  // cut short inside its last line
    }
    return std::move(log_);
}

void CopyLogReader::readHeading(std::string_view heading) const {
    if (heading == copyLogHeading) {
        return;
    }
    if (heading.substr(0, copyLogName.size()) == copyLogName) {
        throw Failure<std::logic_error>(
            ImportError::Problem::newerCopyLog,
            fmt::format("Copy log '{}' is of format '{}', which this program does not read.", name_,
                        heading));
    }
    throw Failure<std::logic_error>(
        ImportError::Problem::notACopyLog,
        fmt::format("No copy log in '{}': its first line is not '{}'.", name_, copyLogHeading));
}

void CopyLogReader::readLine(std::string_view line) {
    if (++lines_ == 1) {
        readHeading(line);
        return;
    }
    auto record = recordOf(line);
    if (!record) {
        failDamaged(name_, lines_);
    }
    log_.records.push_back(std::move(*record));
}

CopyLog readCopyLog(std::string_view text, std::string_view name) {
    CopyLogReader reader(name);
    reader.read(text);
    return reader.finish();
}

}  // namespace velto::brevane::brevaner::review
