/*
 * Builds a screen-sized picture backed by pixel memory, selects its bitmap into a memory DC and
 * copies the desktop into it. Then it draws the visible cursor over the copy at its place. Any
 * failed step returns an empty picture.
 */
#include "platform/ui/ScreenCapture.h"

#include <windows.h>

#include "platform/ui/Application.h"
#include "platform/win/Gdi.h"

namespace platform::ui {

Picture CaptureScreenWithPointer() {
    const Size size = ScreenSize();
    uint32_t* pixels = nullptr;
    Picture picture = Picture::CreateWithPixels(size, pixels);
    if (picture.Empty()) return {};
    const win::WindowDC screen(nullptr);
    if (!screen) return {};
    const win::UniqueCreatedDC memory(CreateCompatibleDC(screen.Get()));
    if (!memory) return {};
    const win::ObjectSelection selection(memory.Get(), picture.Handle());
    if (!BitBlt(memory.Get(), 0, 0, size.width, size.height, screen.Get(), 0, 0,
                SRCCOPY | CAPTUREBLT))
        return {};
    CURSORINFO cursor{};
    cursor.cbSize = sizeof cursor;
    if (GetCursorInfo(&cursor) && (cursor.flags & CURSOR_SHOWING) && cursor.hCursor) {
        ICONINFO info{};
        if (GetIconInfo(cursor.hCursor, &info)) {
            // GetIconInfo makes copies of the cursor's bitmaps: ours to delete.
            const win::UniqueBitmap mask(info.hbmMask), colour(info.hbmColor);
            // The cursor's hotspot, not its top-left corner, goes at the pointer position: a
            // hotspot of (10,10) with the pointer at (100,200) draws the image from (90,190).
            DrawIconEx(memory.Get(), cursor.ptScreenPos.x - static_cast<int>(info.xHotspot),
                       cursor.ptScreenPos.y - static_cast<int>(info.yHotspot), cursor.hCursor, 0, 0,
                       0, nullptr, DI_NORMAL);
        }
    }
    return picture;
}

}  // namespace platform::ui
