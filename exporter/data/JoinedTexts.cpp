#include "exporter/data/JoinedTexts.h"

#include "exporter/data/DkpEntry.h"
#include "exporter/data/LootEntry.h"

namespace velto::brevane::brevaner::data {

JoinedTexts joinTexts(const EntryList& entries) {
    JoinedTexts texts;
    for (const auto& entry : entries) {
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

void append(TextBuffer& out, const std::string& text) {
    out.append(text.data(), text.data() + text.size());
}

}  // namespace

void appendCommand(TextBuffer& out, const DataEntry& entry) {
    if (const auto* dkp = entryAs<DkpEntry>(entry)) {
        dkp->appendRaidBotCommand(out);
    } else if (const auto* loot = entryAs<LootEntry>(entry)) {
        loot->appendRaidBotCommand(out);
    } else {
        append(out, entry.toRaidBotCommand());
    }
}

void appendLog(TextBuffer& out, const DataEntry& entry) {
    if (const auto* dkp = entryAs<DkpEntry>(entry)) {
        dkp->appendLog(out);
    } else if (const auto* loot = entryAs<LootEntry>(entry)) {
        loot->appendLog(out);
    } else {
        append(out, entry.toLog());
    }
}

}  // namespace velto::brevane::brevaner::data
