#pragma once

class QWidget;

namespace cocos2d {

class MenuItem;

namespace accessibility {

// Makes the view's window known to screen readers (AT-SPI on Linux): a window named by its
// title, holding an accessible push button for every menu item of the running scene, named by
// its label, placed where it is drawn, with a press action that activates it as a click does.
void exposeView(QWidget& window);

// Tells a screen reader that the keyboard's focus moved to the item.
void focusMoved(const MenuItem& item);

}  // namespace accessibility

}  // namespace cocos2d
