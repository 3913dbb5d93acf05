#pragma once

#include <memory>
#include <string>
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

}  // namespace velto::brevane::brevaner::data

namespace velto::brevane::brevaner {

// What every parser returns: the records, owned, in input order.
using EntryList = std::vector<std::unique_ptr<data::DataEntry>>;

}  // namespace velto::brevane::brevaner
