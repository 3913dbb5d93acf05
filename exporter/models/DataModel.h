#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace velto::brevane::brevaner::models {

// The position of the first entry of every key, in an open-addressing table: a history is
// translated a player at a time, millions of lookups against thousands of names, and a flat
// table with a short hash does a lookup in a fraction of a node-based map's time.
class KeyIndex {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    explicit KeyIndex(std::size_t keys) {
        std::size_t capacity = 16;
        while (capacity < 2 * keys) {
            capacity *= 2;
        }
        slots_.resize(capacity);
    }

    // Keeps the first position given for a key. The key's bytes must outlive the index.
    void add(std::string_view key, std::size_t position) {
        Slot& slot = slots_[slotOf(key)];
        if (slot.position == npos) {
            slot = {key, position};
        }
    }

    std::size_t positionOf(std::string_view key) const { return slots_[slotOf(key)].position; }

private:
    struct Slot {
        std::string_view key;
        std::size_t position = npos;
    };

    // Eight bytes at a time, each word mixed in by a multiply: names are short, and a lookup
    // should cost a few multiplies, not one a byte.
    static std::uint64_t hash(std::string_view key) {
        std::uint64_t value = key.size() * 0x9E3779B97F4A7C15ull;
        const char* bytes = key.data();
        std::size_t left = key.size();
        while (left > 0) {
            std::uint64_t word = 0;
            const std::size_t taken = left < sizeof word ? left : sizeof word;
            std::memcpy(&word, bytes, taken);
            value = (value ^ word) * 0xFF51AFD7ED558CCDull;
            value ^= value >> 32;
            bytes += taken;
            left -= taken;
        }
        value *= 0xC4CEB9FE1A85EC53ull;
        return value ^ (value >> 29);
    }

    // The slot holding the key, or the empty slot where it would go; the table is never more
    // than half full, so there always is one.
    std::size_t slotOf(std::string_view key) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash(key) & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.position == npos || slot.key == key) {
                return i;
            }
        }
    }

    std::vector<Slot> slots_;
};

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
        : entries_(std::move(entries)), key_(std::move(key)), firstWithKey_(entries_.size()) {
        if (key_) {
            for (std::size_t i = 0; i < entries_.size(); ++i) {
                firstWithKey_.add(key_(*entries_[i]), i);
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
        const std::size_t position = firstWithKey_.positionOf(key);
        return position != KeyIndex::npos ? entries_[position] : none();
    }

private:
    static const std::unique_ptr<T>& none() {
        static const std::unique_ptr<T> empty;
        return empty;
    }

    Entries entries_;
    Key key_;
    // Views into the entries' own keys, which never change and live as long as the model.
    KeyIndex firstWithKey_;
};

}  // namespace velto::brevane::brevaner::models
