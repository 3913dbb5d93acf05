#pragma once

#include <QPainter>
#include <QRectF>

#include "engine/Types.h"

namespace cocos2d {

// A rectangle in design coordinates as a rectangle of a frame whose y grows downwards, for a
// design area scaled by `scale` and placed at the offsets from the frame's bottom-left corner.
inline QRectF frameRect(const Rect& rect, float scale, float offsetX, float offsetY,
                        float frameHeight) {
    const double left = offsetX + rect.origin.x * scale;
    const double top = frameHeight - (offsetY + (rect.origin.y + rect.size.height) * scale);
    return {left, top, rect.size.width * scale, rect.size.height * scale};
}

// Where nodes draw: a painter on the window, and the mapping of design coordinates onto it.
class DrawContext {
public:
    DrawContext(QPainter& painter, float scale, float offsetX, float offsetY, float frameHeight)
        : painter_(painter),
          scale_(scale),
          offsetX_(offsetX),
          offsetY_(offsetY),
          frameHeight_(frameHeight) {}

    QPainter& painter() const { return painter_; }
    float scale() const { return scale_; }

    // A rectangle in design coordinates as a rectangle of the frame, whose y grows downwards.
    QRectF toFrame(const Rect& rect) const {
        return frameRect(rect, scale_, offsetX_, offsetY_, frameHeight_);
    }

private:
    QPainter& painter_;
    float scale_;
    float offsetX_;
    float offsetY_;
    float frameHeight_;
};

}  // namespace cocos2d
