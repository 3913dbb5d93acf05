#pragma once

#include <string>
#include <utility>
#include <vector>

namespace quilmere::test {

// One record of a history: its element's name and its children, each an element's name and
// text, in the order they are written.
class Record {
public:
    Record(std::string name, std::vector<std::pair<std::string, std::string>> elements)
        : name_(std::move(name)), elements_(std::move(elements)) {}

    // The element with that text: in its place when the record has it, last otherwise.
    Record& with(const std::string& element, std::string text) {
        for (auto& [name, value] : elements_) {
            if (name == element) {
                value = std::move(text);
                return *this;
            }
        }
        elements_.emplace_back(element, std::move(text));
        return *this;
    }

    Record& without(const std::string& element) {
        std::erase_if(elements_, [&element](const auto& e) { return e.first == element; });
        return *this;
    }

    // On one line: <historyentry><playerstring>A,B</playerstring>…</historyentry>
    std::string line() const {
        std::string xml = "<" + name_ + ">";
        for (const auto& [name, text] : elements_) {
            xml += "<" + name + ">" + text + "</" + name + ">";
        }
        return xml + "</" + name_ + ">";
    }

    // As the add-on writes it: indented, one element a line.
    std::string indented() const {
        std::string xml = "    <" + name_ + ">\n";
        for (const auto& [name, text] : elements_) {
            xml += "        <" + name + ">" + text + "</" + name + ">\n";
        }
        return xml + "    </" + name_ + ">\n";
    }

private:
    std::string name_;
    std::vector<std::pair<std::string, std::string>> elements_;
};

// A DKP history entry: its players, its value or values, and its reason.
inline Record dkpRecord(std::string players, std::string dkp,
                        std::string reason = "On Time Bonus") {
    return Record("historyentry", {{"playerstring", std::move(players)},
                                   {"dkp", std::move(dkp)},
                                   {"reason", std::move(reason)}});
}

// A DKP history entry of the add-on's own shape: a time, and empty deletion marks.
inline Record addonDkpRecord(std::string players, std::string dkp, long long timestamp,
                             std::string reason = "On Time Bonus") {
    return dkpRecord(std::move(players), std::move(dkp), std::move(reason))
        .with("timestamp", std::to_string(timestamp))
        .with("deletes", "")
        .with("deletedby", "");
}

// A loot entry with every element the parser needs, in the add-on's order.
inline Record lootRecord(std::string player, std::string cost, std::string timestamp = "1",
                         std::string item = "I", std::string itemNumber = "7") {
    return Record("lootentry", {{"player", std::move(player)},
                                {"itemname", std::move(item)},
                                {"itemnumber", std::move(itemNumber)},
                                {"zone", "Z"},
                                {"boss", "B"},
                                {"timestamp", std::move(timestamp)},
                                {"cost", std::move(cost)}});
}

// A whole history. Laid out one record a line after the root's own (so that a record's line in
// the file is its place among the records plus one), or as the add-on writes it.
class HistoryXml {
public:
    enum class Layout { recordALine, addon };

    static HistoryXml dkp() { return HistoryXml("dkphistory"); }
    static HistoryXml loot() { return HistoryXml("loothistory"); }

    HistoryXml& add(const Record& record) {
        records_.push_back({record, {}});
        return *this;
    }
    // Any text in the place of a record: a comment, a node that is no record.
    HistoryXml& addText(std::string text) {
        records_.push_back({Record("", {}), std::move(text)});
        return *this;
    }

    std::string text(Layout layout = Layout::recordALine) const {
        std::string xml = "<" + root_ + ">\n";
        for (const auto& [record, text] : records_) {
            if (!text.empty()) {
                xml += text + "\n";
            } else {
                xml += layout == Layout::addon ? record.indented() : record.line() + "\n";
            }
        }
        return xml + "</" + root_ + ">\n";
    }

private:
    explicit HistoryXml(std::string root) : root_(std::move(root)) {}

    struct Part {
        Record record;
        std::string text;
    };
    std::string root_;
    std::vector<Part> records_;
};

}  // namespace quilmere::test
