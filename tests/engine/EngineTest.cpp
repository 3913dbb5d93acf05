#include <gtest/gtest.h>

#include <QSurfaceFormat>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "support/CapturedLog.h"
#include "support/Window.h"

namespace {

using namespace cocos2d;
using quilmere::test::processEventsFor;
using quilmere::test::processEventsUntil;

class Engine : public testing::Test {
protected:
    // A 900 x 480 window showing a 450 x 240 design area.
    void openWindow(float width = 900, float height = 480) {
        auto* view = GLViewImpl::createWithRect("Engine test", Rect(0, 0, width, height));
        Director::getInstance()->setOpenGLView(view);
        view->setDesignResolutionSize(450, 240, ResolutionPolicy::NO_BORDER);
    }

    void TearDown() override { Director::getInstance()->end(); }
};

TEST_F(Engine, NoBorderScalesUniformlyToCoverTheFrameAndCentres) {
    openWindow(900, 600);  // 2 across, 2.5 down: 2.5 wins and the sides are cropped
    const GLView* view = Director::getInstance()->getOpenGLView();
    EXPECT_FLOAT_EQ(view->getScale(), 2.5f);
    const Vec2 centre = view->toDesign(450, 300);
    EXPECT_FLOAT_EQ(centre.x, 225);
    EXPECT_FLOAT_EQ(centre.y, 120);
    const Vec2 bottomLeft = view->toDesign(0, 600);
    EXPECT_FLOAT_EQ(bottomLeft.x, 45);
    EXPECT_FLOAT_EQ(bottomLeft.y, 0);
    EXPECT_FLOAT_EQ(Director::getInstance()->getWinSize().width, 450);
    EXPECT_FLOAT_EQ(Director::getInstance()->getWinSize().height, 240);
}

TEST_F(Engine, AClickActivatesTheItemUnderThePointerOnly) {
    openWindow();
    std::vector<std::string> activated;
    auto* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
    auto* menu = Menu::create();
    menu->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    menu->setPosition(Vec2::ZERO);
    scene->addChild(menu);
    Ref* firstItem = nullptr;
    for (const auto& [label, y] : std::vector<std::pair<std::string, float>>{
             {"Top", 180}, {"Middle", 120}, {"Bottom", 60}}) {
        auto* item =
            MenuItemFont::create(label, [&activated, label = label, &firstItem](Ref* sender) {
                activated.push_back(label);
                if (label == "Top") {
                    firstItem = sender;
                }
            });
        item->setPosition(225, y);
        menu->addChild(item);
    }
    Director::getInstance()->runWithScene(scene);
    QWidget* window = quilmere::test::programWindow();
    ASSERT_NE(window, nullptr);

    // Design (225, y) is frame (450, 480 - 2y).
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(450, 120));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(450, 240));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(450, 360));
    EXPECT_EQ(activated, (std::vector<std::string>{"Top", "Middle", "Bottom"}));
    EXPECT_EQ(firstItem, menu->getChildren()[0]);

    activated.clear();
    for (const QPoint elsewhere : {QPoint(10, 10), QPoint(450, 180), QPoint(890, 470)}) {
        QTest::mouseClick(window, Qt::LeftButton, {}, elsewhere);
    }
    // Pressed on one item, released on another: no click.
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(450, 120));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(450, 240));
    QTest::mouseClick(window, Qt::RightButton, {}, QPoint(450, 240));
    EXPECT_TRUE(activated.empty());
}

// Redrawing an unchanged scene sixty times a second would keep a core busy for nothing.
TEST_F(Engine, AnIdleSceneIsNotRedrawnButAChangedOneIs) {
    openWindow();
    auto* scene = Scene::create();
    auto* layer = LayerColor::create(Color4B(255, 255, 255, 255));
    scene->addChild(layer);
    Director::getInstance()->runWithScene(scene);
    auto* director = Director::getInstance();
    ASSERT_TRUE(processEventsUntil([&] { return director->getTotalFrames() > 0; }));
    processEventsFor(100);
    const unsigned int settled = director->getTotalFrames();
    processEventsFor(300);
    EXPECT_EQ(director->getTotalFrames(), settled);

    layer->setPosition(1, 1);
    EXPECT_TRUE(processEventsUntil([&] { return director->getTotalFrames() > settled; }, 1000));
}

TEST_F(Engine, AutoreleasedObjectsLiveUntilTheFrameEndsUnlessRetained) {
    openWindow();
    auto* scene = Scene::create();
    auto* kept = LayerColor::create(Color4B(0, 0, 0, 255));
    scene->addChild(kept);
    Director::getInstance()->runWithScene(scene);
    EXPECT_EQ(kept->getReferenceCount(), 2u);  // its own, autoreleased, and its parent's
    processEventsFor(100);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(scene->getReferenceCount(), 1u);  // the director's
}

TEST(EngineLog, KeepsAMegabyteWhole) {
    std::string big(1 << 20, 'x');
    big[12345] = '%';  // an argument is never read as a format
    quilmere::test::CapturedLog captured;
    cocos2d::log("Parsed data:\n%s", big.c_str());
    cocos2d::log("after");
    EXPECT_EQ(captured.text(), "Parsed data:\n" + big + "\nafter\n");
}

// Records the order of the lifecycle calls of a run.
class RecordingApplication : public Application {
public:
    void initGLContextAttrs() override {
        calls.push_back("attributes");
        GLView::setGLContextAttrs({5, 6, 5, 0, 16, 0, 0});
    }
    bool applicationDidFinishLaunching() override {
        calls.push_back(Director::getInstance()->getOpenGLView() == nullptr ? "launch" : "view?");
        auto* view = GLViewImpl::createWithRect("Run test", Rect(0, 0, 200, 100));
        Director::getInstance()->setOpenGLView(view);
        QWidget* window = view->getWindow();
        QTimer::singleShot(50, window, [window] { window->close(); });
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    std::vector<std::string> calls;
};

TEST(EngineApplication, RunAsksForAttributesLaunchesAndEndsWithTheLastWindow) {
    RecordingApplication application;
    EXPECT_EQ(Application::getInstance(), &application);
    EXPECT_EQ(application.run(), 0);
    EXPECT_EQ(application.calls, (std::vector<std::string>{"attributes", "launch"}));
    const auto attributes = GLView::getGLContextAttrs();
    EXPECT_EQ(attributes.greenBits, 6);
    EXPECT_EQ(QSurfaceFormat::defaultFormat().depthBufferSize(), 16);
    EXPECT_EQ(Director::getInstance()->getOpenGLView(), nullptr);
}

}  // namespace
