/*
 * Turns a stored colour into a COLORREF, looking system colours up by their index.
 */
#include "platform/ui/Color.h"

namespace platform::ui {

COLORREF ColorToRGB(TColor color) {
    const auto bits = static_cast<uint32_t>(color);
    if (bits & 0x80000000u) return GetSysColor(static_cast<int>(bits & 0xFF));
    return bits & 0x00FFFFFFu;
}

}  // namespace platform::ui
