#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "exporter/data/HistoryKind.h"

namespace velto::brevane::brevaner::parsers {

// What the library fails with when it cannot convert a file: each failure is an ImportError
// and also the standard exception it has always been (Failure below), so that a caller catching
// std::logic_error or std::runtime_error catches it still, and one catching ImportError knows
// every other exception for a fault of the program.
class ImportError {
public:
    // What is wrong, as the sentence that names the file for the user says it.
    enum class Problem {
        missingFile,       // there is no such file
        unreadable,        // it cannot be read (a folder, say)
        empty,             // it holds nothing to read
        notAHistory,       // it is no DKP or loot history (nor XML at all)
        notANamesFile,     // it cannot be read as a names translation
        notNames,          // it is plainly no names translation: a picture, a history
        semicolons,        // a names translation whose fields are separated by ';', not ','
        record,            // one record of it cannot be converted
        unescapedText,     // a '<' in a text that the add-on did not escape (see `where`)
        notACopyLog,       // it is no copy log: a names file, a picture
        newerCopyLog,      // a copy log of a newer format than this program reads
        damaged,           // a copy log with a line that is no record of one (see `where`)
        unwritable,        // it cannot be written (its folder is gone, the disk is full)
        severalHistories,  // histories pasted one after another into one file (see `where`)
        standingsTable,    // the add-on's table of standings, chosen for its history
        textAfterEnd,      // text after the end of a history: a paste slip (see `where`)
        cutShort,          // a history that ends before its end tag: not copied whole
    };

    // Where a text the add-on left unescaped stands, or the line of a damaged copy log; for
    // several histories in one file, the lines they begin on and the kind they all are of
    // ("DKP", "loot", or "" for both); for text after the end, its line and its start; for a
    // history cut short, the line it ends on.
    struct Place {
        std::uint32_t line = 0;
        std::string element;
        std::vector<std::uint32_t> lines = {};
    };

    // Whether the file as a whole or one record of it is wrong.
    enum class Scope { file, record };

    virtual ~ImportError() = default;
    virtual const char* what() const noexcept = 0;
    Problem problem() const { return problem_; }
    Scope scope() const { return problem_ == Problem::record ? Scope::record : Scope::file; }
    const Place& where() const { return where_; }
    // The reading of the text as text (`Choice::repairText`) would read the file.
    bool mendedByRepair() const {
        return problem_ == Problem::unescapedText || problem_ == Problem::textAfterEnd;
    }

    // The kind of history being read when a record of it failed; none when the file failed
    // before its kind was known.
    std::optional<data::HistoryKind> historyKind() const { return historyKind_; }
    void setHistoryKind(data::HistoryKind kind) { historyKind_ = kind; }

protected:
    ImportError(Problem problem, Place where) : problem_(problem), where_(std::move(where)) {}
    ImportError(const ImportError&) = default;
    ImportError& operator=(const ImportError&) = default;

private:
    Problem problem_;
    Place where_;
    std::optional<data::HistoryKind> historyKind_;
};

template <typename Standard>
class Failure final : public Standard, public ImportError {
public:
    Failure(Problem problem, const std::string& message, Place where = {})
        : Standard(message), ImportError(problem, std::move(where)) {}

    const char* what() const noexcept override { return Standard::what(); }
};

}  // namespace velto::brevane::brevaner::parsers
