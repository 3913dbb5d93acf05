/*
 * Gathers what the review shows of a selection: its checks, the file's record count, the records
 * kept, the span of their timestamps and the totals per name.
 */
#include "exporter/review/Review.h"

#include <algorithm>

namespace velto::brevane::brevaner::review {

Review reviewHistory(const Selection& selection) {
    Review review;
    review.checks = checkHistory(selection);
    const auto& notes = selection.history().notes;
    review.recordsInFile = notes.size();
    for (std::size_t record = 0; record < notes.size(); ++record) {
        if (!selection.keepsRecord(record)) {
            continue;
        }
        ++review.records;
        if (const auto& time = notes[record].timestamp) {
            // value_or(*time) lets the first timestamp found stand as both bounds, and later ones
            // only widen them; when no kept record has a time, both stay empty.
            review.earliest = std::min(review.earliest.value_or(*time), *time);
            review.latest = std::max(review.latest.value_or(*time), *time);
        }
    }
    review.totals = totalsPerName(selection);
    return review;
}

}  // namespace velto::brevane::brevaner::review
