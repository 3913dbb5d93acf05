#include <gtest/gtest.h>

#include <QClipboard>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QPoint>
#include <QSettings>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "scenes/CheckBeforePasting.h"
#include "scenes/ModuleState.h"
#include "support/CapturedLog.h"
#include "support/DialogDriver.h"
#include "support/HistoryXml.h"
#include "support/TempFile.h"
#include "support/TimeZone.h"
#include "support/Window.h"

namespace {

using quilmere::test::dataFile;
using quilmere::test::readFile;
using Driver = quilmere::test::DialogDriver;
using quilmere::test::dkpRecord;
using quilmere::test::HistoryXml;

const std::string warningBox = "Warning!: Name translation hasn't been imported yet";
const std::string dkpSuccess = "DKP: DKP entries have been put in the clipboard.";
const std::string lootSuccess = "DKP: DKP loot entries have been put in the clipboard.";
const std::string sentinel = "what the clipboard held before";
// What the check finds in the fixtures: the decay's percentage names nobody, and the names file
// has no line for Cëlia.
const std::string checkDkp =
    "Check before pasting: Command line 5 names no player (a decay's percentage, say).";
const std::string checkDkpTranslated =
    "Check before pasting: No Discord name for 1 player: Cëlia.\n"
    "Command line 5 names no player (a decay's percentage, say).";
const std::string checkLootTranslated =
    "Check before pasting: No Discord name for 1 player: Cëlia.";

enum class Button { namesCsv, lootXml, dkpXml };

// Every test starts as the program does, in a process of its own or after others: no names
// translation loaded.
class ImportActions : public testing::Test {
protected:
    void SetUp() override {
        velto::brevane::scenes::testing::resetModuleState();
        forgetCopies();
        delegate_.initGLContextAttrs();
        ASSERT_TRUE(delegate_.applicationDidFinishLaunching());
        QGuiApplication::clipboard()->setText(QString::fromStdString(sentinel));
    }

    void TearDown() override { cocos2d::Director::getInstance()->end(); }

    // Clicks a button of the window and answers its dialogs; gives what the dialogs showed.
    std::vector<std::string> click(Button button, std::vector<Driver::Step> steps) {
        const Driver driver(std::move(steps));
        click(button);
        return driver.seen();
    }

    // Clicks a button, for a driver the test made.
    static void click(Button button) {
        const int y = button == Button::namesCsv ? 120 : button == Button::lootXml ? 240 : 360;
        QTest::mouseClick(quilmere::test::programWindow(), Qt::LeftButton, {}, QPoint(450, y));
    }

    // As on a machine where the window never ran: no copy log, no choice kept.
    static void forgetCopies() {
        std::filesystem::remove(velto::brevane::scenes::copyLogPath());
        QSettings(QSettings::UserScope, QStringLiteral("quilmere"), QStringLiteral("quilmere"))
            .clear();
    }

    std::string clipboard() const {
        return QGuiApplication::clipboard()->text().toUtf8().toStdString();
    }

    // Drops the URLs on the window as a file manager does, through Qt's drag-and-drop events,
    // and answers the dialogs that follow; gives what they showed.
    std::vector<std::string> drop(const QList<QUrl>& urls, std::vector<Driver::Step> steps) {
        const Driver driver(std::move(steps));
        QWidget* window = quilmere::test::programWindow();
        EXPECT_TRUE(window->acceptDrops());
        QMimeData data;
        data.setUrls(urls);
        const QPoint point(450, 240);
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &move);
        QDropEvent dropped(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &dropped);
        EXPECT_TRUE(dropped.isAccepted());
        // The drop is handled from the event loop, once the drag has ended.
        quilmere::test::processEventsFor(200);
        return driver.seen();
    }

    static QUrl fileUrl(const std::string& path) {
        return QUrl::fromLocalFile(QString::fromStdString(path));
    }

    // What the screen shows under the names button, and what a screen reader says of the button.
    static std::pair<std::string, std::string> namesInUse() {
        std::pair<std::string, std::string> shown;
        for (auto* node : cocos2d::Director::getInstance()->getRunningScene()->getChildren()) {
            if (const auto* label = dynamic_cast<cocos2d::Label*>(node)) {
                shown.first = label->getString();
            } else if (const auto* menu = dynamic_cast<cocos2d::Menu*>(node)) {
                shown.second = menu->getItems().front()->getAccessibleDescription();
            }
        }
        return shown;
    }

    bool importNames(const std::string& path) {
        return click(Button::namesCsv, {Driver::chooseFile(path)}) ==
               std::vector<std::string>{"file dialog"};
    }

private:
    velto::brevane::AppDelegate delegate_;
};

TEST_F(ImportActions, FirstXmlImportWarnsBeforeTheDialogAndKeepsInGameNames) {
    const std::string path = dataFile("dkp_history.xml");
    quilmere::test::CapturedLog log;
    const auto seen = click(Button::dkpXml, {Driver::dismissMessage(), Driver::chooseFile(path),
                                             Driver::dismissMessage(), Driver::dismissMessage()});
    EXPECT_EQ(seen, (std::vector<std::string>{warningBox, "file dialog", checkDkp, dkpSuccess}));
    EXPECT_EQ(clipboard(), readFile(dataFile("dkp_history.expected")));
    const std::string text = log.text();
    EXPECT_NE(text.find("DKP entries XML selected: " + path + ".\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Parsed data:\nDkp entry:\nplayers - Árvën, Bob, Cëlia\nvalue - 10\n"),
              std::string::npos);
    EXPECT_NE(text.find("Copy to clipboard was a success.\n"), std::string::npos);
}

TEST_F(ImportActions, NamesCsvNeverWarnsAndThenTranslates) {
    quilmere::test::CapturedLog log;
    ASSERT_TRUE(importNames(dataFile("names.csv")));
    EXPECT_EQ(clipboard(), sentinel);  // the names import puts nothing on the clipboard
    EXPECT_NE(log.text().find("Selected file URL: " + dataFile("names.csv") +
                              ".\nParsed data:\nName translation entry:\n"
                              "Discord name - arven#1204\nIn-game name - Árvën\n"),
              std::string::npos);

    const auto seen = click(Button::dkpXml, {Driver::chooseFile(dataFile("dkp_history.xml")),
                                             Driver::dismissMessage(), Driver::dismissMessage()});
    EXPECT_EQ(seen, (std::vector<std::string>{"file dialog", checkDkpTranslated, dkpSuccess}));
    EXPECT_EQ(clipboard(), readFile(dataFile("dkp_history_translated.expected")));
    // What the lines would get wrong follows the account of the records.
    EXPECT_NE(
        log.text().find("reason - unknown\n\n"
                        "warning: no Discord name for 1 player: Cëlia\n"
                        "warning: command line 5 names no player (a decay's percentage, say)\n"
                        "Copy to clipboard was a success.\n"),
        std::string::npos)
        << log.text();
}

TEST_F(ImportActions, ThreeRecordsGiveThreeLinesInOrderAndNothingElse) {
    const auto seen = click(Button::lootXml, {Driver::dismissMessage(),
                                              Driver::chooseFile(dataFile("loot_history.xml")),
                                              Driver::dismissMessage()});
    EXPECT_EQ(seen, (std::vector<std::string>{warningBox, "file dialog", lootSuccess}));
    EXPECT_EQ(clipboard(),
              "!dkp [add] [Árvën] [-35] [19436] [Cloak of Embers, Lesser]\n"
              "!dkp [add] [Bob] [-120] [4294967295] [Ring of the Tide]\n"
              "!dkp [add] [Cëlia] [15] [2] [Tome of Ash]\n");
}

TEST_F(ImportActions, AnEmptyHistoryEmptiesTheClipboardAndStillReportsSuccess) {
    quilmere::test::CapturedLog log;
    const auto seen = click(Button::dkpXml, {Driver::dismissMessage(),
                                             Driver::chooseFile(dataFile("empty_loot_history.xml")),
                                             Driver::dismissMessage()});
    EXPECT_EQ(seen, (std::vector<std::string>{warningBox, "file dialog", dkpSuccess}));
    EXPECT_EQ(clipboard(), "");
    EXPECT_NE(log.text().find("Parsed data:\n\nCopy to clipboard was a success.\n"),
              std::string::npos);
}

TEST_F(ImportActions, CancellingTheDialogChangesNothing) {
    quilmere::test::CapturedLog log;
    const auto seen = click(Button::dkpXml, {Driver::dismissMessage(), Driver::cancelFileDialog()});
    EXPECT_EQ(seen, (std::vector<std::string>{warningBox, "file dialog"}));
    EXPECT_EQ(clipboard(), sentinel);
    EXPECT_EQ(log.text(), "");

    EXPECT_EQ(click(Button::namesCsv, {Driver::cancelFileDialog()}),
              std::vector<std::string>{"file dialog"});
    EXPECT_EQ(log.text(), "");
}

TEST_F(ImportActions, ClicksBesideTheButtonsDoNothing) {
    quilmere::test::CapturedLog log;
    const Driver driver({});
    for (const QPoint point : {QPoint(450, 60), QPoint(450, 180), QPoint(450, 300),
                               QPoint(450, 420), QPoint(5, 240), QPoint(895, 360)}) {
        QTest::mouseClick(quilmere::test::programWindow(), Qt::LeftButton, {}, point);
    }
    quilmere::test::processEventsFor(200);
    EXPECT_TRUE(driver.seen().empty());
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(clipboard(), sentinel);
}

// The root element, not the button, decides the kind of history.
TEST_F(ImportActions, TheLootButtonWithADkpHistoryGivesDkpLines) {
    const auto seen = click(
        Button::lootXml, {Driver::dismissMessage(), Driver::chooseFile(dataFile("dkp_history.xml")),
                          Driver::dismissMessage(), Driver::dismissMessage()});
    EXPECT_EQ(seen, (std::vector<std::string>{warningBox, "file dialog", checkDkp, lootSuccess}));
    EXPECT_EQ(clipboard(), readFile(dataFile("dkp_history.expected")));
}

TEST_F(ImportActions, BadFilesAreReportedAndLeaveTheClipboardAlone) {
    const std::string wrongRoot = dataFile("wrong_root.xml");
    const std::string outOfRange = dataFile("dkp_value_out_of_range.xml");
    const std::string truncated = dataFile("broken_truncated.xml");
    // The file's name in a plain sentence, then the library's own message.
    const std::vector<std::pair<std::string, std::string>> xmlCases = {
        {wrongRoot,
         "wrong_root.xml is not a DKP or loot history.\nNo parser for XML of type "
         "'DKPHistory' from file '" +
             wrongRoot + "'."},
        {outOfRange,
         "dkp_value_out_of_range.xml holds a record that cannot be converted.\nDKP value "
         "'40000' in 'dkp' on line 2 is out of range."},
        {truncated,
         "broken_truncated.xml ends before its history does, on line 9: the export was not copied "
         "whole.\nMalformed XML in file '" +
             truncated + "': XML_ERROR_PARSING at line 1."},
        {dataFile("addon_less_than_three.xml"),
         "The reason on line 14 of addon_less_than_three.xml holds a '<' that the add-on did not "
         "escape.\nMalformed XML in file '" +
             dataFile("addon_less_than_three.xml") + "': XML_ERROR_PARSING at line 14."},
    };
    for (const auto& [path, message] : xmlCases) {
        quilmere::test::CapturedLog log;
        const auto seen = click(Button::dkpXml, {Driver::dismissMessage(), Driver::chooseFile(path),
                                                 Driver::dismissMessage()});
        EXPECT_EQ(seen,
                  (std::vector<std::string>{warningBox, "file dialog", "Error!: " + message}));
        EXPECT_EQ(clipboard(), sentinel);
        EXPECT_NE(log.text().find("Import failed: " + message + "\n"), std::string::npos);
        EXPECT_EQ(log.text().find("Parsed data:"), std::string::npos);
    }

    const auto seen = click(Button::namesCsv, {Driver::chooseFile(dataFile("names_empty.csv")),
                                               Driver::dismissMessage()});
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "file dialog", "Error!: names_empty.csv holds no names.\nCSV is empty."}));

    // Still running and usable, and still without a names translation.
    EXPECT_EQ(click(Button::lootXml,
                    {Driver::dismissMessage(), Driver::chooseFile(dataFile("loot_history.xml")),
                     Driver::dismissMessage()}),
              (std::vector<std::string>{warningBox, "file dialog", lootSuccess}));
    EXPECT_EQ(clipboard(), readFile(dataFile("loot_history.expected")));
}

TEST_F(ImportActions, ASecondNamesCsvReplacesTheFirst) {
    const quilmere::test::TempFile second("arven-second#7,Árvën\n", ".csv");
    ASSERT_TRUE(importNames(dataFile("names.csv")));
    ASSERT_TRUE(importNames(second.path()));
    click(Button::dkpXml,
          {Driver::chooseFile(dataFile("empty_dkp_history.xml")), Driver::dismissMessage()});
    click(Button::lootXml,
          {Driver::chooseFile(dataFile("loot_history.xml")), Driver::dismissMessage()});
    EXPECT_EQ(clipboard(),
              "!dkp [add] [arven-second#7] [-35] [19436] [Cloak of Embers, Lesser]\n"
              "!dkp [add] [Bob] [-120] [4294967295] [Ring of the Tide]\n"
              "!dkp [add] [Cëlia] [15] [2] [Tome of Ash]\n");
}

// Where the last history or names file was chosen, typed whole or picked, in this run or the
// last: the next dialog opens there.
TEST_F(ImportActions, TheFileDialogOpensWhereTheLastFileWasChosen) {
    const quilmere::test::TempFile elsewhere("arven#1204,Árvën\n", ".csv");
    const std::string tempFolder = std::filesystem::path(elsewhere.path()).parent_path().string();
    const std::string dataFolder = std::filesystem::canonical(QUILMERE_TEST_DATA_DIR).string();
    ASSERT_NE(tempFolder, dataFolder);
    const auto openedIn = [] {
        const Driver driver({Driver::cancelFileDialog()});
        QTest::mouseClick(quilmere::test::programWindow(), Qt::LeftButton, {}, QPoint(450, 120));
        return driver.folders();
    };
    ASSERT_TRUE(importNames(dataFile("names.csv")));
    EXPECT_EQ(openedIn(), std::vector<std::string>{dataFolder});
    ASSERT_TRUE(importNames(elsewhere.path()));
    EXPECT_EQ(openedIn(), std::vector<std::string>{tempFolder});

    // The program started again finds it where Qt keeps it.
    cocos2d::Director::getInstance()->end();
    velto::brevane::scenes::testing::resetModuleState();
    velto::brevane::AppDelegate delegate;
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    EXPECT_EQ(openedIn(), std::vector<std::string>{tempFolder});
}

// However much the check finds, its box shows every finding, scrolling: nothing is only in a log
// that nobody sees. Escape cancels: nothing is copied and the log says so; copied, the lines
// are on the clipboard and the "DKP" box says so.
TEST_F(ImportActions, TheCheckBeforePastingShowsEveryFindingAndEscapeCopiesNothing) {
    const quilmere::test::TempFile names("nobody#1,Nobody\n", ".csv");
    std::string players;
    for (int i = 0; i < 100000; ++i) {
        // Appended piece by piece: GCC 12 at -O3 warns falsely on "x" + std::string.
        players.append("P").append(std::to_string(i)).append(",");
    }
    auto xml = HistoryXml::dkp();
    xml.add(dkpRecord(players, "1", "DKP Adjust"));
    for (int i = 0; i < 14; ++i) {
        xml.add(dkpRecord("A,B,C", "1,2", "DKP Adjust"));
    }
    const quilmere::test::TempFile history(xml.text(), ".xml");
    ASSERT_TRUE(importNames(names.path()));
    quilmere::test::CapturedLog log;
    std::vector<Driver::Box> boxes;
    std::size_t shown = 0;
    {
        const Driver cancelled(
            {Driver::chooseFile(history.path()), Driver::dismissMessageWith(Qt::Key_Escape)});
        click(Button::dkpXml);
        boxes = cancelled.boxes();
        shown = cancelled.seen().size();
    }
    ASSERT_EQ(boxes.size(), 1u);
    const auto& box = boxes.front();
    std::vector<std::string> expected = {
        "No Discord name for 100,003 players: P0, P1, P2, P3, P4, P5, P6, P7, P8, P9 and 99,993 "
        "more."};
    for (int line = 3; line <= 16; ++line) {
        expected.push_back("Skipped the record on line " + std::to_string(line) +
                           ": 2 DKP values for 3 players.");
    }
    EXPECT_EQ(box.texts, expected);
    EXPECT_EQ(box.status, "1 line will be copied.");
    EXPECT_EQ(box.go, "Copy");
    EXPECT_EQ(shown, 2u);  // the file dialog and the check: no "DKP" box
    EXPECT_EQ(clipboard(), sentinel);
    EXPECT_NE(log.text().find("Nothing was copied: the check before pasting was cancelled.\n"),
              std::string::npos);
    // The log has them all too: every name, and the record on the last line.
    EXPECT_NE(log.text().find("P99999, A, B, C\nwarning: skipped the record on line 3:"),
              std::string::npos);

    const auto copied = click(
        Button::dkpXml, {Driver::chooseFile(history.path()),
                         Driver::dismissMessageWith(Qt::Key_Space), Driver::dismissMessage()});
    ASSERT_FALSE(copied.empty());
    EXPECT_EQ(copied.back(), dkpSuccess);
    EXPECT_EQ(clipboard().substr(0, 21), "!dkp [add] [P0,P1,P2,");
}

// A text the clipboard cannot hold as UTF-8 must not be reported as ready to paste.
TEST_F(ImportActions, AFailedCopyIsAnErrorNotASuccess) {
    const quilmere::test::TempFile latin1(
        HistoryXml::dkp().add(dkpRecord("Ren\xe9", "1", "DKP Adjust")).text(), ".xml");
    quilmere::test::CapturedLog log;
    const auto seen = click(
        Button::dkpXml,
        {Driver::dismissMessage(), Driver::chooseFile(latin1.path()), Driver::dismissMessage()});
    EXPECT_EQ(seen,
              (std::vector<std::string>{
                  warningBox, "file dialog",
                  "Error!: The command lines could not be put in the clipboard: 'Ren\xEF\xBF\xBD' "
                  "on command line 1 is not UTF-8 (the history was not saved as UTF-8)."}));
    EXPECT_NE(log.text().find("Copy to clipboard was a failure.\n"), std::string::npos);
    EXPECT_EQ(clipboard(), "");
}

// A dropped history runs the import of the button that its root element names.
TEST_F(ImportActions, ADroppedHistoryIsImportedAsItsButtonWouldImportIt) {
    struct Case {
        std::string file;
        std::string chosenLine;
        std::vector<std::string> seen;
    };
    const std::vector<Case> cases = {
        {"dkp_history.xml", "DKP entries XML selected: ", {warningBox, checkDkp, dkpSuccess}},
        {"loot_history.xml", "Selected file URL: ", {warningBox, lootSuccess}},
    };
    for (const auto& [file, chosenLine, seen] : cases) {
        const std::string path = dataFile(file);
        quilmere::test::CapturedLog log;
        EXPECT_EQ(
            drop({fileUrl(path)}, std::vector<Driver::Step>(seen.size(), Driver::dismissMessage())),
            seen);
        EXPECT_EQ(clipboard(), readFile(dataFile(file.substr(0, file.size() - 4) + ".expected")));
        EXPECT_NE(log.text().find(chosenLine + path + ".\nParsed data:\n"), std::string::npos)
            << log.text();
    }
}

TEST_F(ImportActions, ANamesCsvDroppedWithAHistoryIsImportedFirst) {
    quilmere::test::CapturedLog log;
    const std::string names = dataFile("names.csv");
    const std::string history = dataFile("dkp_history.xml");
    EXPECT_EQ(drop({fileUrl(history), fileUrl(names)},
                   {Driver::dismissMessage(), Driver::dismissMessage()}),
              (std::vector<std::string>{checkDkpTranslated, dkpSuccess}));
    EXPECT_EQ(clipboard(), readFile(dataFile("dkp_history_translated.expected")));
    const std::string text = log.text();
    EXPECT_LT(text.find("Selected file URL: " + names + "."),
              text.find("DKP entries XML selected: " + history + "."));

    // The translation stays for the next drop, and a CSV alone puts nothing on the clipboard.
    QGuiApplication::clipboard()->setText(QString::fromStdString(sentinel));
    EXPECT_TRUE(drop({fileUrl(dataFile("names_crlf.csv"))}, {}).empty());
    EXPECT_EQ(clipboard(), sentinel);
}

// Nothing is imported from a drop that cannot be taken whole.
TEST_F(ImportActions, DropsOfTwoFilesOfOneKindAreRefused) {
    const std::string oneHistory =
        "Error!: Only one history can be imported at a time; nothing "
        "was imported.";
    const std::string oneNamesFile =
        "Error!: Only one names translation CSV can be imported at a "
        "time; nothing was imported.";
    const QUrl names = fileUrl(dataFile("names.csv"));
    const QUrl dkp = fileUrl(dataFile("dkp_history.xml"));
    const QUrl loot = fileUrl(dataFile("loot_history.xml"));
    const std::vector<std::pair<QList<QUrl>, std::string>> cases = {
        {{dkp, loot}, oneHistory},
        {{names, dkp, loot}, oneHistory},
        {{names, fileUrl(dataFile("names_crlf.csv")), dkp}, oneNamesFile},
    };
    for (const auto& [urls, message] : cases) {
        quilmere::test::CapturedLog log;
        EXPECT_EQ(drop(urls, {Driver::dismissMessage()}), std::vector<std::string>{message});
        EXPECT_EQ(clipboard(), sentinel);
        EXPECT_EQ(log.text().find("Selected"), std::string::npos) << log.text();
        EXPECT_NE(log.text().find(
                      "Drop refused: " + message.substr(std::string("Error!: ").size()) + "\n"),
                  std::string::npos)
            << log.text();
    }
    // No names translation was taken from the refused drops.
    EXPECT_EQ(
        drop({dkp}, {Driver::dismissMessage(), Driver::dismissMessage(), Driver::dismissMessage()}),
        (std::vector<std::string>{warningBox, checkDkp, dkpSuccess}));
}

TEST_F(ImportActions, BadDropsEndAsTheDialogsPathWouldOrAreIgnored) {
    const std::string folder = QUILMERE_TEST_DATA_DIR;
    const std::string missingCsv = dataFile("missing.csv");
    const std::string wrongRoot = dataFile("wrong_root.xml");
    const quilmere::test::TempFile badLoot(
        HistoryXml::loot().add(quilmere::test::Record("lootentry", {{"player", "A"}})).text(),
        ".xml");
    struct Case {
        QList<QUrl> urls;
        std::vector<std::string> seen;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {{fileUrl(folder)},
         {warningBox, "Error!: data cannot be read.\nCould not read XML file '" + folder +
                          "': XML_ERROR_FILE_READ_ERROR at line 0."},
         "DKP entries XML selected: " + folder + "."},
        {{fileUrl(missingCsv)},
         {"Error!: missing.csv does not exist.\nCSV is empty."},
         "Selected file URL: " + missingCsv + "."},
        {{fileUrl(dataFile("missing.xml"))},
         {warningBox,
          "Error!: missing.xml does not exist.\nMissing first element of XML "
          "under path '" +
              dataFile("missing.xml") + "'."},
         "DKP entries XML selected: " + dataFile("missing.xml") + "."},
        {{fileUrl(wrongRoot)},
         {warningBox,
          "Error!: wrong_root.xml is not a DKP or loot history.\nNo parser for XML "
          "of type 'DKPHistory' from file '" +
              wrongRoot + "'."},
         "DKP entries XML selected: " + wrongRoot + "."},
        {{fileUrl(badLoot.path())},
         {warningBox, "Error!: " + std::filesystem::path(badLoot.path()).filename().string() +
                          " holds a record that cannot be converted.\nMissing element "
                          "'itemnumber' in 'lootentry' on line 2."},
         "Selected file URL: " + badLoot.path() + "."},
        // A names file that fails stops the history dropped with it.
        {{fileUrl(dataFile("names_empty.csv")), fileUrl(dataFile("dkp_history.xml"))},
         {"Error!: names_empty.csv holds no names.\nCSV is empty."},
         "Import failed: names_empty.csv holds no names.\nCSV is empty."},
        {{QUrl("https://example.org/dkp_history.xml")},
         {},
         "Ignored a dropped item that is not a file: https://example.org/dkp_history.xml."},
    };
    for (const auto& [urls, seen, logged] : cases) {
        quilmere::test::CapturedLog log;
        std::vector<Driver::Step> steps(seen.size(), Driver::dismissMessage());
        EXPECT_EQ(drop(urls, steps), seen);
        EXPECT_EQ(clipboard(), sentinel);
        EXPECT_NE(log.text().find(logged), std::string::npos) << log.text();
        EXPECT_EQ(log.text().find("Parsed data:"), std::string::npos);
    }
}

// Keys alone, as an officer without a mouse works: Tab to an item, then Return, Space or the
// keypad's Enter run its action, with the same boxes, the same dialog and the same lines as a
// click; when its boxes close, the focus is where it was.
TEST_F(ImportActions, KeysAloneRunEveryActionAsAClickWould) {
    QWidget* window = quilmere::test::programWindow();
    QTest::keyClick(window, Qt::Key_Tab);
    {
        const Driver driver({Driver::chooseFile(dataFile("names.csv"))});
        QTest::keyClick(window, Qt::Key_Return);
        EXPECT_EQ(driver.seen(), std::vector<std::string>{"file dialog"});
    }

    QTest::keyClick(window, Qt::Key_Tab);
    {
        const Driver driver({Driver::chooseFile(dataFile("loot_history.xml")),
                             Driver::dismissMessage(), Driver::dismissMessage()});
        QTest::keyClick(window, Qt::Key_Space);
        EXPECT_EQ(driver.seen(),
                  (std::vector<std::string>{"file dialog", checkLootTranslated, lootSuccess}));
    }
    EXPECT_EQ(clipboard(),
              "!dkp [add] [arven#1204] [-35] [19436] [Cloak of Embers, Lesser]\n"
              "!dkp [add] [bobby#0042] [-120] [4294967295] [Ring of the Tide]\n"
              "!dkp [add] [Cëlia] [15] [2] [Tome of Ash]\n");

    QTest::keyClick(window, Qt::Key_Down);
    {
        const Driver driver({Driver::chooseFile(dataFile("dkp_history.xml")),
                             Driver::dismissMessage(), Driver::dismissMessage()});
        QTest::keyClick(window, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(driver.seen(),
                  (std::vector<std::string>{"file dialog", checkDkpTranslated, dkpSuccess}));
    }
    EXPECT_EQ(clipboard(), readFile(dataFile("dkp_history_translated.expected")));

    // Still on the DKP button once its box has closed: Return opens its dialog again.
    QGuiApplication::clipboard()->setText(QString::fromStdString(sentinel));
    quilmere::test::CapturedLog log;
    {
        const Driver driver({Driver::cancelFileDialog()});
        QTest::keyClick(window, Qt::Key_Return);
        EXPECT_EQ(driver.seen(), std::vector<std::string>{"file dialog"});
    }
    // Round to the first item, the names import, and back.
    QTest::keyClick(window, Qt::Key_Tab);
    QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
    {
        const Driver driver(
            {Driver::chooseFile(dataFile("empty_dkp_history.xml")), Driver::dismissMessage()});
        QTest::keyClick(window, Qt::Key_Return);
        EXPECT_EQ(driver.seen(), (std::vector<std::string>{"file dialog", dkpSuccess}));
    }
    EXPECT_NE(log.text().find("DKP entries XML selected: " + dataFile("empty_dkp_history.xml")),
              std::string::npos);
    EXPECT_EQ(clipboard(), "");
}

// The add-on's export is text copied out of the game: pasted on the window, it is taken as a
// dropped history file is, and its lines take its place on the clipboard.
TEST_F(ImportActions, APastedHistoryIsImportedAsADroppedFileWouldBe) {
    QWidget* window = quilmere::test::programWindow();
    struct Case {
        std::string file;
        Qt::Key key;
        Qt::KeyboardModifier modifier;
        std::string chosenLine;
        std::vector<std::string> seen;
    };
    const std::vector<Case> cases = {
        {"loot_history.xml",
         Qt::Key_V,
         Qt::ControlModifier,
         "Selected file URL: the clipboard.",
         {warningBox, lootSuccess}},
        {"dkp_history.xml",
         Qt::Key_Insert,
         Qt::ShiftModifier,
         "DKP entries XML selected: the clipboard.",
         {warningBox, checkDkp, dkpSuccess}},
    };
    for (const auto& c : cases) {
        QGuiApplication::clipboard()->setText(QString::fromStdString(readFile(dataFile(c.file))));
        quilmere::test::CapturedLog log;
        const Driver driver(std::vector<Driver::Step>(c.seen.size(), Driver::dismissMessage()));
        QTest::keyClick(window, c.key, c.modifier);
        EXPECT_EQ(driver.seen(), c.seen) << c.file;
        EXPECT_EQ(clipboard(),
                  readFile(dataFile(c.file == "dkp_history.xml" ? "dkp_history.expected"
                                                                : "loot_history.expected")));
        EXPECT_NE(log.text().find(c.chosenLine + "\nParsed data:\n"), std::string::npos)
            << log.text();
    }
    // A plain V, or a V held down, is no paste.
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(readFile(dataFile("dkp_history.xml"))));
    const Driver none({});
    QTest::keyClick(window, Qt::Key_V);
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(), true);
    QApplication::sendEvent(window, &repeated);
    quilmere::test::processEventsFor(100);
    EXPECT_TRUE(none.seen().empty());
}

TEST_F(ImportActions, PastedTextThatIsNoHistoryIsRefusedAndKept) {
    QWidget* window = quilmere::test::programWindow();
    const std::string notAHistory(50 * 1024 * 1024, 'x');
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<names>arven#1204,Árvën</names>",
         "The clipboard is not a DKP or loot history.\nNo parser for XML of type 'names' from "
         "file 'the clipboard'."},
        {"Árvën,Bob,Cëlia",
         "The clipboard is not a DKP or loot history.\nMalformed XML in file "
         "'the clipboard': XML_ERROR_PARSING_TEXT at line 1."},
        {notAHistory,
         "The clipboard is not a DKP or loot history.\nMalformed XML in file 'the "
         "clipboard': XML_ERROR_PARSING_TEXT at line 1."},
    };
    for (const auto& [text, message] : cases) {
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
        quilmere::test::CapturedLog log;
        const Driver driver({Driver::dismissMessage(), Driver::dismissMessage()});
        QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(driver.seen(), (std::vector<std::string>{warningBox, "Error!: " + message}));
        EXPECT_TRUE(clipboard() == text) << "the clipboard no longer holds the pasted text";
        EXPECT_NE(log.text().find("Import failed: " + message), std::string::npos);
    }

    // Nothing to take: no text at all, or an image.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (const auto& fill : std::vector<std::function<void()>>{
             [] { QGuiApplication::clipboard()->clear(); },
             [&image] { QGuiApplication::clipboard()->setImage(image); }}) {
        fill();
        const Driver driver({Driver::dismissMessage()});
        QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(driver.seen(),
                  std::vector<std::string>{
                      "Error!: The clipboard holds no text: copy the history out of the game "
                      "first."});
    }
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());

    // And the window still answers.
    EXPECT_TRUE(importNames(dataFile("names.csv")));
}

// Week after week in the window: the check says what was copied before, leaves it out, and the
// copy log keeps what the lines gave; turned off, the records copied before go again.
TEST_F(ImportActions, NeverTwiceWhatTheWindowCopied) {
    const quilmere::test::TimeZone utc("UTC0");
    ASSERT_TRUE(importNames(dataFile("names.csv")));
    const auto first = click(Button::dkpXml, {Driver::chooseFile(dataFile("copy_dkp_week1.xml")),
                                              Driver::dismissMessage(), Driver::dismissMessage()});
    ASSERT_EQ(first.back(), dkpSuccess);
    const std::string week1 = clipboard();
    EXPECT_EQ(std::count(week1.begin(), week1.end(), '\n'), 5);

    std::vector<Driver::Box> boxes;
    {
        const Driver driver({Driver::chooseFile(dataFile("copy_dkp_week2.xml")),
                             Driver::dismissMessage(), Driver::dismissMessage()});
        click(Button::dkpXml);
        boxes = driver.boxes();
        EXPECT_EQ(driver.seen().back(), dkpSuccess);
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].texts.at(1).rfind("4 of 8 records were copied before (the last copy ", 0),
              0u);
    EXPECT_EQ(boxes[0].texts.at(2),
              "The record on line 49 changed since it was copied: left out (the bot has its old "
              "values: -10 then, a value for each player now).");
    EXPECT_EQ(boxes[0].choices, std::vector<std::string>{"[x] Leave out records copied before"});
    EXPECT_EQ(boxes[0].status, "4 lines will be copied.");
    EXPECT_EQ(clipboard(),
              "!dkp [add] [arven#1204,bobby#0042,Cëlia] [10] [-] [On Time Bonus]\n"
              "!dkp [add] [bobby#0042] [5] [-] [DKP Adjust]\n"
              "!dkp [add] [bobby#0042] [5] [-] [DKP Adjust]\n"
              "!dkp [add] [Cëlia] [2] [-] [DKP Adjust]\n");

    // The choice turned off, the box follows it at once, and the records go again.
    {
        const Driver driver({Driver::chooseFile(dataFile("copy_dkp_week2.xml")),
                             Driver::turnChoice("Leave out records copied before"),
                             Driver::dismissMessage(), Driver::dismissMessage()});
        click(Button::dkpXml);
        boxes = driver.boxes();
    }
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].status, "1 line will be copied.");  // all but the one without a time
    // The decay kept, its percentage a line that names nobody: that choice is offered too.
    EXPECT_EQ(boxes[1].choices, (std::vector<std::string>{"[ ] Leave out records copied before",
                                                          "[ ] Skip lines that name no player"}));
    EXPECT_EQ(boxes[1].status, "11 lines will be copied.");
    EXPECT_NE(clipboard().find("[Weekly Decay]"), std::string::npos);
    // The choice is kept, as the officer left it, for the next history and the next run.
    EXPECT_FALSE(velto::brevane::scenes::keptChoices().has(
        velto::brevane::brevaner::data::Choice::leaveOutCopied));
}

// Lines longer than one Discord message are copied part by part, the next at each press; a
// record counts as copied once every part holding its lines was.
TEST_F(ImportActions, LinesLongerThanAMessageAreCopiedPartByPart) {
    auto xml = HistoryXml::dkp();
    for (int record = 0; record < 60; ++record) {
        std::string players;
        for (int player = 0; player < 8; ++player) {
            players.append("Player").append(std::to_string(record * 8 + player)).append(",");
        }
        xml.add(quilmere::test::addonDkpRecord(players, "10", 1800000000 - record));
    }
    const quilmere::test::TempFile history(xml.text(), ".xml");
    std::vector<Driver::Box> boxes;
    std::vector<std::string> seen;
    {
        // Three presses of five, then Escape: the officer stops after part 3.
        const Driver driver({Driver::dismissMessage(), Driver::chooseFile(history.path()),
                             Driver::dismissMessage(), Driver::dismissMessage(),
                             Driver::dismissMessage(), Driver::dismissMessageWith(Qt::Key_Escape)});
        click(Button::dkpXml);
        boxes = driver.boxes();
        seen = driver.seen();
    }
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].go, "Copy part 1 of 4");
    EXPECT_EQ(boxes[0].status,
              "60 lines will be copied in 4 parts, each one Discord message: paste each before "
              "you copy the next.");
    EXPECT_EQ(boxes[1].status,
              "Part 1 of 4 is on the clipboard: paste it in the chat, then come back for part 2.");
    EXPECT_EQ(boxes[3].go, "Copy part 4 of 4");
    EXPECT_TRUE(boxes[1].choices.empty());  // once a part is copied, the parts stay as they are
    EXPECT_NE(seen.back(), dkpSuccess);
    // Each part went to the clipboard as the box said, no more than a message holds, whole
    // lines each.
    std::size_t copiedLines = 0;
    for (std::size_t part = 1; part < boxes.size(); ++part) {
        const std::string& text = boxes[part].clipboard;
        EXPECT_LE(QString::fromStdString(text).size(), 2000);
        EXPECT_EQ(text.back(), '\n');
        EXPECT_NE(text, boxes[part - 1].clipboard);
        copiedLines += static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    }
    EXPECT_EQ(clipboard(), boxes.back().clipboard);  // cancelled: nothing more went
    // The records of the first three parts are copied before now: the rest come next time.
    std::vector<Driver::Box> again;
    {
        const Driver driver({Driver::dismissMessage(), Driver::chooseFile(history.path()),
                             Driver::dismissMessage(), Driver::dismissMessage()});
        click(Button::dkpXml);
        again = driver.boxes();
    }
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again[0].go, "Copy");
    EXPECT_EQ(again[0].texts.at(0).rfind("No Discord name", 0), std::string::npos);
    const std::string rest = clipboard();
    EXPECT_EQ(static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '\n')),
              60 - copiedLines);
}

// A history the reader refuses for a '<' the add-on left in a text: its "Error!" box offers to
// read it as text, and then its lines go as the tool's --repair-text gives them.
TEST_F(ImportActions, TheErrorBoxOffersToReadALessThanAsText) {
    const auto seen =
        click(Button::dkpXml,
              {Driver::dismissMessage(), Driver::chooseFile(dataFile("addon_guild_in_reason.xml")),
               Driver::pressMessageButton("Read '<' as text"), Driver::dismissMessage(),
               Driver::dismissMessage()});
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[2].rfind("Error!: The reason on line 6 of addon_guild_in_reason.xml holds a "
                            "'<' that the add-on did not escape.",
                            0),
              0u);
    EXPECT_EQ(seen.back(), dkpSuccess);
    EXPECT_EQ(clipboard(), "!dkp [add] [Árvën,Cëlia] [4] [-] [unknown]\n");
}

}  // namespace

// The check names the players without a Discord name; "Add names…" completes the names file in
// use, typed as a person types, and the lines follow it at once.
TEST_F(ImportActions, AddNamesCompletesTheNamesFileInUse) {
    EXPECT_EQ(namesInUse(), std::make_pair(std::string("No names translation in use."),
                                           std::string("No names translation in use.")));
    const std::string before = "arven#1204,Árvën\r\nbobby#0042,Bob";
    const quilmere::test::TempFile names(before, ".csv");
    ASSERT_TRUE(importNames(names.path()));
    const std::string file = std::filesystem::path(names.path()).filename().string();
    EXPECT_EQ(namesInUse().first, "Names translation in use: " + file + ", 2 names.");
    EXPECT_EQ(namesInUse().second, namesInUse().first);

    // A name that cannot be read back is refused beside its field, and nothing is saved; then
    // Cancel changes nothing.
    {
        const Driver driver({Driver::chooseFile(dataFile("dkp_history.xml")),
                             Driver::pressChoiceButton("Add names…"), Driver::fillFields({"a,b"}),
                             Driver::cancelFields(), Driver::dismissMessageWith(Qt::Key_Escape)});
        click(Button::dkpXml);
        EXPECT_EQ(driver.seen(), (std::vector<std::string>{
                                     "file dialog", checkDkpTranslated, "Add names: Cëlia",
                                     "Add names: Cëlia (A Discord name cannot hold a comma.)",
                                     checkDkpTranslated}));
    }
    EXPECT_EQ(readFile(names.path()), before);
    EXPECT_EQ(clipboard(), sentinel);

    std::vector<Driver::Box> boxes;
    {
        const Driver driver({Driver::chooseFile(dataFile("dkp_history.xml")),
                             Driver::pressChoiceButton("Add names…"),
                             Driver::fillFields({"celia#7"}), Driver::dismissMessage(),
                             Driver::dismissMessage()});
        click(Button::dkpXml);
        boxes = driver.boxes();
        EXPECT_EQ(driver.seen().back(), dkpSuccess);
    }
    // Appended in the file's own line ending, after one that ends its last line.
    EXPECT_EQ(readFile(names.path()), before + "\r\ncelia#7,Cëlia\r\n");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].texts, std::vector<std::string>{
                                  "Command line 5 names no player (a decay's percentage, say)."});
    EXPECT_EQ(clipboard(),
              "!dkp [add] [arven#1204,bobby#0042,celia#7] [10] [-] [On Time Bonus]\n"
              "!dkp [add] [arven#1204] [-12] [-] [Weekly Decay]\n"
              "!dkp [add] [bobby#0042] [-4] [-] [Weekly Decay]\n"
              "!dkp [add] [celia#7] [2] [-] [Weekly Decay]\n"
              "!dkp [add] [] [-10] [-] [Weekly Decay]\n"
              "!dkp [add] [bobby#0042] [5] [-] [unknown]\n");
    EXPECT_EQ(namesInUse().first, "Names translation in use: " + file + ", 3 names.");
}

// Without a names file in use, the file dialog asks where to save a new one, with the players'
// lines; a near match is shown beside its field and never filled in.
TEST_F(ImportActions, AddNamesWithoutANamesFileSavesANewOne) {
    const quilmere::test::TempFile place("", ".csv");
    std::filesystem::remove(place.path());
    const Driver driver(
        {Driver::dismissMessage(), Driver::chooseFile(dataFile("dkp_history.xml")),
         Driver::pressChoiceButton("Add names…"), Driver::fillFields({"", "bobby#0042", ""}),
         Driver::chooseFile(place.path()), Driver::dismissMessage(), Driver::dismissMessage()});
    click(Button::dkpXml);
    EXPECT_EQ(driver.seen().at(3), "Add names: Árvën Bob Cëlia");
    EXPECT_EQ(driver.seen().at(4), "file dialog");
    EXPECT_EQ(driver.seen().back(), dkpSuccess);
    EXPECT_EQ(readFile(place.path()), "bobby#0042,Bob\n");
    EXPECT_NE(clipboard().find("[Árvën,bobby#0042,Cëlia] [10]"), std::string::npos);
    const std::string file = std::filesystem::path(place.path()).filename().string();
    EXPECT_EQ(namesInUse().first, "Names translation in use: " + file + ", 1 name.");
}
