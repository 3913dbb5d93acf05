#pragma once

#include <QPainter>
#include <QRectF>

#include "engine/Types.h"

namespace cocos2d {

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
        const double left = offsetX_ + rect.origin.x * scale_;
        const double top = frameHeight_ - (offsetY_ + (rect.origin.y + rect.size.height) * scale_);
        return {left, top, rect.size.width * scale_, rect.size.height * scale_};
    }

private:
    QPainter& painter_;
    float scale_;
    float offsetX_;
    float offsetY_;
    float frameHeight_;
};

}  // namespace cocos2d
