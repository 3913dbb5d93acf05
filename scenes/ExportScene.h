#pragma once

#include "engine/Node.h"

namespace velto::brevane::scenes {

// The program's one screen: a white background and the three import buttons.
class ExportScene : public cocos2d::Scene {
public:
    static ExportScene* create();

    ExportScene() = default;
    ~ExportScene() override;

    bool init() override;
};

}  // namespace velto::brevane::scenes
