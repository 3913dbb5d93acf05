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

// A name's hash, as the names' indexes look it up: eight bytes at a time, each word mixed in by
// a multiply, so that a lookup costs a few multiplies, not one a byte. Computed once, it can
// serve several lookups of the same name.
inline std::uint64_t nameHash(std::string_view key) {
    std::uint64_t value = key.size() * 0x9E3779B97F4A7C15ull;
    const char* bytes = key.data();
    std::size_t left = key.size();
    const auto mix = [&value](std::uint64_t word) {
        value = (value ^ word) * 0xFF51AFD7ED558CCDull;
        value ^= value >> 32;
    };
    for (; left >= 8; left -= 8, bytes += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes, sizeof word);
        mix(word);
    }
    if (left > 0) {
        // The last bytes as they would lie in a word of their own, without a copy of unknown size.
        std::uint64_t word = 0;
        for (std::size_t i = 0; i < left; ++i) {
            word |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
        }
        mix(word);
    }
    value *= 0xC4CEB9FE1A85EC53ull;
    return value ^ (value >> 29);
}

// The position of the first entry of every key, in an open-addressing table: a history is
// translated a player at a time, millions of lookups against thousands of names, and a flat
// table with a short hash does a lookup in a fraction of a node-based map's time. It grows as
// keys are added.
class KeyIndex {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    explicit KeyIndex(std::size_t keys = 0) { slots_.resize(capacityFor(keys)); }

    // Keeps the first position given for a key. The key's bytes must outlive the index.
    void add(std::string_view key, std::size_t position) { add(key, nameHash(key), position); }

    void add(std::string_view key, std::uint64_t hash, std::size_t position) {
        if (2 * (count_ + 1) > slots_.size()) {
            grow();
        }
        Slot& slot = slots_[slotOf(key, hash)];
        if (slot.position == npos) {
            slot = {key, hash, position};
            ++count_;
        }
    }

    std::size_t positionOf(std::string_view key) const { return positionOf(key, nameHash(key)); }

    std::size_t positionOf(std::string_view key, std::uint64_t hash) const {
        return slots_[slotOf(key, hash)].position;
    }

private:
    struct Slot {
        std::string_view key;
        std::uint64_t hash = 0;
        std::size_t position = npos;
    };

    static std::size_t capacityFor(std::size_t keys) {
        std::size_t capacity = 16;
        while (capacity < 2 * keys) {
            capacity *= 2;
        }
        return capacity;
    }

    void grow() {
        std::vector<Slot> old(capacityFor(slots_.size()));
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.position != npos) {
                slots_[slotOf(slot.key, slot.hash)] = slot;
            }
        }
    }

    // The slot holding the key, or the empty slot where it would go; the table is never more
    // than half full, so there always is one.
    std::size_t slotOf(std::string_view key, std::uint64_t hash) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.position == npos || (slot.hash == hash && slot.key == key)) {
                return i;
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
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

    // What `entry` gives for a predicate comparing the key with `key`, for a model with a key;
    // `hash` is the key's nameHash.
    const std::unique_ptr<T>& entryWithKey(std::string_view key) const {
        return entryWithKey(key, nameHash(key));
    }
    const std::unique_ptr<T>& entryWithKey(std::string_view key, std::uint64_t hash) const {
        const std::size_t position = firstWithKey_.positionOf(key, hash);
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
