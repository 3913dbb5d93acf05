/*
 * The Qt side of the view: a widget that paints the running scene and maps between frame pixels
 * and the design coordinates the scene uses. The design area is scaled to cover the frame and
 * centred, with offsets measured from the bottom-left corner; toDesign inverts frameRect. The
 * Window passes left-button clicks, keys, dropped files, resizes and minimising on to the Director
 * and the Application. Drops are deferred to the event loop. Context attributes are stored and
 * copied into Qt's default surface format.
 */
#include "engine/GLView.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QSurfaceFormat>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Accessibility.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/DrawContext.h"
#include "engine/Log.h"

namespace cocos2d {

namespace {

GLContextAttrs& contextAttributes() {
    static GLContextAttrs attributes{8, 8, 8, 8, 24, 8, 0};
    return attributes;
}

}  // namespace

void GLView::setGLContextAttrs(const GLContextAttrs& attributes) {
    contextAttributes() = attributes;
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setRedBufferSize(attributes.redBits);
    format.setGreenBufferSize(attributes.greenBits);
    format.setBlueBufferSize(attributes.blueBits);
    format.setAlphaBufferSize(attributes.alphaBits);
    format.setDepthBufferSize(attributes.depthBits);
    format.setStencilBufferSize(attributes.stencilBits);
    format.setSamples(attributes.multisamplingCount);
    // Only surfaces created after this take the new default format.
    QSurfaceFormat::setDefaultFormat(format);
}

GLContextAttrs GLView::getGLContextAttrs() {
    return contextAttributes();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    designSize_ = Size(width, height);
    // A zero or negative side means no design size: scale 1 and no offsets, so design and frame
    // coordinates agree apart from the y flip.
    hasDesignSize_ = width > 0 && height > 0;
    updateScale();
}

void GLView::setFrameSize(const Size& size) {
    frameSize_ = size;
    updateScale();
}

void GLView::updateScale() {
    if (!hasDesignSize_) {
        scale_ = 1;
        offsetX_ = offsetY_ = 0;
        return;
    }
    // The larger ratio covers the frame, and the overflow is cropped evenly on both sides.
    // Example: design 480x320 in a frame of 960x800 gives ratios 2 and 2.5, so scale 2.5 and a
    // scaled area of 1200x800; offsetX is -120 and offsetY is 0.
    scale_ = std::max(frameSize_.width / designSize_.width, frameSize_.height / designSize_.height);
    offsetX_ = (frameSize_.width - designSize_.width * scale_) / 2;
    offsetY_ = (frameSize_.height - designSize_.height * scale_) / 2;
    Director::getInstance()->setNeedsRedraw();
}

Vec2 GLView::toDesign(float frameX, float frameY) const {
    // Flips y: frame y grows down from the top, design y grows up from the bottom. In the example
    // above, frame point (0, 800) maps to (48, 0).
    return {(frameX - offsetX_) / scale_, (frameSize_.height - frameY - offsetY_) / scale_};
}

QRectF GLView::toFrame(const Rect& rect) const {
    return frameRect(rect, scale_, offsetX_, offsetY_, frameSize_.height);
}

DrawContext GLView::makeDrawContext(QPainter& painter) const {
    return {painter, scale_, offsetX_, offsetY_, frameSize_.height};
}

namespace {

// The local paths of the dropped URLs, in their order. Anything else (a web address, say) is
// no file to import: it is logged and left out.
std::vector<std::string> droppedPaths(const QList<QUrl>& urls) {
    std::vector<std::string> paths;
    for (const QUrl& url : urls) {
        if (url.isLocalFile()) {
            paths.push_back(url.toLocalFile().toStdString());
        } else {
            log("Ignored a dropped item that is not a file: %s.",
                url.toDisplayString().toStdString().c_str());
        }
    }
    return paths;
}

}  // namespace

// Any key not listed maps to other.
KeyCode keyCodeOf(int key) {
    switch (key) {
        case Qt::Key_Tab:
            return KeyCode::tab;
        case Qt::Key_Backtab:
            return KeyCode::backTab;
        case Qt::Key_Up:
            return KeyCode::upArrow;
        case Qt::Key_Down:
            return KeyCode::downArrow;
        case Qt::Key_Return:
            return KeyCode::enter;
        case Qt::Key_Enter:
            return KeyCode::keypadEnter;
        case Qt::Key_Space:
            return KeyCode::space;
        case Qt::Key_V:
            return KeyCode::v;
        case Qt::Key_Insert:
            return KeyCode::insert;
        default:
            return KeyCode::other;
    }
}

// The widget behind the view: it paints the running scene, passes clicks, keys and dropped
// files on, and reports minimising and restoring as the application going to the background
// and coming back.
class GLViewImpl::Window : public QWidget {
public:
    explicit Window(GLViewImpl& view) : view_(view) {
        // Qt does not clear the background before painting; drawScene fills the whole window
        // itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAcceptDrops(true);
        // The widget takes focus by Tab and by click, so key presses reach it.
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    // Tab and Shift-Tab move the focus within the scene's menus, not to another widget.
    bool focusNextPrevChild(bool) override { return false; }

    void keyPressEvent(QKeyEvent* event) override {
        KeyPress key;
        key.code = keyCodeOf(event->key());
        key.shift = event->modifiers().testFlag(Qt::ShiftModifier);
        key.control = event->modifiers().testFlag(Qt::ControlModifier);
        key.autoRepeat = event->isAutoRepeat();
        // Auto-repeated presses are passed on too, flagged so the scene can tell them apart.
        Director::getInstance()->dispatchKeyPress(key);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        DrawContext context = view_.makeDrawContext(painter);
        Director::getInstance()->drawScene(context);
    }

    void resizeEvent(QResizeEvent*) override {
        // The frame size follows the widget in its own pixels; updateScale then asks for a redraw
        // when a design size is set.
        view_.setFrameSize(Size(static_cast<float>(width()), static_cast<float>(height())));
    }

    void mousePressEvent(QMouseEvent* event) override {
        // Only the left button is passed on; other buttons are ignored.
        if (event->button() == Qt::LeftButton) {
            Director::getInstance()->dispatchPointerPress(designPoint(*event));
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            Director::getInstance()->dispatchPointerRelease(designPoint(*event));
        }
    }

    void dragEnterEvent(QDragEnterEvent* event) override {
        // Drags without URLs are not accepted, so they show as refused.
        if (event->mimeData()->hasUrls()) {
            event->acceptProposedAction();
        }
    }

    void dragMoveEvent(QDragMoveEvent* event) override {
        if (event->mimeData()->hasUrls()) {
            event->acceptProposedAction();
        }
    }

    // The drop is taken at once and handled from the event loop: the source of the drag waits
    // for the drop to finish, and handling it may show boxes that wait for the user.
    void dropEvent(QDropEvent* event) override {
        if (!event->mimeData()->hasUrls()) {
            return;
        }
        event->acceptProposedAction();
        auto paths = droppedPaths(event->mimeData()->urls());
        if (paths.empty()) {
            return;
        }
        // With the window as context, the deferred call is dropped if the window is gone first.
        QTimer::singleShot(0, this, [paths = std::move(paths)] {
            Director::getInstance()->dispatchFilesDropped(paths);
        });
    }

    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() != QEvent::WindowStateChange) {
            return;
        }
        const bool minimised = isMinimized();
        Application* application = Application::getInstance();
        // Only changes between minimised and restored are reported; without an Application the
        // state is still tracked.
        if (minimised != minimised_ && application != nullptr) {
            if (minimised) {
                application->applicationDidEnterBackground();
            } else {
                application->applicationWillEnterForeground();
            }
        }
        minimised_ = minimised;
    }

private:
    Vec2 designPoint(const QMouseEvent& event) const {
        const QPointF position = event.position();
        return view_.toDesign(static_cast<float>(position.x()), static_cast<float>(position.y()));
    }

    GLViewImpl& view_;
    bool minimised_ = false;
};

GLViewImpl* GLViewImpl::createWithRect(const std::string& title, const Rect& rect,
                                       float frameZoomFactor, bool resizable) {
    return createAndInit<GLViewImpl>([&](GLViewImpl& view) {
        return view.initWithRect(title, rect, frameZoomFactor, resizable);
    });
}

GLViewImpl::GLViewImpl() = default;
GLViewImpl::~GLViewImpl() = default;

bool GLViewImpl::initWithRect(const std::string& title, const Rect& rect, float frameZoomFactor,
                              bool resizable) {
    // The view owns the window, which holds a reference back to the view.
    window_ = std::make_unique<Window>(*this);
    window_->setWindowTitle(QString::fromStdString(title));
    // The accessibility layer gets the mapping from design rectangles to frame rectangles.
    accessibility::exposeView(*window_, [this](const Rect& rect) { return toFrame(rect); });
    // The zoom scales the requested size: 480x320 at 1.5 gives a window of 720x480.
    const int width = static_cast<int>(std::lround(rect.size.width * frameZoomFactor));
    const int height = static_cast<int>(std::lround(rect.size.height * frameZoomFactor));
    if (resizable) {
        window_->resize(width, height);
    } else {
        window_->setFixedSize(width, height);
    }
    // The frame size is set now so the mapping is right before the first resize event arrives.
    setFrameSize(Size(static_cast<float>(width), static_cast<float>(height)));
    window_->show();
    return true;
}

QWidget* GLViewImpl::getWindow() const {
    return window_.get();
}

void GLViewImpl::requestRedraw() {
    // update() only schedules a paint; Qt merges pending requests, and paintEvent then draws the
    // scene.
    window_->update();
}

}  // namespace cocos2d
