#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QPoint>
#include <QTest>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/Director.h"
#include "support/CapturedLog.h"
#include "support/DialogDriver.h"
#include "support/TempFile.h"
#include "support/Window.h"

namespace {

using quilmere::test::dataFile;
using quilmere::test::readFile;
using Driver = quilmere::test::DialogDriver;

const std::string warningBox = "Warning!: Name translation hasn't been imported yet";
const std::string dkpSuccess = "DKP: DKP entries have been put in the clipboard.";
const std::string lootSuccess = "DKP: DKP loot entries have been put in the clipboard.";
const std::string sentinel = "what the clipboard held before";

enum class Button { namesCsv, lootXml, dkpXml };

// Each test runs in a process of its own, so every one starts as the program does: no names
// translation loaded.
class ImportActions : public testing::Test {
protected:
    void SetUp() override {
        delegate_.initGLContextAttrs();
        ASSERT_TRUE(delegate_.applicationDidFinishLaunching());
        QGuiApplication::clipboard()->setText(QString::fromStdString(sentinel));
    }

    void TearDown() override { cocos2d::Director::getInstance()->end(); }

    // Clicks a button of the window and answers its dialogs; gives what the dialogs showed.
    std::vector<std::string> click(Button button, std::vector<Driver::Step> steps) {
        const Driver driver(std::move(steps));
        const int y = button == Button::namesCsv ? 120 : button == Button::lootXml ? 240 : 360;
        QTest::mouseClick(quilmere::test::programWindow(), Qt::LeftButton, {}, QPoint(450, y));
        return driver.seen();
    }

    std::string clipboard() const {
        return QGuiApplication::clipboard()->text().toUtf8().toStdString();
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
                                             Driver::dismissMessage()});
    EXPECT_EQ(seen, (std::vector<std::string>{warningBox, "file dialog", dkpSuccess}));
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
                                             Driver::dismissMessage()});
    EXPECT_EQ(seen, (std::vector<std::string>{"file dialog", dkpSuccess}));
    EXPECT_EQ(clipboard(), readFile(dataFile("dkp_history_translated.expected")));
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
                          Driver::dismissMessage()});
    EXPECT_EQ(seen, (std::vector<std::string>{warningBox, "file dialog", lootSuccess}));
    EXPECT_EQ(clipboard(), readFile(dataFile("dkp_history.expected")));
}

TEST_F(ImportActions, BadFilesAreReportedAndLeaveTheClipboardAlone) {
    const std::string wrongRoot = dataFile("wrong_root.xml");
    const std::string outOfRange = dataFile("dkp_value_out_of_range.xml");
    const std::string truncated = dataFile("broken_truncated.xml");
    const std::vector<std::pair<std::string, std::string>> xmlCases = {
        {wrongRoot, "No parser for XML of type 'DKPHistory' from file '" + wrongRoot + "'."},
        {outOfRange, "DKP value '40000' is out of range"},
        {truncated, "Malformed XML in file '" + truncated + "': XML_ERROR_PARSING at line 1."},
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
    EXPECT_EQ(seen, (std::vector<std::string>{"file dialog", "Error!: CSV is empty."}));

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

// A text the clipboard cannot hold as UTF-8 must not be reported as ready to paste.
TEST_F(ImportActions, AFailedCopyIsAnErrorNotASuccess) {
    const quilmere::test::TempFile latin1(
        "<dkphistory><historyentry><playerstring>Ren\xe9</playerstring><dkp>1</dkp>"
        "<reason>DKP Adjust</reason></historyentry></dkphistory>",
        ".xml");
    quilmere::test::CapturedLog log;
    const auto seen = click(
        Button::dkpXml,
        {Driver::dismissMessage(), Driver::chooseFile(latin1.path()), Driver::dismissMessage()});
    EXPECT_EQ(seen, (std::vector<std::string>{
                        warningBox, "file dialog",
                        "Error!: The command lines could not be put in the clipboard."}));
    EXPECT_NE(log.text().find("Copy to clipboard was a failure.\n"), std::string::npos);
    EXPECT_EQ(clipboard(), "");
}

}  // namespace
