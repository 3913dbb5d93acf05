#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QSurfaceFormat>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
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

    // A white scene with a menu of three items, Top, Middle and Bottom, at design heights 180,
    // 120 and 60 (frame 120, 240 and 360); each activation is recorded by label.
    Menu* runThreeItemMenu() {
        auto* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
        auto* menu = Menu::create();
        menu->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        menu->setPosition(Vec2::ZERO);
        scene->addChild(menu);
        for (const auto& [label, y] : std::vector<std::pair<std::string, float>>{
                 {"Top", 180}, {"Middle", 120}, {"Bottom", 60}}) {
            auto* item = MenuItemFont::create(label, [this, label = label](Ref* sender) {
                activated.push_back(label);
                senders.push_back(sender);
                if (onActivated) {
                    onActivated();
                }
            });
            item->setColor(Color3B(0, 0, 0));
            item->setPosition(225, y);
            menu->addChild(item);
        }
        Director::getInstance()->runWithScene(scene);
        return menu;
    }

    void TearDown() override { Director::getInstance()->end(); }

    std::vector<std::string> activated;
    std::vector<Ref*> senders;
    std::function<void()> onActivated;
};

void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {},
           bool autoRepeat = false) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(window, &event);
}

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
    const Menu* menu = runThreeItemMenu();
    QWidget* window = quilmere::test::programWindow();
    ASSERT_NE(window, nullptr);

    // Design (225, y) is frame (450, 480 - 2y).
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(450, 120));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(450, 240));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(450, 360));
    EXPECT_EQ(activated, (std::vector<std::string>{"Top", "Middle", "Bottom"}));
    EXPECT_EQ(senders.at(0), menu->getChildren()[0]);
    EXPECT_EQ(menu->getFocusedItem(), nullptr);  // a click shows no keyboard focus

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

TEST_F(Engine, TheKeyboardMovesAFocusRoundTheItemsAndActivatesItAsAClickWould) {
    openWindow();
    Menu* menu = runThreeItemMenu();
    QWidget* window = quilmere::test::programWindow();
    const auto items = menu->getItems();
    ASSERT_EQ(items.size(), 3u);
    const auto focused = [&] {
        const MenuItem* item = menu->getFocusedItem();
        return item == nullptr ? std::string("none") : item->getAccessibleName();
    };

    // Nothing has the focus before the keyboard is used: the keys that activate do nothing.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_X}) {
        press(window, key);
    }
    EXPECT_TRUE(activated.empty());
    EXPECT_EQ(focused(), "none");

    const std::vector<std::pair<std::function<void()>, std::string>> moves = {
        {[&] { press(window, Qt::Key_Tab); }, "Top"},  // the first Tab: the first item
        {[&] { press(window, Qt::Key_Tab); }, "Middle"},
        {[&] { press(window, Qt::Key_Down); }, "Bottom"},
        {[&] { press(window, Qt::Key_Tab); }, "Top"},  // round from the last
        {[&] { press(window, Qt::Key_Backtab, Qt::ShiftModifier); }, "Bottom"},
        {[&] { press(window, Qt::Key_Up); }, "Middle"},
        {[&] { press(window, Qt::Key_Up); }, "Top"},
        {[&] { press(window, Qt::Key_Up); }, "Bottom"},  // round from the first
        {[&] { press(window, Qt::Key_Tab, Qt::ShiftModifier); }, "Middle"},
    };
    for (const auto& [move, label] : moves) {
        move();
        EXPECT_EQ(focused(), label);
        for (const MenuItem* item : items) {
            EXPECT_EQ(item->isFocusShown(), item->getAccessibleName() == label);
        }
    }

    press(window, Qt::Key_Return);
    press(window, Qt::Key_Enter, Qt::KeypadModifier);
    press(window, Qt::Key_Space);
    press(window, Qt::Key_Return, {}, true);  // a held key's repeats start nothing
    EXPECT_EQ(activated, (std::vector<std::string>{"Middle", "Middle", "Middle"}));
    EXPECT_EQ(senders.at(0), items[1]);
    press(window, Qt::Key_Down);
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(450, 120));  // clicks are untouched
    EXPECT_EQ(activated.back(), "Top");
    EXPECT_EQ(focused(), "Bottom");
}

// While one input runs its action (inside the loop of a box it opened), another that arrives
// is dropped: a screen reader's press or a key cannot start a second action inside the first.
TEST_F(Engine, NoInputStartsAnActionWhileAnotherRuns) {
    openWindow();
    Menu* menu = runThreeItemMenu();
    QWidget* window = quilmere::test::programWindow();
    press(window, Qt::Key_Tab);
    onActivated = [&] {
        press(window, Qt::Key_Return);
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(450, 360));
        Director::getInstance()->activateItem(menu->getItems()[1]);
    };
    press(window, Qt::Key_Return);
    EXPECT_EQ(activated, std::vector<std::string>{"Top"});
    onActivated = nullptr;
    Director::getInstance()->activateItem(menu->getItems()[1]);
    EXPECT_EQ(activated, (std::vector<std::string>{"Top", "Middle"}));
    // An item that is not in the running scene is not activated.
    MenuItem* stray = MenuItemFont::create("Stray", [&](Ref*) { activated.push_back("Stray"); });
    Director::getInstance()->activateItem(stray);
    EXPECT_EQ(activated.size(), 2u);
}

// The rows of a band of the frame that hold a dark run at least `length` pixels long: no
// glyph of a label is that wide, a bar under it is.
int rowsWithADarkRun(const QImage& image, const QRect& band, int length) {
    int rows = 0;
    for (int y = band.top(); y <= band.bottom(); ++y) {
        int run = 0;
        int longest = 0;
        for (int x = band.left(); x <= band.right(); ++x) {
            run = qGray(image.pixel(x, y)) < 128 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        rows += longest >= length ? 1 : 0;
    }
    return rows;
}

TEST_F(Engine, TheFocusIsMarkedOnlyOnceTheKeyboardIsUsed) {
    openWindow();
    runThreeItemMenu();
    QWidget* window = quilmere::test::programWindow();
    const auto frame = [&] {
        processEventsFor(100);
        return window->grab().toImage();
    };
    const QImage untouched = frame();
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(450, 240));
    EXPECT_EQ(frame(), untouched);  // a mouse user sees no change

    press(window, Qt::Key_Tab);
    const QImage marked = frame();
    // Around the Top label (frame y 120): a bar of the label's black under it, at least two
    // pixels high; the other items are drawn as they were.
    const QRect top(0, 60, 900, 120);
    EXPECT_EQ(rowsWithADarkRun(untouched, top, 60), 0);
    EXPECT_GE(rowsWithADarkRun(marked, top, 60), 2);
    EXPECT_EQ(marked.copy(0, 200, 900, 280), untouched.copy(0, 200, 900, 280));

    press(window, Qt::Key_Tab);
    const QImage moved = frame();
    EXPECT_EQ(moved.copy(top), untouched.copy(top));
    EXPECT_GE(rowsWithADarkRun(moved, QRect(0, 180, 900, 120), 60), 2);
}

TEST_F(Engine, AScreenReaderFindsTheWindowAndItsItemsAsPushButtons) {
    openWindow();
    Menu* menu = runThreeItemMenu();
    QWidget* window = quilmere::test::programWindow();
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(window);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->role(), QAccessible::Window);
    EXPECT_EQ(view->text(QAccessible::Name), "Engine test");
    ASSERT_EQ(view->childCount(), 3);
    const QRect screen(window->mapToGlobal(QPoint(0, 0)), window->size());
    int previousTop = -1;
    for (int i = 0; i < 3; ++i) {
        QAccessibleInterface* item = view->child(i);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isValid());
        EXPECT_EQ(item->role(), QAccessible::PushButton);
        EXPECT_EQ(item->text(QAccessible::Name).toStdString(),
                  menu->getItems()[static_cast<std::size_t>(i)]->getAccessibleName());
        EXPECT_EQ(item->parent(), view);
        EXPECT_EQ(view->indexOfChild(item), i);
        EXPECT_EQ(view->child(i), item);  // the same interface every time
        const QRect rect = item->rect();
        EXPECT_TRUE(screen.contains(rect)) << rect.x() << "," << rect.y();
        EXPECT_GT(rect.width(), 20);
        EXPECT_GT(rect.top(), previousTop);  // top to bottom
        previousTop = rect.top();
        EXPECT_EQ(view->childAt(rect.center().x(), rect.center().y()), item);
    }

    press(window, Qt::Key_Tab);
    press(window, Qt::Key_Tab);
    EXPECT_EQ(view->child(1)->state().focused, window->hasFocus());
    EXPECT_FALSE(view->child(0)->state().focused);

    // The press action answers at once and activates the item from the event loop.
    auto* actions = view->child(2)->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(activated.empty());
    processEventsUntil([&] { return !activated.empty(); }, 1000);
    EXPECT_EQ(activated, std::vector<std::string>{"Bottom"});

    // Once the scene has gone, its items answer as gone; pressing one does nothing.
    QAccessibleInterface* item = view->child(0);
    Director::getInstance()->runWithScene(Scene::create());
    EXPECT_EQ(view->childCount(), 0);
    EXPECT_FALSE(item->isValid());
    EXPECT_TRUE(item->rect().isEmpty());
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    processEventsFor(100);
    EXPECT_EQ(activated.size(), 1u);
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
