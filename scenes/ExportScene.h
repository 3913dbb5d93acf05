#pragma once

#include <string>

#include "engine/Menu.h"
#include "engine/Node.h"

namespace velto::brevane::scenes {

// The program's one screen: a white background, the three import buttons, and under the first
// which names file is in use.
class ExportScene : public cocos2d::Scene {
public:
    static ExportScene* create();

    ExportScene() = default;
    ~ExportScene() override;

    bool init() override;

    // Shows the sentence under the names button, and gives it to a screen reader with it.
    void showNamesInUse(const std::string& sentence);

private:
    cocos2d::MenuItemFont* namesButton_ = nullptr;
    cocos2d::Label* namesInUse_ = nullptr;
};

}  // namespace velto::brevane::scenes
