/*
 * Words everything the faces say in sentences: counts and grouped numbers, why a file could not be
 * read, why the clipboard refused the lines, the names translation in use and the account of the
 * records in hand. The helpers build on each other. grouped feeds counted and listed,
 * joinedWithAnd joins the lists, and subject capitalises only pastedTextName and clipboardName so
 * they can open a sentence, while a file's own name keeps its case.
 */
#include "exporter/review/Sentences.h"

#include <fmt/format.h>

#include <algorithm>

#include "exporter/data/MessageParts.h"
#include "exporter/review/ChoiceTable.h"
#include "exporter/review/Times.h"

namespace velto::brevane::brevaner::review {

namespace {

using Problem = parsers::ImportError::Problem;

// The name as the sentence begins with it: the names that stand for a text, not a file, take a
// capital; a file's own name is left as it is.
std::string capitalised(std::string_view text) {
    std::string first(text);
    // Only an ASCII lowercase first byte is raised; a name that starts with a digit or a UTF-8
    // letter such as é is left as it is.
    if (!first.empty() && first.front() >= 'a' && first.front() <= 'z') {
        first.front() = static_cast<char>(first.front() - 'a' + 'A');
    }
    return first;
}

// "1, 296 and 590".
std::string listed(const std::vector<std::uint32_t>& numbers) {
    std::vector<std::string> items;
    for (const auto number : numbers) {
        items.push_back(grouped(number));
    }
    return joinedWithAnd(items);
}

std::string subject(std::string_view name) {
    return name == pastedTextName || name == clipboardName ? capitalised(name) : std::string(name);
}

}  // namespace

std::string counted(std::size_t count, const char* one, const char* many) {
    // Only a count of exactly 1 takes the singular, so 0 gives "0 records".
    return grouped(static_cast<std::int64_t>(count)) + " " + (count == 1 ? one : many);
}

std::string joinedWithAnd(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            // The last joiner is " and " and the others are commas, with no serial comma: {A, B,
            // C} gives "A, B and C". A single item stands alone, and no items give "".
            text += i + 1 == items.size() ? " and " : ", ";
        }
        text += items[i];
    }
    return text;
}

std::string asSentence(std::string_view text) {
    std::string sentence = capitalised(text);
    // A text that already ends in '.' gets no second one; an empty text becomes ".".
    if (sentence.empty() || sentence.back() != '.') {
        sentence += '.';
    }
    return sentence;
}

std::string grouped(std::int64_t number) {
    std::string digits = fmt::format("{}", number);
    // start skips a minus sign, so the sign is neither counted as a digit nor grouped.
    const std::size_t start = number < 0 ? 1 : 0;
    // For -1234, the size 5 less start 1 leaves 4 digits, so the number stays ungrouped; -12345
    // has 5 digits and goes on to be grouped.
    if (digits.size() - start < 5) {
        return digits;
    }
    // Commas go in from the right every three digits while more than three digits remain after
    // start. "1234567" takes one at 4 ("1234,567"), then one at 1 ("1,234,567"); "-12345" takes
    // one at 3 ("-12,345").
    for (std::size_t at = digits.size(); at > start + 3; at -= 3) {
        digits.insert(at - 3, 1, ',');
    }
    return digits;
}

std::string fileNameOf(std::string_view path) {
    // Only '/' counts as a separator: a path with no slash is returned whole, and one ending in
    // '/' gives "".
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string failureSentence(const parsers::ImportError& error, std::string_view name,
                            FileKind kind) {
    const std::string file = subject(name);
    switch (error.problem()) {
        case Problem::missingFile:
            return file + " does not exist.";
        case Problem::unreadable:
            return file + " cannot be read.";
        case Problem::empty:
            return kind == FileKind::names ? file + " holds no names." : file + " is empty.";
        case Problem::notAHistory:
            return file + " is not a DKP or loot history.";
        case Problem::notANamesFile:
            return file + " cannot be used as a names translation.";
        case Problem::notNames:
            return file + " is not a names translation.";
        case Problem::semicolons:
            return file + " separates its fields with ';': save it with commas.";
        case Problem::record:
            return file + " holds a record that cannot be converted.";
        case Problem::unescapedText:
            // This sentence puts `name` in mid-sentence as it is, not `file`, so no capital is
            // forced on it.
            return fmt::format(
                "The {} on line {} of {} holds a '<' that the add-on did not escape.",
                error.where().element, grouped(error.where().line), name);
        case Problem::notACopyLog:
            return file + " is not a copy log: it is left as it is.";
        case Problem::newerCopyLog:
            return file + " is the copy log of a newer Quilmere: it is left as it is.";
        case Problem::damaged:
            return fmt::format("{} is damaged on line {}: it is left as it is.", file,
                               grouped(error.where().line));
        case Problem::unwritable:
            return file + " cannot be written: " + error.where().element + ".";
        case Problem::severalHistories: {
            const auto& lines = error.where().lines;
            // When element is empty, both the word and its trailing space are dropped, so "holds 2
            // histories" gets no double space; the count itself is not grouped.
            const std::string kind = error.where().element;
            return fmt::format(
                "{} holds {} {}histories one after another, from lines {}: convert the newest "
                "export alone.",
                file, lines.size(), kind.empty() ? "" : kind + " ", listed(lines));
        }
        case Problem::standingsTable:
            return file +
                   " is the add-on's standings table, not a history: export the DKP "
                   "history or the loot history.";
        case Problem::textAfterEnd:
            return fmt::format("{} has text after the end of its history, on line {}: '{}'.", file,
                               grouped(error.where().line), error.where().element);
        case Problem::cutShort:
            return fmt::format(
                "{} ends before its history does, on line {}: the export was not copied whole.",
                file, grouped(error.where().line));
    }
    // A problem that no case names falls back on the plain could-not-be-converted sentence.
    return unconvertibleSentence(name);
}

std::string repairLabel(const parsers::ImportError& error) {
    if (!error.mendedByRepair()) {
        return "";
    }
    // Only a refusal that a repair mends gets a label; text after the end gets its own, and every
    // other such problem gets the repairText choice's label.
    return error.problem() == Problem::textAfterEnd
               ? historyAloneLabel
               : std::string(rowOf(data::Choice::repairText).label);
}

std::string unconvertibleSentence(std::string_view name) {
    return subject(name) + " could not be converted.";
}

std::string tooLargeSentence(std::string_view name) {
    return subject(name) + " is too large for the memory the page can have.";
}

std::string clipboardRefusalSentence(std::string_view lines) {
    constexpr char refused[] = "The command lines could not be put in the clipboard";
    // A result equal to the size means every byte is valid, which gives the bare first sentence.
    const std::size_t bad = data::firstInvalidUtf8(lines);
    if (bad == lines.size()) {
        return std::string(refused) + ".";
    }
    // lineStart is one past the last newline at or before the bad byte, or 0 when the byte is on
    // the first line.
    const std::size_t lineStart =
        lines.rfind('\n', bad) == std::string_view::npos ? 0 : lines.rfind('\n', bad) + 1;
    const std::size_t line =
        1 + static_cast<std::size_t>(std::count(lines.begin(), lines.begin() + lineStart, '\n'));
    // Brackets, commas and newlines bound the field that is quoted, so the sentence shows only the
    // name or text around the bad byte.
    constexpr std::string_view separators = "[],\n";
    const std::size_t before = lines.find_last_of(separators, bad);
    const std::size_t start =
        before == std::string_view::npos || before < lineStart ? lineStart : before + 1;
    // When no separator follows, find_first_of gives npos and min clamps the end to the size of
    // the text.
    const std::size_t end = std::min(lines.find_first_of(separators, bad), lines.size());
    std::string shown;
    // Each run of valid bytes is copied as it is; each invalid byte is replaced by U+FFFD and
    // skipped one byte at a time until the field is used up.
    for (std::string_view rest = lines.substr(start, end - start); !rest.empty();) {
        const std::size_t valid = data::firstInvalidUtf8(rest);
        shown.append(rest.substr(0, valid));
        if (valid < rest.size()) {
            shown.append("\xEF\xBF\xBD");
            rest.remove_prefix(valid + 1);
        } else {
            rest = {};
        }
    }
    return fmt::format(
        "{}: '{}' on command line {} is not UTF-8 (the history was not saved as "
        "UTF-8).",
        refused, shown, grouped(static_cast<std::int64_t>(line)));
}

std::string namesInUseSentence(std::string_view name, std::size_t names) {
    return fmt::format("Names translation in use: {}, {}.", name, counted(names, "name", "names"));
}

std::string historyInUseSentence(std::string_view name) {
    return fmt::format("History in use: {}.", name);
}

std::string nearMatchHint(std::string_view match) {
    return fmt::format("The names translation has {}.", match);
}

std::string earlierExportSentence(std::string_view name, std::size_t records) {
    return fmt::format("{}{}, {}.", alreadyPastedPrefix, name,
                       counted(records, "record", "records"));
}

std::string namesDoubtSentence(std::string_view name, std::string_view doubt) {
    return fmt::format("{} does not look like a names translation: {}.", name, doubt);
}

std::vector<std::string> namesFindings(const parsers::NamesImport& names) {
    std::vector<std::string> found;
    // All lines without an in-game name are listed before those without a Discord name, each group
    // in the order the import gives.
    for (const auto line : names.linesWithoutInGameName) {
        found.push_back(
            fmt::format("line {} of the names translation has no in-game name: not used", line));
    }
    for (const auto line : names.linesWithoutDiscordName) {
        found.push_back(
            fmt::format("line {} of the names translation has no Discord name: not used", line));
    }
    return found;
}

std::string checkSummary(const Review& review, const data::Since& since, std::string_view label) {
    std::string summary =
        since ? fmt::format("{} of {} from {}", grouped(static_cast<std::int64_t>(review.records)),
                            counted(review.recordsInFile, "record", "records"),
                            formatLocalTime(*since))
              : counted(review.records, "record", "records");
    summary += fmt::format(", {}, from {}.", counted(review.checks.lines, "line", "lines"), label);
    if (review.earliest) {
        // Equal bounds, as when only one kept record has a time, give a single date instead of a
        // range.
        summary += review.earliest == review.latest
                       ? fmt::format(" Dated {}.", formatLocalTime(*review.earliest))
                       : fmt::format(" Dated {} to {}.", formatLocalTime(*review.earliest),
                                     formatLocalTime(*review.latest));
    }
    return summary;
}

}  // namespace velto::brevane::brevaner::review
