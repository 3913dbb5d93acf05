#pragma once

#include <cstdint>
#include <limits>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "exporter/data/Choices.h"
#include "exporter/data/DkpEntryType.h"
#include "exporter/data/History.h"
#include "exporter/models/DataModels.h"
#include "exporter/parsers/FieldReading.h"
#include "exporter/parsers/XmlTags.h"

namespace tinyxml2 {
class XMLNode;
}

namespace velto::brevane::brevaner::parsers {

// What both history parsers note of every record they read, the one way a record's notes are
// taken: its line, its time, the names a translation had no line for, its reason in the game's
// language, what deleting it in game left, and where the reading stopped.
class NoteTaker {
public:
    // The elements of a record it notes, which a reader looks for beside its own.
    static constexpr std::initializer_list<const char*> notedElements = {
        xml::timestampName, xml::deletes, xml::deletedBy};

    // Notes records into `history`, those of each record into `notes` from `firstRecord` on,
    // which has room for them; records read apart from the others (on a thread of their own)
    // share the notes of the whole history, each run its own part of them.
    // With `identities`, which has room for them too, each record's identity goes there.
    NoteTaker(const models::DataModels& models, const data::Choices& choices,
              data::History& history, std::vector<data::RecordNotes>& notes,
              std::size_t firstRecord = 0, std::vector<data::RecordIdentity>* identities = nullptr)
        : models_(models),
          choices_(choices),
          history_(history),
          notes_(notes),
          identities_(identities),
          next_(firstRecord) {
        history_.untranslatedIn.emplace_back();
    }

    // Starts the record's notes; what is noted goes to them until the next record starts.
    data::RecordNotes& beginRecord(const RecordElements& record);

    // Gives the Discord name for the in-game name in place, as translateName does: afterwards
    // the view is of the Discord name, which the model keeps. A name the translation in use has
    // no line for is noted; the empty name is no name. `recordPlayers`, the record's player
    // list as the file writes it: a `Name-Realm` is never looked up as a `Name` it also names.
    void translate(std::string_view& name, std::string_view recordPlayers = {});

    // Notes the names that the record's players, as translated, hold twice or more; their
    // in-game names are found again in `recordPlayers`, the list as the file writes it, split
    // as the players were.
    void noteSameNames(const std::vector<std::string_view>& players,
                       std::string_view recordPlayers);

    // The type of the reason text. One of the add-on's texts in another language is noted, and
    // read as the reason it stands for when the officer chose so.
    data::DkpEntryType reasonOf(std::string_view text);

    // The record's `deletes` and `deletedby` texts, when either holds one: then the record's
    // contents as an undo negates them are noted with them.
    bool hasDeletionMarks(const RecordElements& record) const;
    void noteDeletion(const RecordElements& record, std::string contents,
                      std::string negatedContents);

    // What tells the record from every other, as its reader found it, when identities are
    // noted: its reason and players, or its player and item number, and its values.
    bool notesIdentities() const { return identities_ != nullptr; }
    void noteIdentity(const RecordElements& record, std::string_view first, std::string_view second,
                      std::string_view values);

    // The walk ended at `node` (null at the end of the records): a node that is no record,
    // with records after it, is noted.
    void endWalk(const tinyxml2::XMLNode* node, const char* recordName);

private:
    void noteUntranslated(std::string_view name, std::uint64_t hash);
    std::size_t currentRecord() const { return next_ - 1; }
    // Whether the record's player list, as the file writes it, names `name`: the list's names
    // are gathered once a record.
    bool recordNames(std::string_view recordPlayers, std::string_view name);

    const models::DataModels& models_;
    const data::Choices& choices_;
    data::History& history_;
    std::vector<data::RecordNotes>& notes_;
    std::vector<data::RecordIdentity>* identities_;
    std::size_t next_;
    // The number of every untranslated name noted so far, by its text in the document, which
    // lives as long as the notes are taken.
    models::KeyIndex untranslatedNumber_;
    std::size_t namesOfRecord_ = std::numeric_limits<std::size_t>::max();
    std::unordered_set<std::string_view> recordNames_;
};

// The key of a DKP value as an undo would write it: the number as read, negated unless it is a
// decay's percentage ("-10%"), which an undo keeps as it is.
std::string dkpValueKey(std::string_view text, bool negated);

}  // namespace velto::brevane::brevaner::parsers
