#pragma once

#include <functional>

class QRectF;
class QWidget;

namespace cocos2d {

class MenuItem;
struct Rect;

namespace accessibility {

// Where a rectangle of the design's coordinates is drawn in the window.
using DesignToWindow = std::function<QRectF(const Rect&)>;

// Makes the view's window known to screen readers (AT-SPI on Linux): a window named by its
// title, holding an accessible push button for every menu item of the running scene, named by
// its label, placed where `toWindow` says it is drawn, with a press action that activates it
// as a click does. The mapping lives as long as the window.
void exposeView(QWidget& window, DesignToWindow toWindow);

// Tells a screen reader that the keyboard's focus moved to the item, in the window exposed.
void focusMoved(QWidget& window, const MenuItem& item);

}  // namespace accessibility

}  // namespace cocos2d
