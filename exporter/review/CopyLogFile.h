#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exporter/data/History.h"
#include "exporter/review/CopyLog.h"
#include "exporter/review/detail/IdentityIndex.h"

namespace velto::brevane::brevaner::review {

// A copy log kept in a file of the officer's. It is read strictly and never written over when
// it is not one; it is written whole to a temporary file beside it and renamed into place, so
// that a crash leaves the old log or the new one, never half of one; and two programs writing
// it at once lose no record, as each merges what it adds with what the file holds then, under
// a lock on its folder.
// What a file's status tells of one version of it: a program that writes the log puts a new file
// in its place, and an editor changes its times.
struct FileVersion {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedSeconds = 0;
    std::int64_t changedNanoseconds = 0;

    bool operator==(const FileVersion&) const = default;
};

class CopyLogFile {
public:
    // Reads the log; a file that does not exist yet is an empty log. Throws ImportError for a
    // file that is no copy log, or cannot be read.
    explicit CopyLogFile(std::string path);
    CopyLogFile(const CopyLogFile&) = delete;
    CopyLogFile& operator=(const CopyLogFile&) = delete;
    ~CopyLogFile();

    // The log as it was read.
    const CopyLog& log() const { return log_; }

    // The history matched against the log (see matchCopied), by an index made as it was read.
    CopiedBefore match(const data::History& history) const;

    // Writes the log with the history's records copied at `now` (see withCopied; `matched`, when
    // given, is the history matched against log()) to the temporary file, before anything is
    // copied: throws ImportError (unwritable) when the log cannot be written there, and the
    // log stays as it was.
    void prepare(const data::History& history, const std::vector<RecordCopy>& copies,
                 std::int64_t now, const CopiedBefore* matched = nullptr);

    // Waits until the prepared log is on the disk, which may take a while: a caller may have
    // another thread do it, while it writes what it copies. Throws ImportError (unwritable)
    // when it cannot be.
    void settle();

    // Puts the prepared log in place (settled first), merged with whatever was written to the
    // file since it was read. Throws ImportError when it cannot; the file is then as it was.
    // A file object copies once: it prepares nothing after it has committed.
    void commit();

private:
    void removePrepared();
    void writePrepared(const CopyLog& log, const CopiedBefore* matched);

    std::string path_;
    CopyLog log_;
    std::unique_ptr<IdentityIndex> index_;
    std::optional<FileVersion> read_;  // the version read, to know whether it changed since
    int held_ = -1;                    // the file read, open while this lives
    std::string prepared_;
    int unsettled_ = -1;  // the prepared file, open until it is on the disk
    const data::History* history_ = nullptr;
    std::vector<RecordCopy> copies_;
    std::int64_t now_ = 0;
    bool committed_ = false;
};

}  // namespace velto::brevane::brevaner::review
