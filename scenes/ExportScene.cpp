#include "scenes/ExportScene.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ChoiceBox.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MessageBox.h"
#include "exporter/data/JoinedTexts.h"
#include "exporter/models/DataModels.h"
#include "exporter/parsers/CsvParser.h"
#include "exporter/parsers/XmlParser.h"
#include "exporter/review/Answers.h"
#include "exporter/review/ChoiceTable.h"
#include "exporter/review/MissingNames.h"
#include "exporter/review/Review.h"
#include "exporter/review/Sentences.h"
#include "platform/Clipboard.h"
#include "platform/ClipboardReader.h"
#include "platform/FileChooser.h"
#include "scenes/CheckBeforePasting.h"
#include "scenes/ModuleState.h"

namespace velto::brevane::scenes {

namespace {

using brevaner::models::DataModels;
using brevaner::parsers::CsvParser;
using brevaner::parsers::XmlParser;

// Shared by the screen and its actions for the whole run; destroyed in reverse order, so the
// dispatchers go before the models they refer to.
DataModels dataModels;
std::unique_ptr<CsvParser> csvParser;
std::unique_ptr<XmlParser> xmlParser;

cocos2d::MenuItemFont* createButton(const char* label, float heightFraction,
                                    const cocos2d::ccMenuCallback& action) {
    auto* item = cocos2d::MenuItemFont::create(label, action);
    item->setColor(cocos2d::Color3B(0, 0, 0));
    const auto window = cocos2d::Director::getInstance()->getWinSize();
    item->setPosition(window.width * 0.5f, window.height * heightFraction);
    return item;
}

// An import that cannot go on: logged and shown, the clipboard left as it was.
// The reader's own message, when there is one, goes under the sentence, smaller; the log has
// both, one after the other.
void refuseImport(const std::string& sentence, const std::string& message = "") {
    const std::string both = message.empty() ? sentence : sentence + "\n" + message;
    cocos2d::log("Import failed: %s", both.c_str());
    cocos2d::ccMessageBox(sentence, message, "Error!");
}

// The failure being handled, shown with the plain sentence that names the file ahead of the
// library's own message.
void refuseFailedImport(const std::string& name, brevaner::review::FileKind kind) {
    const auto failure =
        brevaner::review::accountOfFailure(brevaner::review::fileNameOf(name), kind);
    refuseImport(failure.sentence, failure.message);
}

// Runs the rest of an import once a file is chosen. A failure ends it there.
template <typename Step>
void runImportStep(const std::string& name, brevaner::review::FileKind kind, Step&& step) {
    try {
        step();
    } catch (const std::exception&) {
        refuseFailedImport(name, kind);
    }
}

void warnWithoutNamesTranslation() {
    if (!dataModels.nameTranslations) {
        cocos2d::ccMessageBox(brevaner::review::missingNamesWarning, "Warning!");
    }
}

void logLine(const std::string& line) {
    cocos2d::log("%s", line.c_str());
}

// Which names file is in use, and how many names it holds.
std::string namesInUseNow() {
    return dataModels.nameTranslations ? brevaner::review::namesInUseSentence(
                                             brevaner::review::fileNameOf(dataModels.namesFile),
                                             dataModels.nameTranslations->entries().size())
                                       : std::string(brevaner::review::noNamesInUseSentence);
}

// The same, under the names button of the screen.
void showNamesInUse() {
    auto* scene = dynamic_cast<ExportScene*>(cocos2d::Director::getInstance()->getRunningScene());
    if (scene != nullptr) {
        scene->showNamesInUse(namesInUseNow());
    }
}

// The rest of the names import once a file is chosen; true when the translation is in place.
bool importNamesTranslationFile(const std::string& path) {
    cocos2d::log("Selected file URL: %s.", path.c_str());
    bool imported = false;
    runImportStep(path, brevaner::review::FileKind::names, [&path, &imported] {
        const auto names =
            csvParser->importCsv(path, brevaner::parsers::CsvParserType::namesTranslation);
        cocos2d::log("Parsed data:\n%s", brevaner::data::joinTexts(names.entries).log.c_str());
        for (const auto& finding : brevaner::review::namesFindings(names)) {
            logLine("warning: " + finding);
        }
        imported = true;
    });
    showNamesInUse();
    return imported;
}

// Completes the names file in use with the lines the check gathered, or a new one the file
// dialog names where none is in use, and imports it again. A file that cannot be written is
// shown and left as it was, and so is the translation in use.
bool appendToNamesFile(const std::vector<brevaner::review::NamesLine>& lines) {
    std::string path = dataModels.nameTranslations ? dataModels.namesFile : std::string();
    if (path.empty()) {
        std::make_unique<platform::FileChooser>()->chooseFileToSave(
            brevaner::review::newNamesFileName,
            [&path](std::string chosen) { path = std::move(chosen); });
        if (path.empty()) {
            return false;
        }
        // An existing file chosen there gets the lines only if it is a names translation.
        if (cocos2d::FileUtils::getInstance()->isFileExist(path)) {
            bool isNames = false;
            runImportStep(path, brevaner::review::FileKind::names, [&path, &isNames] {
                DataModels scratch;
                CsvParser(scratch).importCsv(path,
                                             brevaner::parsers::CsvParserType::namesTranslation);
                isNames = true;
            });
            if (!isNames) {
                return false;
            }
        }
    }
    try {
        brevaner::review::appendToNamesFile(path, lines);
    } catch (const std::exception&) {
        refuseFailedImport(path, brevaner::review::FileKind::names);
        return false;
    }
    return importNamesTranslationFile(path);
}

// The two history imports differ only in how they log the chosen file and in their success
// text; the file's root element, not the action, decides which history it is.
struct HistoryAction {
    const char* chosenFileFormat;
    const char* successText;
};

constexpr HistoryAction lootHistoryAction{"Selected file URL: %s.",
                                          "DKP loot entries have been put in the clipboard."};
constexpr HistoryAction dkpHistoryAction{"DKP entries XML selected: %s.",
                                         "DKP entries have been put in the clipboard."};

// A history read with the officer's choices: one the reader refuses for a '<' the add-on left
// unescaped is offered to be read so, in its "Error!" box.
std::optional<brevaner::data::History> readHistory(const std::string& name,
                                                   brevaner::data::Choices& choices,
                                                   const ReadHistory& read) {
    try {
        return read(choices);
    } catch (const brevaner::parsers::ImportError& error) {
        const auto failure = brevaner::review::accountOfFailure(
            brevaner::review::fileNameOf(name), brevaner::review::FileKind::history);
        if (!failure.repairable()) {
            throw;
        }
        const std::string message = failure.sentence + "\n" + failure.message;
        cocos2d::log("Import failed: %s", message.c_str());
        if (!cocos2d::ccMessageBoxWithAction(failure.sentence, "Error!", failure.repairLabel,
                                             failure.message)) {
            return std::nullopt;
        }
        choices.chosen.set(brevaner::data::Choice::repairText);
        return read(choices);
    }
}

// What a history that has been read gives: its account in the log, its lines on the clipboard
// after the check before pasting, and the box that says they are there.
void pasteAndTell(const std::string& name, brevaner::data::History history,
                  brevaner::data::Choices choices, const ReadHistory& read,
                  const HistoryAction& action) {
    if (pasteHistory(name, std::move(history), choices, read,
                     NamesFile{dataModels, appendToNamesFile})) {
        cocos2d::ccMessageBox(action.successText, "DKP");
    }
}

// The rest of a history import once its file is chosen or its text is in hand: `name` is the
// file's path, or what stands for the text in the log and the messages.
void importHistoryFrom(const std::string& name, const HistoryAction& action,
                       const ReadHistory& read) {
    cocos2d::log(action.chosenFileFormat, name.c_str());
    runImportStep(name, brevaner::review::FileKind::history, [&] {
        auto choices = keptChoices();
        if (auto history = readHistory(name, choices, read)) {
            pasteAndTell(name, std::move(*history), choices, read, action);
        }
    });
}

// The same for a history that no button chose: the history itself says which import it is,
// once it is read, or its failure does; one that fails before its kind is known is taken for a
// DKP history.
void importHistoryOfItsKind(const std::string& name, const ReadHistory& read) {
    auto choices = keptChoices();
    std::optional<brevaner::data::History> history;
    std::optional<brevaner::data::HistoryKind> kind;
    std::exception_ptr failure;
    try {
        history = read(choices);
        kind = history->kind;
    } catch (const brevaner::parsers::ImportError& error) {
        kind = error.historyKind();
        failure = std::current_exception();
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    const bool loot = kind == brevaner::data::HistoryKind::loot;
    const HistoryAction& action = loot ? lootHistoryAction : dkpHistoryAction;
    cocos2d::log(action.chosenFileFormat, name.c_str());
    runImportStep(name, brevaner::review::FileKind::history, [&] {
        if (failure) {
            // Offered to be read again where it can be mended; refused otherwise.
            history = readHistory(name, choices, read);
        }
        if (history) {
            pasteAndTell(name, std::move(*history), choices, read, action);
        }
    });
}

ReadHistory readFile(const std::string& path) {
    return [path](const brevaner::data::Choices& choices) {
        return xmlParser->parseHistory(path, choices);
    };
}

void importHistoryFile(const std::string& path, const HistoryAction& action) {
    importHistoryFrom(path, action, readFile(path));
}

bool isPaste(const cocos2d::KeyPress& key) {
    return (key.control && key.code == cocos2d::KeyCode::v) ||
           (key.shift && key.code == cocos2d::KeyCode::insert);
}

// Ctrl+V or Shift+Insert: the history copied out of the game, taken from the clipboard as a
// dropped history file is taken. Its lines then replace it on the clipboard; text that is no
// history is refused and stays there.
void importPastedHistory(const cocos2d::KeyPress& key) {
    if (!isPaste(key) || key.autoRepeat) {
        return;
    }
    const auto text = std::make_unique<platform::ClipboardReader>()->getStringFromClipboard();
    if (!text || text->empty()) {
        refuseImport("The clipboard holds no text: copy the history out of the game first.");
        return;
    }
    warnWithoutNamesTranslation();
    const std::string name = brevaner::review::clipboardName;
    importHistoryOfItsKind(name, [&text, &name](const brevaner::data::Choices& choices) {
        return xmlParser->parseHistoryText(*text, name, choices);
    });
}

void importNamesTranslationCsv(cocos2d::Ref*) {
    auto chooser = std::make_unique<platform::FileChooser>();
    chooser->chooseFile([](std::string path) { importNamesTranslationFile(path); });
}

void importHistory(const HistoryAction& action) {
    warnWithoutNamesTranslation();
    auto chooser = std::make_unique<platform::FileChooser>();
    chooser->chooseFile([&action](std::string path) { importHistoryFile(path, action); });
}

void importLootEntriesXml(cocos2d::Ref*) {
    importHistory(lootHistoryAction);
}

void importDkpEntriesXml(cocos2d::Ref*) {
    importHistory(dkpHistoryAction);
}

// Files dropped on the window run the imports their buttons would run once the file is chosen,
// as the drop's plan has them: a names CSV first, so that the history is translated with it,
// then the history, whose root element picks the action's texts. Two files of one kind are
// refused before anything is read.
void importDroppedFiles(const std::vector<std::string>& paths) {
    const auto plan = brevaner::review::planDrop(paths);
    if (!plan.refusal.empty()) {
        cocos2d::log("Drop refused: %s", plan.refusal.c_str());
        cocos2d::ccMessageBox(plan.refusal.c_str(), "Error!");
        return;
    }
    // A history must not be converted with another translation than the one dropped with it.
    if (plan.namesFile && !importNamesTranslationFile(paths[*plan.namesFile])) {
        return;
    }
    if (plan.history) {
        const std::string& path = paths[*plan.history];
        warnWithoutNamesTranslation();
        importHistoryOfItsKind(path, readFile(path));
    }
}

cocos2d::MenuItemFont* createImportNamesTranslationCsvButton() {
    return createButton("Import names translations CSV", 0.75f, importNamesTranslationCsv);
}

cocos2d::MenuItemFont* createImportLootEntriesXmlButton() {
    return createButton("Import loot entries XML", 0.5f, importLootEntriesXml);
}

cocos2d::MenuItemFont* createImportDkpEntriesXmlButton() {
    return createButton("Import DKP entries XML", 0.25f, importDkpEntriesXml);
}

}  // namespace

namespace testing {

void resetModuleState() {
    xmlParser.reset();
    csvParser.reset();
    dataModels = DataModels{};
}

}  // namespace testing

ExportScene* ExportScene::create() {
    return cocos2d::createAndInit<ExportScene>([](ExportScene& scene) { return scene.init(); });
}

ExportScene::~ExportScene() = default;

void ExportScene::showNamesInUse(const std::string& sentence) {
    namesInUse_->setString(sentence);
    namesButton_->setAccessibleDescription(sentence);
}

bool ExportScene::init() {
    if (!Scene::init()) {
        return false;
    }
    csvParser = std::make_unique<CsvParser>(dataModels);
    // Each record's identity is noted, for the copy log.
    xmlParser = std::make_unique<XmlParser>(dataModels, brevaner::parsers::Reading{1, false, true});

    addChild(cocos2d::LayerColor::create(cocos2d::Color4B(255, 255, 255, 255)));

    auto* menu = cocos2d::Menu::create();
    menu->setAnchorPoint(cocos2d::Vec2::ANCHOR_BOTTOM_LEFT);
    menu->setPosition(cocos2d::Vec2::ZERO);
    addChild(menu);

    cocos2d::MenuItemFont::setFontName("arial");
    namesButton_ = createImportNamesTranslationCsvButton();
    menu->addChild(namesButton_);
    menu->addChild(createImportLootEntriesXmlButton());
    menu->addChild(createImportDkpEntriesXmlButton());

    const auto window = cocos2d::Director::getInstance()->getWinSize();
    namesInUse_ = cocos2d::Label::create("", 18);
    namesInUse_->setColor(cocos2d::Color3B(64, 64, 64));
    namesInUse_->setPosition(window.width * 0.5f, window.height * 0.635f);
    addChild(namesInUse_);
    showNamesInUse(namesInUseNow());

    setOnFilesDropped(importDroppedFiles);
    setOnKeyPressed(importPastedHistory);
    return true;
}

}  // namespace velto::brevane::scenes
