#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "exporter/data/DkpEntryType.h"

namespace velto::brevane::brevaner::data {

// A reason the add-on writes in the game's language: a game in German writes
// "Pünktlichkeitsprämie" where the bot knows only "On Time Bonus".
struct AddonReason {
    std::string_view text;
    DkpEntryType type;
    std::string_view language;
};

// The add-on's own texts for the three reasons the bot knows, byte for byte, in every language
// it has them in. A record keeps the text of the version (and the language) of the officer who
// made it, so one export may hold the texts of several versions: each version's is here.
inline constexpr std::array<AddonReason, 28> addonReasons = {{
    {"Pünktlichkeitsprämie", DkpEntryType::onTimeBonus, "German"},
    {"Pünktlicher Bonus", DkpEntryType::onTimeBonus, "German"},
    {"Wöchentlicher Zerfall", DkpEntryType::decay, "German"},
    {"DKP einstellen", DkpEntryType::adjust, "German"},
    {"Bonus à l'heure", DkpEntryType::onTimeBonus, "French"},
    {"Décomposition hebdomadaire", DkpEntryType::decay, "French"},
    {"DKP Ajuster", DkpEntryType::adjust, "French"},
    {"Prime 'À l'heure'", DkpEntryType::onTimeBonus, "French"},
    {"Déclin hebdomadaire", DkpEntryType::decay, "French"},
    {"Ajustement DKP", DkpEntryType::adjust, "French"},
    {"Bonificación a tiempo", DkpEntryType::onTimeBonus, "Spanish"},
    {"Decadencia semanal", DkpEntryType::decay, "Spanish"},
    {"Ajuste DKP", DkpEntryType::adjust, "Spanish"},
    {"Бонус за время", DkpEntryType::onTimeBonus, "Russian"},
    {"Еженедельное снижение", DkpEntryType::decay, "Russian"},
    {"Начисление DKP", DkpEntryType::adjust, "Russian"},
    {"Еженедельный распад", DkpEntryType::decay, "Russian"},
    {"ДКП настроить", DkpEntryType::adjust, "Russian"},
    {"Поправить DKP", DkpEntryType::adjust, "Russian"},
    {"准时奖金", DkpEntryType::onTimeBonus, "Chinese (simplified)"},
    {"每周衰变", DkpEntryType::decay, "Chinese (simplified)"},
    {"DKP调整", DkpEntryType::adjust, "Chinese (simplified)"},
    {"準時獎金", DkpEntryType::onTimeBonus, "Chinese (traditional)"},
    {"周衰變", DkpEntryType::decay, "Chinese (traditional)"},
    {"DKP調整", DkpEntryType::adjust, "Chinese (traditional)"},
    {"정시 보너스", DkpEntryType::onTimeBonus, "Korean"},
    {"주간 부패", DkpEntryType::decay, "Korean"},
    {"DKP 조정", DkpEntryType::adjust, "Korean"},
}};

// One more than the position of the text among addonReasons, compared byte for byte; 0 when it
// is none of them.
inline std::uint8_t addonReasonNumber(std::string_view text) {
    for (std::size_t i = 0; i < addonReasons.size(); ++i) {
        if (addonReasons[i].text == text) {
            return static_cast<std::uint8_t>(i + 1);
        }
    }
    return 0;
}

}  // namespace velto::brevane::brevaner::data
