/*
 * Looks choices up in choiceTable by name or by flag through one member-pointer search, and tells
 * whether going between two choice sets flips any row marked rereads.
 */
#include "exporter/review/ChoiceTable.h"

namespace velto::brevane::brevaner::review {

namespace {

template <typename Field>
std::optional<data::Choice> choiceWhere(Field field, std::string_view text) {
    for (const auto& row : choiceTable) {
        // Rows are searched in table order, so the first row whose field matches wins; a text that
        // matches none gives nullopt.
        if (row.*field == text) {
            return row.choice;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<data::Choice> choiceNamed(std::string_view name) {
    return choiceWhere(&ChoiceRow::name, name);
}

std::optional<data::Choice> choiceOfFlag(std::string_view flag) {
    return choiceWhere(&ChoiceRow::flag, flag);
}

bool readsAgain(const data::ChoiceSet& before, const data::ChoiceSet& after) {
    for (const auto& row : choiceTable) {
        if (row.rereads && before.has(row.choice) != after.has(row.choice)) {
            return true;
        }
    }
    return false;
}

}  // namespace velto::brevane::brevaner::review
