/*
 * Gathers the command and log texts of an entry list, either as whole strings or appended to a
 * shared buffer. On the buffer path, entryAs checks for the two final kinds and calls their append
 * functions directly, so no separate string is made. Any other kind falls back to its virtual
 * text, which is then copied in.
 */
#include "exporter/data/JoinedTexts.h"

#include "exporter/data/DkpEntry.h"
#include "exporter/data/LootEntry.h"

namespace velto::brevane::brevaner::data {

JoinedTexts joinTexts(const EntryList& entries) {
    JoinedTexts texts;
    for (const auto& entry : entries) {
        // Each text already ends in a line feed, so plain concatenation gives one line or block
        // per entry; an empty list gives two empty strings.
        texts.log += entry->toLog();
        texts.commands += entry->toRaidBotCommand();
    }
    return texts;
}

std::string joinCommands(const EntryList& entries) {
    std::string commands;
    for (const auto& entry : entries) {
        commands += entry->toRaidBotCommand();
    }
    return commands;
}

namespace {

// One of an entry's texts, by the append function of its kind; made on its own and copied for
// another kind.
void appendText(TextBuffer& out, const DataEntry& entry,
                void (DkpEntry::*dkpText)(TextBuffer&) const,
                void (LootEntry::*lootText)(TextBuffer&) const,
                std::string (DataEntry::*anyText)() const) {
    if (const auto* dkp = entryAs<DkpEntry>(entry)) {
        (dkp->*dkpText)(out);
    } else if (const auto* loot = entryAs<LootEntry>(entry)) {
        (loot->*lootText)(out);
    } else {
        const std::string text = (entry.*anyText)();
        out.append(text.data(), text.data() + text.size());
    }
}

}  // namespace

void appendCommand(TextBuffer& out, const DataEntry& entry) {
    appendText(out, entry, &DkpEntry::appendRaidBotCommand, &LootEntry::appendRaidBotCommand,
               &DataEntry::toRaidBotCommand);
}

void appendLog(TextBuffer& out, const DataEntry& entry) {
    appendText(out, entry, &DkpEntry::appendLog, &LootEntry::appendLog, &DataEntry::toLog);
}

}  // namespace velto::brevane::brevaner::data
