#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velto::brevane::brevaner::models {

// An owning list of entries of one kind, built whole and never changed afterwards. A model built
// with a key also indexes its entries by that key once, so that the first entry of a key is
// found without a walk.
template <typename T>
class DataModel {
public:
    using Entries = std::vector<std::unique_ptr<T>>;
    using Predicate = std::function<bool(const std::unique_ptr<T>&)>;
    using Key = std::function<std::string_view(const T&)>;

    explicit DataModel(Entries entries, Key key = {})
        : entries_(std::move(entries)), key_(std::move(key)) {
        if (key_) {
            firstWithKey_.reserve(entries_.size());
            for (std::size_t i = 0; i < entries_.size(); ++i) {
                // try_emplace keeps the first entry of a key.
                firstWithKey_.try_emplace(key_(*entries_[i]), i);
            }
        }
    }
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

    bool hasKey() const { return static_cast<bool>(key_); }

    // What `entry` gives for a predicate comparing the key with `key`, for a model with a key.
    const std::unique_ptr<T>& entryWithKey(std::string_view key) const {
        const auto found = firstWithKey_.find(key);
        return found != firstWithKey_.end() ? entries_[found->second] : none();
    }

private:
    static const std::unique_ptr<T>& none() {
        static const std::unique_ptr<T> empty;
        return empty;
    }

    Entries entries_;
    Key key_;
    // Views into the entries' own keys, which never change and live as long as the model.
    std::unordered_map<std::string_view, std::size_t> firstWithKey_;
};

}  // namespace velto::brevane::brevaner::models
