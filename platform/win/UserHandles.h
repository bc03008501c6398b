#pragma once
// Owning wrappers for USER objects: windows, menus, icons and cursors made
// by the program (not the shared ones LoadCursor / LoadIcon hand out).
#include <windows.h>

#include "platform/win/UniqueHandle.h"

namespace platform::win {

struct WindowTraits {
    static HWND Invalid() noexcept { return nullptr; }
    static bool IsValid(HWND h) noexcept { return h != nullptr; }
    static void Close(HWND h) noexcept { ::DestroyWindow(h); }
};
using UniqueWindow = UniqueResource<HWND, WindowTraits>;

struct MenuTraits {
    static HMENU Invalid() noexcept { return nullptr; }
    static bool IsValid(HMENU h) noexcept { return h != nullptr; }
    static void Close(HMENU h) noexcept { ::DestroyMenu(h); }
};
// A menu that is not part of another menu: destroying it destroys its
// sub-menus too.
using UniqueMenu = UniqueResource<HMENU, MenuTraits>;

struct IconTraits {
    static HICON Invalid() noexcept { return nullptr; }
    static bool IsValid(HICON h) noexcept { return h != nullptr; }
    static void Close(HICON h) noexcept { ::DestroyIcon(h); }
};
using UniqueIcon = UniqueResource<HICON, IconTraits>;

}  // namespace platform::win
