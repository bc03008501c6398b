#pragma once
// Owning wrappers for GDI objects and device contexts, and scopes for what a
// DC holds for a while (a selected object, a saved state). A drawing routine
// never calls DeleteObject, DeleteDC, ReleaseDC or EndPaint by hand.
#include <windows.h>

#include <utility>

#include "platform/win/UniqueHandle.h"

namespace platform::win {

template <typename Object>
struct GdiObjectTraits {
    static Object Invalid() noexcept { return nullptr; }
    static bool IsValid(Object h) noexcept { return h != nullptr; }
    static void Close(Object h) noexcept { ::DeleteObject(h); }
};
using UniqueFont = UniqueResource<HFONT, GdiObjectTraits<HFONT>>;
using UniqueBrush = UniqueResource<HBRUSH, GdiObjectTraits<HBRUSH>>;
using UniquePen = UniqueResource<HPEN, GdiObjectTraits<HPEN>>;
using UniqueBitmap = UniqueResource<HBITMAP, GdiObjectTraits<HBITMAP>>;
using UniqueRegion = UniqueResource<HRGN, GdiObjectTraits<HRGN>>;

// A DC made by CreateCompatibleDC / CreateDC.
struct CreatedDCTraits {
    static HDC Invalid() noexcept { return nullptr; }
    static bool IsValid(HDC h) noexcept { return h != nullptr; }
    static void Close(HDC h) noexcept { ::DeleteDC(h); }
};
using UniqueCreatedDC = UniqueResource<HDC, CreatedDCTraits>;

// GetDC / ReleaseDC of a window (null: the screen).
class WindowDC {
public:
    explicit WindowDC(HWND window) noexcept : m_window(window), m_dc(::GetDC(window)) {}
    ~WindowDC() {
        if (m_dc) ::ReleaseDC(m_window, m_dc);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;

    HDC Get() const noexcept { return m_dc; }
    explicit operator bool() const noexcept { return m_dc != nullptr; }

private:
    HWND m_window;
    HDC m_dc;
};

// BeginPaint / EndPaint around one WM_PAINT.
class PaintDC {
public:
    explicit PaintDC(HWND window) noexcept : m_window(window) { ::BeginPaint(window, &m_paint); }
    ~PaintDC() { ::EndPaint(m_window, &m_paint); }
    PaintDC(const PaintDC&) = delete;
    PaintDC& operator=(const PaintDC&) = delete;

    HDC Get() const noexcept { return m_paint.hdc; }
    const RECT& Area() const noexcept { return m_paint.rcPaint; }

private:
    HWND m_window;
    PAINTSTRUCT m_paint{};
};

// Selects an object into a DC and puts the previous one back at the end of
// the scope, so the object can be deleted afterwards.
class ObjectSelection {
public:
    ObjectSelection(HDC dc, HGDIOBJ object) noexcept
        : m_dc(dc), m_previous(object ? ::SelectObject(dc, object) : nullptr) {}
    ~ObjectSelection() {
        if (m_previous) ::SelectObject(m_dc, m_previous);
    }
    ObjectSelection(const ObjectSelection&) = delete;
    ObjectSelection& operator=(const ObjectSelection&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// SaveDC / RestoreDC: clipping, origin and modes changed inside the scope
// are undone at its end.
class SavedDCState {
public:
    explicit SavedDCState(HDC dc) noexcept : m_dc(dc), m_state(::SaveDC(dc)) {}
    ~SavedDCState() {
        if (m_state) ::RestoreDC(m_dc, m_state);
    }
    SavedDCState(const SavedDCState&) = delete;
    SavedDCState& operator=(const SavedDCState&) = delete;

private:
    HDC m_dc;
    int m_state;
};

}  // namespace platform::win
