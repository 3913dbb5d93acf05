#include "exporter/data/JoinedTexts.h"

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

}  // namespace velto::brevane::brevaner::data
