#pragma once

namespace ui {

// Hints (tool tips) of every widget polished from now on stay visible for this long, unless the widget
// sets its own duration.
void setHintHidePause(int msec);

} // namespace ui
