#include "scenes/ExportScene.h"

#include <memory>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "exporter/models/DataModels.h"
#include "exporter/parsers/CsvParser.h"
#include "exporter/parsers/XmlParser.h"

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

cocos2d::MenuItemFont* createImportNamesTranslationCsvButton() {
    return createButton("Import names translations CSV", 0.75f,
                        [](cocos2d::Ref*) { cocos2d::log("Import names translations CSV"); });
}

cocos2d::MenuItemFont* createImportLootEntriesXmlButton() {
    return createButton("Import loot entries XML", 0.5f,
                        [](cocos2d::Ref*) { cocos2d::log("Import loot entries XML"); });
}

cocos2d::MenuItemFont* createImportDkpEntriesXmlButton() {
    return createButton("Import DKP entries XML", 0.25f,
                        [](cocos2d::Ref*) { cocos2d::log("Import DKP entries XML"); });
}

}  // namespace

ExportScene* ExportScene::create() {
    return cocos2d::createAndInit<ExportScene>([](ExportScene& scene) { return scene.init(); });
}

ExportScene::~ExportScene() = default;

bool ExportScene::init() {
    if (!Scene::init()) {
        return false;
    }
    csvParser = std::make_unique<CsvParser>(dataModels);
    xmlParser = std::make_unique<XmlParser>(dataModels);

    addChild(cocos2d::LayerColor::create(cocos2d::Color4B(255, 255, 255, 255)));

    auto* menu = cocos2d::Menu::create();
    menu->setAnchorPoint(cocos2d::Vec2::ANCHOR_BOTTOM_LEFT);
    menu->setPosition(cocos2d::Vec2::ZERO);
    addChild(menu);

    cocos2d::MenuItemFont::setFontName("arial");
    menu->addChild(createImportNamesTranslationCsvButton());
    menu->addChild(createImportLootEntriesXmlButton());
    menu->addChild(createImportDkpEntriesXmlButton());
    return true;
}

}  // namespace velto::brevane::scenes
