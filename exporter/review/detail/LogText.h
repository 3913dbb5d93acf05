#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "exporter/data/History.h"
#include "exporter/data/HistoryKind.h"
#include "exporter/review/CopyLog.h"

namespace velto::brevane::brevaner::review {

// A copy log's text, a record at a time: kept whole, or handed on a piece at a time.
class LogText {
public:
    // The whole text, with room for the log's records.
    explicit LogText(const CopyLog& log);

    // Pieces of the text, each of about `pieceSize` bytes, to `put`.
    explicit LogText(const CopyLogPut& put);

    void add(data::HistoryKind kind, const data::RecordIdentity& identity, std::string_view values,
             std::optional<std::int64_t> copiedAt);

    // The text, or what is left of it to put.
    std::string finish();

private:
    // Large enough that handing a piece on costs nothing to speak of, small enough that a log
    // of any size is written in little memory.
    static constexpr std::size_t pieceSize = 1 << 20;

    const CopyLogPut* put_ = nullptr;
    std::string text_;
};

}  // namespace velto::brevane::brevaner::review
