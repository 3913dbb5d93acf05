/*
 * Tests the application delegate's launch on a real window: its fixed frame size, title and frame
 * rate, the drawn screen read back as pixels, the content scale factor chosen from the frame
 * height, pausing on minimise, and ending audio on destruction. Each `Launch` test calls
 * `launch()` to set the context attributes before finishing the launch, and `TearDown` ends the
 * director afterwards. The pixel test waits for a first frame before grabbing the window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "support/Window.h"

namespace {

using cocos2d::Director;
using quilmere::test::processEventsUntil;
using quilmere::test::programWindow;

class Launch : public testing::Test {
protected:
    void launch() {
        // Context attributes are set before launching, in the order the program uses.
        delegate.initGLContextAttrs();
        ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    }

    void TearDown() override { Director::getInstance()->end(); }

    velto::brevane::AppDelegate delegate;
};

TEST_F(Launch, OpensAFixedWindowTitledQuilmere) {
    launch();
    QWidget* window = programWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Quilmere");
    EXPECT_EQ(window->size(), QSize(900, 480));
    EXPECT_EQ(window->minimumSize(), QSize(900, 480));
    EXPECT_EQ(window->maximumSize(), QSize(900, 480));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FLOAT_EQ(Director::getInstance()->getAnimationInterval(), 1.0f / 60);
    // The frame is twice the design size each way: 900 by 480 pixels against 450 by 240.
    EXPECT_FLOAT_EQ(Director::getInstance()->getWinSize().width, 450);
    EXPECT_FLOAT_EQ(Director::getInstance()->getWinSize().height, 240);
}

bool isDark(QRgb pixel) {
    // A gray level below 96 of 255 counts as dark, so only the near-black cores of glyphs count,
    // not their pale edges.
    return qGray(pixel) < 96;
}

// Dark pixels in a box around a frame point.
int darkPixelsAround(const QImage& image, int x, int y, int halfWidth, int halfHeight) {
    int dark = 0;
    for (int j = y - halfHeight; j <= y + halfHeight; ++j) {
        for (int i = x - halfWidth; i <= x + halfWidth; ++i) {
            dark += isDark(image.pixel(i, j)) ? 1 : 0;
        }
    }
    return dark;
}

TEST_F(Launch, DrawsThreeBlackLabelsOnWhite) {
    launch();
    QWidget* window = programWindow();
    // Grabbing before the first frame would capture an undrawn widget.
    ASSERT_TRUE(processEventsUntil([] { return Director::getInstance()->getTotalFrames() > 0; }));
    const QImage image = window->grab().toImage();
    ASSERT_EQ(image.size(), QSize(900, 480));

    for (const QPoint corner : {QPoint(2, 2), QPoint(897, 2), QPoint(2, 477), QPoint(897, 477)}) {
        EXPECT_EQ(image.pixel(corner), qRgb(255, 255, 255));
    }
    // The labels' centres, at three quarters, a half and a quarter of the height from the
    // bottom; the bands between them stay white.
    for (const int y : {120, 240, 360}) {
        // Image rows count from the top, so y = 120 is 360 rows from the bottom, three quarters
        // up. A 401 by 41 box must hold over 500 dark pixels, and widening it to 801 columns must
        // find more, so each label is wider than 401 pixels.
        EXPECT_GT(darkPixelsAround(image, 450, y, 200, 20), 500) << y;
        EXPECT_GT(darkPixelsAround(image, 450, y, 400, 24),
                  darkPixelsAround(image, 450, y, 200, 24));
    }
    // Under the first, the names file in use, smaller; the rest of the bands stay white.
    EXPECT_GT(darkPixelsAround(image, 450, 175, 200, 8), 100);
    // Same-sized strips around the names line and the first label, so the smaller text must darken
    // fewer pixels.
    EXPECT_LT(darkPixelsAround(image, 450, 175, 200, 8), darkPixelsAround(image, 450, 120, 200, 8));
    for (const int y : {60, 205, 300, 420}) {
        // 881 by 13 boxes at heights between the texts, which must hold no dark pixel at all.
        EXPECT_EQ(darkPixelsAround(image, 450, y, 440, 6), 0) << y;
    }
}

TEST_F(Launch, ContentScaleFactorFollowsTheFrameHeight) {
    // Heights up to 240 keep factor 1; above that up to 768 give 1024/450; above 768 give
    // 2048/450. For example, 241 already gives about 2.28.
    const std::vector<std::pair<float, float>> cases = {{240, 1.0f},
                                                        {241, 1024.0f / 450},
                                                        {480, 1024.0f / 450},
                                                        {768, 1024.0f / 450},
                                                        {769, 2048.0f / 450}};
    for (const auto& [height, factor] : cases) {
        auto* view =
            cocos2d::GLViewImpl::createWithRect("Existing", cocos2d::Rect(0, 0, 450, height));
        Director::getInstance()->setOpenGLView(view);
        // Counting top-level widgets before launching shows the launch opens no window of its own.
        const auto windowsBefore = QApplication::topLevelWidgets().size();
        launch();
        EXPECT_FLOAT_EQ(Director::getInstance()->getContentScaleFactor(), factor) << height;
        // The view that was there is kept: no second window.
        EXPECT_EQ(Director::getInstance()->getOpenGLView(), view);
        EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);
        EXPECT_EQ(programWindow()->windowTitle(), "Existing");
        EXPECT_NE(Director::getInstance()->getRunningScene(), nullptr);
        // Ended inside the loop so that each height launches afresh; `TearDown` ends it once more
        // after the last case.
        Director::getInstance()->end();
    }
}

TEST_F(Launch, MinimisingPausesAndRestoringResumes) {
    launch();
    QWidget* window = programWindow();
    auto* director = Director::getInstance();
    ASSERT_TRUE(director->isAnimating());

    window->showMinimized();
    EXPECT_FALSE(director->isAnimating());
    EXPECT_TRUE(cocos2d::AudioEngine::isPaused());

    window->showNormal();
    EXPECT_TRUE(director->isAnimating());
    EXPECT_FALSE(cocos2d::AudioEngine::isPaused());
}

TEST(Shutdown, DestroyingTheDelegateEndsTheAudio) {
    { velto::brevane::AppDelegate delegate; }
    EXPECT_TRUE(cocos2d::AudioEngine::isEnded());
}

}  // namespace
