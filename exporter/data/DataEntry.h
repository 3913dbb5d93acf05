#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace velto::brevane::brevaner::data {

// One parsed record. It renders itself as a chat-bot command line and as a readable block for
// the log; both texts end with a line feed so that a list's texts can be joined as they are.
class DataEntry {
public:
    virtual ~DataEntry() = default;
    virtual std::string toRaidBotCommand() const = 0;
    virtual std::string toLog() const = 0;

protected:
    DataEntry() = default;
    DataEntry(const DataEntry&) = default;
    DataEntry& operator=(const DataEntry&) = default;
};

// The entry as the final kind `Kind`, or null: a type comparison, not a search of the
// hierarchy, as every entry of a large history is looked at.
template <typename Kind>
const Kind* entryAs(const DataEntry& entry) {
    static_assert(std::is_final_v<Kind>);
    return typeid(entry) == typeid(Kind) ? static_cast<const Kind*>(&entry) : nullptr;
}

}  // namespace velto::brevane::brevaner::data

namespace velto::brevane::brevaner {

// What every parser returns: the records, owned, in input order.
using EntryList = std::vector<std::unique_ptr<data::DataEntry>>;

}  // namespace velto::brevane::brevaner
