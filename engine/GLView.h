#pragma once

#include <memory>
#include <string>

#include "engine/Ref.h"
#include "engine/Types.h"

class QPainter;
class QRectF;
class QWidget;

namespace cocos2d {

class DrawContext;

// Bit depths of the drawing surface, in this order.
struct GLContextAttrs {
    int redBits;
    int greenBits;
    int blueBits;
    int alphaBits;
    int depthBits;
    int stencilBits;
    int multisamplingCount;
};

// How the design area is fitted into the frame. NO_BORDER scales it uniformly until it covers
// the whole frame, centred, and crops what overflows.
enum class ResolutionPolicy {
    NO_BORDER = 1,
};

// A window onto which the director draws, with the mapping of design coordinates onto it.
class GLView : public Ref {
public:
    static void setGLContextAttrs(const GLContextAttrs& attributes);
    static GLContextAttrs getGLContextAttrs();

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    const Size& getFrameSize() const { return frameSize_; }
    // Frame pixels per design unit; 1 until a design resolution is set.
    float getScale() const { return scale_; }

    // Design coordinates of a frame point (frame y grows downwards), and a design rectangle as
    // a rectangle of the frame.
    Vec2 toDesign(float frameX, float frameY) const;
    QRectF toFrame(const Rect& rect) const;
    DrawContext makeDrawContext(QPainter& painter) const;

    virtual QWidget* getWindow() const = 0;
    virtual void requestRedraw() = 0;

protected:
    void setFrameSize(const Size& size);

private:
    void updateScale();

    Size frameSize_;
    Size designSize_;
    bool hasDesignSize_ = false;
    float scale_ = 1;
    float offsetX_ = 0;
    float offsetY_ = 0;
};

// The top-level window of the desktop.
class GLViewImpl : public GLView {
public:
    // Opens a window titled `title` with a frame of the rectangle's size times the zoom,
    // fixed in size unless resizable.
    static GLViewImpl* createWithRect(const std::string& title, const Rect& rect,
                                      float frameZoomFactor = 1.0f, bool resizable = false);

    GLViewImpl();
    ~GLViewImpl() override;

    QWidget* getWindow() const override;
    void requestRedraw() override;

private:
    bool initWithRect(const std::string& title, const Rect& rect, float frameZoomFactor,
                      bool resizable);

    class Window;
    std::unique_ptr<Window> window_;
};

}  // namespace cocos2d
