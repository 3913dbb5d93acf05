#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace velto::brevane::brevaner::models {

// An owning list of entries of one kind, built whole and never changed afterwards.
template <typename T>
class DataModel {
public:
    using Entries = std::vector<std::unique_ptr<T>>;
    using Predicate = std::function<bool(const std::unique_ptr<T>&)>;

    explicit DataModel(Entries entries) : entries_(std::move(entries)) {}
    DataModel(const DataModel&) = delete;
    DataModel& operator=(const DataModel&) = delete;

    ~DataModel() {
        // Last to first, the reverse of the order in which they were added.
        while (!entries_.empty()) {
            entries_.pop_back();
        }
    }

    const Entries& entries() const { return entries_; }

    // The first entry the predicate holds for, or an empty pointer when none does. The empty
    // pointer is shared and lives as long as the program, so the reference stays valid.
    const std::unique_ptr<T>& entry(const Predicate& predicate) const {
        for (const auto& stored : entries_) {
            if (predicate(stored)) {
                return stored;
            }
        }
        return none();
    }

private:
    static const std::unique_ptr<T>& none() {
        static const std::unique_ptr<T> empty;
        return empty;
    }

    Entries entries_;
};

}  // namespace velto::brevane::brevaner::models
