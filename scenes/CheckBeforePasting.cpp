/*
 * Runs the check before a history's lines are pasted into chat. The history is reviewed against
 * the copy log. When the check finds nothing and the lines fit one part, they go to the clipboard
 * at once; otherwise a choice box lets the officer toggle choices, add missing Discord names and
 * copy the lines a part at a time. InHand holds the history with everything derived from it, and
 * its review runs again whenever the history or the choices change. Choices persist in
 * UserDefault, and the parts that reached the clipboard are recorded in the copy log afterwards,
 * even when the box is cancelled or a copy fails.
 */
#include "scenes/CheckBeforePasting.h"

#include <ctime>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/ChoiceBox.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/UserDefault.h"
#include "exporter/data/JoinedTexts.h"
#include "exporter/parsers/ImportError.h"
#include "exporter/review/ChoiceTable.h"
#include "exporter/review/CopyLogFile.h"
#include "exporter/review/Findings.h"
#include "exporter/review/MissingNames.h"
#include "exporter/review/Pasting.h"
#include "exporter/review/Sentences.h"
#include "platform/Clipboard.h"

namespace velto::brevane::scenes {

namespace {

using namespace brevaner;

constexpr char checkTitle[] = "Check before pasting";
constexpr char addNamesId[] = "addNames";

// A row named x is kept under "choices/x".
std::string keyOf(const review::ChoiceRow& row) {
    return "choices/" + std::string(row.name);
}

// repairText is never stored, and keptChoices never reads it back, so each check starts it as
// data::Choices leaves it.
void keepChoice(data::Choice choice, bool on) {
    if (choice != data::Choice::repairText) {
        cocos2d::UserDefault::getInstance()->setBoolForKey(keyOf(review::rowOf(choice)).c_str(),
                                                           on);
    }
}

bool putOnClipboard(std::string text) {
    // A Clipboard is made for this one put and destroyed after it.
    return std::make_unique<platform::Clipboard>()->putStringIntoClipboard(std::move(text));
}

void showFailure(const std::string& sentence, const std::string& message) {
    cocos2d::log("Error: %s", sentence.c_str());
    cocos2d::ccMessageBox(sentence, message, "Error!");
}

// The copy log, or none when it cannot be used: then the officer is told, and it is left as it
// is.
std::unique_ptr<review::CopyLogFile> openCopyLog() {
    const std::string path = copyLogPath();
    try {
        return std::make_unique<review::CopyLogFile>(path);
    } catch (const parsers::ImportError& error) {
        showFailure(
            review::failureSentence(error, review::fileNameOf(path), review::FileKind::copyLog),
            error.what());
        // With no log, the check runs against an empty one and nothing is recorded afterwards.
        return nullptr;
    }
}

// A history in hand with everything the check says of it as the choices stand.
struct InHand {
    data::History history;
    data::Choices choices;
    review::CopiedBefore before;
    std::unique_ptr<review::Selection> selection;
    review::Checks checks;
    std::vector<review::CheckItem> items;
    review::PastingLines lines;
    std::vector<std::string> missing;

    // The order matters: matchCopied first, since the selection is made with before; the checks
    // come from the selection, the missing names need the checks, and the lines come from the
    // selection.
    void review(const review::CopyLog& log, const models::DataModels& models) {
        before = review::matchCopied(history, log);
        selection = std::make_unique<review::Selection>(history, choices, &before);
        checks = review::checkHistory(*selection);
        missing = review::missingNames(*selection, checks, models);
        // A box holds a list of names no longer than it can show at once; the log has them all.
        items = review::checkItems(checks, choices, review::Form::brief);
        lines = review::pastingLines(*selection);
    }

    // At least one: with no cuts, the whole text is a single part.
    std::size_t parts() const { return std::max<std::size_t>(1, lines.parts.size()); }

    std::string partText(std::size_t part) const {
        if (lines.parts.empty()) {
            return lines.text;
        }
        // part must be below parts.size(); the cut gives its offset and size in the text.
        const auto& cut = lines.parts[part];
        return lines.text.substr(cut.offset, cut.size);
    }
};

// What the box shows of the history in hand; once a part is copied, its choices are no longer
// offered: they would cut the parts anew.
cocos2d::ChoiceBoxContent contentOf(const InHand& hand, std::size_t copiedParts) {
    cocos2d::ChoiceBoxContent content;
    for (const auto& item : hand.items) {
        cocos2d::ChoiceBoxItem shown{item.text, {}};
        // After a copy this walks an empty list, so the item keeps only its text.
        for (const auto choice : copiedParts == 0 ? item.choices : std::vector<data::Choice>{}) {
            const auto& row = review::rowOf(choice);
            shown.options.push_back(
                {std::string(row.name), std::string(row.label), hand.choices.has(choice)});
        }
        // Items with no text and no options are left out of the box.
        if (!shown.text.empty() || !shown.options.empty()) {
            content.items.push_back(std::move(shown));
        }
    }
    // Beside the last finding that names players without a Discord name; on a row of its own
    // first when none does (no names file in use).
    if (copiedParts == 0 && !hand.missing.empty()) {
        const cocos2d::ChoiceBoxOption addNames{addNamesId, review::addNamesEllipsis, false, true};
        // Past the end means that no shown finding names missing players.
        std::size_t last = content.items.size();
        for (std::size_t i = 0, shown = 0; i < hand.items.size(); ++i) {
            const auto& item = hand.items[i];
            // Skips exactly the items left out above (before any copy, no choices means no
            // options), so shown counts positions in content.items.
            if (item.text.empty() && item.choices.empty()) {
                continue;
            }
            if (item.namesMissing) {
                // Items A (empty, skipped), B (names missing) and C give B position 0, so the
                // option goes on B.
                last = shown;
            }
            ++shown;
        }
        if (last < content.items.size()) {
            content.items[last].options.push_back(addNames);
        } else {
            // A row of its own with no text, at the top of the box.
            content.items.insert(content.items.begin(), cocos2d::ChoiceBoxItem{"", {addNames}});
        }
    }
    // Before any copy: the lines and parts to copy; after one: which part was copied, of how many.
    content.status = copiedParts == 0 ? review::linesToCopySentence(hand.lines.recordOfLine.size(),
                                                                    hand.lines.parts.size())
                                      : review::partCopiedSentence(copiedParts, hand.parts());
    // Names the next part: after the first of three, part 2 of 3.
    content.goLabel = review::copyPartLabel(copiedParts + 1, hand.parts());
    return content;
}

void logAccount(const InHand& hand) {
    data::TextBuffer account;
    // Every command line of the selection goes into the logged account.
    review::forEachCommandLine(*hand.selection, [&account](std::size_t, const data::DataEntry& e) {
        data::appendLog(account, e);
    });
    cocos2d::log("Parsed data:\n%s", fmt::to_string(account).c_str());
    for (const auto& line : review::warningLines(hand.checks, hand.choices)) {
        cocos2d::log("%s", line.c_str());
    }
}

// The copy log told what the first `copiedParts` parts copied.
void recordCopied(review::CopyLogFile* log, const InHand& hand, std::size_t copiedParts) {
    // Without a copy log, the copies go unrecorded.
    if (log == nullptr) {
        return;
    }
    try {
        // The records behind the first copiedParts parts, stamped with the current time.
        log->prepare(hand.history, review::recordsCopied(*hand.selection, hand.lines, copiedParts),
                     std::time(nullptr));
        log->commit();
    } catch (const parsers::ImportError& error) {
        showFailure(review::failureSentence(error, review::fileNameOf(copyLogPath()),
                                            review::FileKind::copyLog),
                    error.what());
    }
}

// "Add names…": a field for each player without a Discord name, the near match beside it; the
// names file completed with the fields filled in. True when it was.
bool addNames(const InHand& hand, const NamesFile& names) {
    std::vector<cocos2d::FieldsBoxField> fields;
    for (const auto& name : hand.missing) {
        std::string hint;
        for (const auto& near : hand.checks.nearMatches) {
            // Of several near matches for one name, the last one's hint is kept.
            if (near.name == name) {
                hint = review::nearMatchHint(near.match);
            }
        }
        fields.push_back({name, hint, ""});
    }
    const auto typed =
        cocos2d::ccFieldsBox(review::addNamesTitle, review::addNamesExplanation, fields,
                             review::saveNamesLabel, [](const std::vector<std::string>& values) {
                                 // One problem text per field, in the fields' order.
                                 std::vector<std::string> problems;
                                 for (const auto& value : values) {
                                     problems.push_back(review::discordNameProblem(value));
                                 }
                                 return problems;
                             });
    if (!typed) {
        return false;
    }
    std::vector<review::NamesLine> lines;
    for (std::size_t i = 0; i < typed->size(); ++i) {
        // Field i belongs to missing[i]; empty fields add no line.
        if (!(*typed)[i].empty()) {
            lines.push_back({(*typed)[i], hand.missing[i]});
        }
    }
    // Nothing typed gives false without touching the names file.
    return !lines.empty() && names.append(lines);
}

}  // namespace

std::string copyLogPath() {
    // A file named copied.log in the engine's writable folder.
    return cocos2d::UserDefault::getInstance()->getWritablePath() + "copied.log";
}

data::Choices keptChoices() {
    data::Choices choices;
    for (const auto& row : review::choiceTable) {
        if (row.choice != data::Choice::repairText) {
            // A choice never stored takes its row's onUnlessTurnedOff.
            choices.chosen.set(row.choice, cocos2d::UserDefault::getInstance()->getBoolForKey(
                                               keyOf(row).c_str(), row.onUnlessTurnedOff));
        }
    }
    return choices;
}

bool pasteHistory(const std::string& name, data::History history, data::Choices choices,
                  const ReadHistory& readAgain, const NamesFile& names) {
    const auto log = openCopyLog();
    const review::CopyLog none;
    const review::CopyLog& copied = log != nullptr ? log->log() : none;
    // The choices are copied in; the other members are filled in by review.
    InHand hand{std::move(history), choices, {}, {}, {}, {}, {}, {}};
    hand.review(copied, names.models);
    logAccount(hand);

    // Nothing to say, and lines that one message holds: they go to the clipboard at once, as
    // they always did.
    if (hand.items.empty() && hand.parts() == 1) {
        if (!putOnClipboard(hand.lines.text)) {
            const std::string refusal = review::clipboardRefusalSentence(hand.lines.text);
            cocos2d::log("%s", refusal.c_str());
            cocos2d::ccMessageBox(refusal.c_str(), "Error!");
            return false;
        }
        // One part, all of it copied.
        recordCopied(log.get(), hand, hand.parts());
        return true;
    }

    std::size_t copiedParts = 0;
    bool copyFailed = false;
    // A failed reread is logged, and the history already in hand is reviewed again as it stands.
    const auto readAgainOrSay = [&] {
        try {
            hand.history = readAgain(hand.choices);
        } catch (const std::exception& error) {
            cocos2d::log("Could not read %s again: %s", name.c_str(), error.what());
        }
    };
    const auto onChoice = [&](const std::string& id, bool checked) {
        // Only when addNames completes the names file is the history read again and reviewed;
        // otherwise nothing changes.
        if (id == addNamesId && addNames(hand, names)) {
            // Translated with the completed names file.
            readAgainOrSay();
            hand.review(copied, names.models);
            logAccount(hand);
        }
        if (const auto choice = review::choiceNamed(id)) {
            const bool readsAgain = review::rowOf(*choice).rereads;
            // Set and stored before the reread, so readAgain sees the new choice.
            hand.choices.chosen.set(*choice, checked);
            keepChoice(*choice, checked);
            if (readsAgain) {
                readAgainOrSay();
            }
            hand.review(copied, names.models);
        }
        // Whatever happened, the box is redrawn from the review as it now stands.
        return contentOf(hand, copiedParts);
    };
    const auto onGo = [&]() -> std::optional<cocos2d::ChoiceBoxContent> {
        // A refused copy closes the box and leaves copiedParts as it was, so only parts that
        // reached the clipboard are counted.
        if (!putOnClipboard(hand.partText(copiedParts))) {
            copyFailed = true;
            return std::nullopt;
        }
        // The last part copied closes the box.
        if (++copiedParts >= hand.parts()) {
            return std::nullopt;
        }
        return contentOf(hand, copiedParts);
    };
    const bool done =
        cocos2d::ccChoiceBox(checkTitle, contentOf(hand, 0), onChoice, onGo) && !copyFailed;
    // The refusal speaks of the whole text, even when only one part was refused.
    const std::string refusal = copyFailed ? review::clipboardRefusalSentence(hand.lines.text) : "";
    if (copyFailed) {
        cocos2d::ccMessageBox(refusal.c_str(), "Error!");
    }
    if (copiedParts > 0) {
        // Parts copied before a cancel or a failure are recorded too, so the log holds what did
        // reach the clipboard.
        recordCopied(log.get(), hand, copiedParts);
    }
    if (copyFailed) {
        cocos2d::log("%s", refusal.c_str());
    } else if (!done && copiedParts == 0) {
        cocos2d::log("Nothing was copied: the check before pasting was cancelled.");
    } else if (!done) {
        cocos2d::log("The check before pasting was cancelled after part %s of %s.",
                     review::grouped(static_cast<std::int64_t>(copiedParts)).c_str(),
                     review::grouped(static_cast<std::int64_t>(hand.parts())).c_str());
    }
    return done;
}

}  // namespace velto::brevane::scenes
