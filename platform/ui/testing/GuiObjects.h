#pragma once
// How many GDI and USER objects the running process holds, for tests that
// check that creating and destroying windows gives every object back.
#include <cstdint>
#include <ostream>

namespace platform::ui::testing {

struct GuiObjectCounts {
    uint32_t gdi = 0;   // fonts, brushes, pens, bitmaps, regions, DCs
    uint32_t user = 0;  // see CountUserObjects
    friend bool operator==(const GuiObjectCounts&, const GuiObjectCounts&) = default;
};

// GetGuiResources(GR_GDIOBJECTS) where the system implements it. Wine only
// stubs that call (it returns 0), so there the process's entries of the GDI
// handle table the system maps into every process (PEB GdiSharedHandleTable,
// the same layout on Windows and Wine) are counted instead.
uint32_t CountGdiObjects();

// GetGuiResources(GR_USEROBJECTS) where the system implements it; under Wine
// the windows of this process (top-level, message-only and all their
// descendants), which are the USER objects the form layer creates and
// destroys. Menus are built and destroyed within one popup call and cursors
// are shared resources, so they need no count of their own.
uint32_t CountUserObjects();

GuiObjectCounts CountGuiObjects();

inline std::ostream& operator<<(std::ostream& out, const GuiObjectCounts& counts) {
    return out << "{gdi " << counts.gdi << ", user " << counts.user << "}";
}

}  // namespace platform::ui::testing
