#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <thread>
#include <utility>
#include <vector>

#include "exporter/data/Choices.h"
#include "exporter/data/History.h"
#include "exporter/models/DataModels.h"
#include "exporter/parsers/FieldReading.h"
#include "exporter/parsers/NoteTaker.h"
#include "exporter/parsers/Reading.h"

namespace tinyxml2 {
class XMLNode;
}

namespace velto::brevane::brevaner::parsers {

// The records of a walk: from the first node on, every node named as the records are, up to the
// first node that is not one (whatever follows it); and that node, or null at the end.
struct RecordNodes {
    std::vector<const tinyxml2::XMLNode*> records;
    const tinyxml2::XMLNode* end = nullptr;
};

RecordNodes recordNodes(const tinyxml2::XMLNode* first, const char* recordName);

// The runs that read the records one after the other, in their order, joined into `history`,
// which holds the notes of all of them: the entries and what the notes point at, as one reading
// of all the records gives them. Each run is let go once it is joined.
void joinRuns(data::History& history, std::vector<data::History> runs);

// Below this many records a history is read on one thread: starting another costs more than
// it saves.
inline constexpr std::size_t recordsWorthAThread = 4000;

// Reads the records of a history from `first` on, each with a reader that `makeReader` makes:
// reader(node, entries, notes) reads one record into the entries, noting what it finds. With
// more than one thread for a large history, each thread reads one run of the records with a
// reader of its own into a history of its own, and the runs are joined. The tree is only read:
// each thread decodes the texts of its own records alone. A failure is the one the first
// failing record gives, as when the records are read one after the other.
template <typename MakeReader>
data::History readRecords(const tinyxml2::XMLNode* first, const char* recordName,
                          data::HistoryKind kind, const models::DataModels& models,
                          const data::Choices& choices, const Reading& reading,
                          MakeReader&& makeReader) {
    const RecordNodes walk = recordNodes(first, recordName);
    const std::size_t count = walk.records.size();
    const std::size_t runs = reading.threads > 1 && count >= recordsWorthAThread
                                 ? std::min<std::size_t>(reading.threads, 8)
                                 : 1;

    // Every run notes its records in its own part of the history's notes.
    data::History history;
    history.kind = kind;
    history.notes.resize(count);
    if (reading.noteIdentities) {
        history.identities.resize(count);
    }
    auto* identities = reading.noteIdentities ? &history.identities : nullptr;
    std::vector<data::History> read(runs);
    std::vector<std::exception_ptr> failures(runs);
    const auto readRun = [&](std::size_t run) {
        try {
            const std::size_t begin = count * run / runs;
            const std::size_t end = count * (run + 1) / runs;
            NoteTaker notes(models, choices, read[run], history.notes, begin, identities);
            auto reader = makeReader();
            for (std::size_t i = begin; i < end; ++i) {
                reader(*walk.records[i], read[run].entries, notes);
            }
        } catch (...) {
            failures[run] = std::current_exception();
        }
    };
    std::vector<std::thread> others;
    for (std::size_t run = 1; run < runs; ++run) {
        others.emplace_back(readRun, run);
    }
    readRun(0);
    for (auto& thread : others) {
        thread.join();
    }
    for (const auto& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }

    joinRuns(history, std::move(read));
    NoteTaker(models, choices, history, history.notes, count).endWalk(walk.end, recordName);
    return history;
}

}  // namespace velto::brevane::brevaner::parsers
