#pragma once
// A picture of the whole screen as the user sees it.
#include "platform/ui/Picture.h"

namespace platform::ui {

// The primary screen (its width × height) copied from the desktop, with
// the mouse pointer's current shape drawn in at its place; empty when the
// screen cannot be read.
Picture CaptureScreenWithPointer();

}  // namespace platform::ui
