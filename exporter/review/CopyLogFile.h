#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exporter/data/History.h"
#include "exporter/review/CopyLog.h"

namespace velto::brevane::brevaner::review {

// A copy log kept in a file of the officer's. It is read strictly and never written over when
// it is not one; it is written whole to a temporary file beside it and renamed into place, so
// that a crash leaves the old log or the new one, never half of one; and two programs writing
// it at once lose no record, as each merges what it adds with what the file holds then, under
// a lock on its folder.
class CopyLogFile {
public:
    // Reads the log; a file that does not exist yet is an empty log. Throws ImportError for a
    // file that is no copy log, or cannot be read.
    explicit CopyLogFile(std::string path);
    CopyLogFile(const CopyLogFile&) = delete;
    CopyLogFile& operator=(const CopyLogFile&) = delete;
    ~CopyLogFile();

    const CopyLog& log() const { return log_; }

    // Writes the log with the history's records copied at `now` (see withCopied) to the
    // temporary file, before anything is copied: throws ImportError (unwritable) when the
    // log cannot be written there, and the log stays as it was.
    void prepare(const data::History& history, const std::vector<RecordCopy>& copies,
                 std::int64_t now);

    // Puts the prepared log in place, merged with whatever was written to the file since it
    // was read. Throws ImportError when it cannot; the file is then as it was.
    void commit();

private:
    void removePrepared();

    std::string path_;
    CopyLog log_;
    std::string read_;  // the file's text when it was read, to know whether it changed
    std::string prepared_;
    const data::History* history_ = nullptr;
    std::vector<RecordCopy> copies_;
    std::int64_t now_ = 0;
};

}  // namespace velto::brevane::brevaner::review
