/*
 * Creates, finds and retires note windows for the main window. CreateNoteWindow builds a window,
 * takes a free slot for it in the open-note table and keeps ownership in m_windows. NewNote and
 * OpenNote build on CreateNoteWindow; OpenNote first reads the live row and reuses an already open
 * window. Release gives the slot back at once but leaves destroying the window to a posted UI
 * task, which checks the alive token so it does nothing once this object is gone. The message box
 * and frame animation are held once here and shared by all windows.
 */
#include "planner/notes/NoteWindows.h"

#include <windows.h>

#include <algorithm>
#include <exception>
#include <optional>

#include "planner/notes/TTForm_Note.h"
#include "planner/notestore/NoteKey.h"
#include "planner/notestore/NoteQueries.h"
#include "planner/notestore/NoteRecord.h"
#include "platform/ui/Application.h"
#include "suite/popups/MsgBox.h"
#include "suite/popups/ShowFrame.h"

namespace planner {

namespace ui = platform::ui;

namespace {

// Told when a stored note cannot be read.
constexpr const char* kMsgOpenFailed = "記事讀取發生錯誤！";

// Local wall-clock time from the system as (hour, minute); the default for CurrentHourMinute.
std::pair<int, int> SystemHourMinute() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return {now.wHour, now.wMinute};
}

}  // namespace

// m_alive is released only when this object is destroyed, which expires every AliveToken and every
// pending FreeClosed task at once.
NoteWindows::NoteWindows(platform::db::Database& db, std::string programFolder,
                         NoteWindowsHost& host)
    : PointerPosition([] { return ui::CursorPosition(); }),
      CurrentHourMinute(SystemHourMinute),
      Ring(notes::SystemRingDevices()),
      m_db(db),
      m_programFolder(std::move(programFolder)),
      m_host(host),
      m_msgBox(std::make_unique<suite::TTForm_MsgBox>()),
      m_frame(std::make_unique<suite::TTForm_ShowFrame>()),
      m_alive(std::make_shared<bool>(true)) {}

NoteWindows::~NoteWindows() = default;

TTForm_Note* NoteWindows::CreateNoteWindow(int year, int month, int day, int buildId) {
    // The slot is chosen before the window is built, so a full table builds nothing: the user is
    // told and null is returned.
    const auto slot = m_table.ChooseFreeSlot();
    if (!slot) {
        ShowMessage(kMsgNoFreeNoteSlot, 1, nullptr, notes::kDefaultNoteColour);
        return nullptr;
    }
    auto window = std::make_unique<TTForm_Note>(*this, year, month, day, buildId);
    // The table takes the key from the window's freshly built state; if it refuses (for example a
    // key over the length limit), the unique_ptr destroys the window before it is kept.
    if (!m_table.Occupy(*slot, window.get(), window->State().NoteKey)) return nullptr;
    window->SetSlot(*slot);
    m_windows.push_back(std::move(window));
    return m_windows.back().get();
}

TTForm_Note* NoteWindows::NewNote(int year, int month, int day) {
    TTForm_Note* window = CreateNoteWindow(year, month, day, 0);
    if (!window) return nullptr;
    // Pointer and screen size feed NewNotePlace, and the current hour and minute are handed to
    // OpenAsNew.
    const ui::Point pointer = PointerPosition();
    const ui::Size screen = ui::ScreenSize();
    const auto [hour, minute] = CurrentHourMinute();
    window->OpenAsNew(notes::NewNotePlace({pointer.x, pointer.y}, {screen.width, screen.height}),
                      hour, minute);
    return window;
}

TTForm_Note* NoteWindows::FindOpenNote(const std::string& noteKey) const {
    const auto slot = m_table.FindByKey(noteKey);
    return slot ? m_table[*slot].Window : nullptr;
}

TTForm_Note* NoteWindows::OpenNote(const std::string& noteKey, bool flash) {
    // A key that does not parse returns null with no message; a read error is reported; a missing
    // row again returns null silently.
    const auto key = notestore::ParseNoteKey(noteKey);
    if (!key) return nullptr;
    std::optional<notestore::NoteRecord> row;
    try {
        row = notestore::ReadLiveNote(m_db, *key);
    } catch (const std::exception&) {
        ShowMessage(kMsgOpenFailed, 1, nullptr, notes::kDefaultNoteColour);
        return nullptr;
    }
    if (!row) return nullptr;
    // The row is read before looking for an open window, so a note that is no longer live is not
    // brought forward even when its window is open.
    if (TTForm_Note* open = FindOpenNote(noteKey)) {
        open->BringForward(flash);
        return open;
    }
    TTForm_Note* window =
        CreateNoteWindow(row->Build_year, row->Build_month, row->Build_day, row->Build_ID);
    // Only a window that got a slot is loaded from the row.
    if (window) window->OpenStored(*row);
    return window;
}

int NoteWindows::ShowMessage(std::string_view text, int kind, const ui::Form* owner,
                             ui::TColor colour) {
    return m_msgBox->ShowMessageBox(text, kind, owner, colour);
}

std::vector<notes::Box> NoteWindows::OtherNoteBoxes(const TTForm_Note& except) {
    std::vector<notes::Box> boxes;
    m_table.ForEachOccupied([&](size_t, const OpenNoteSlot& slot) {
        // Slots without a window pointer, and the asking window itself, are skipped, so the result
        // holds only the other windows.
        if (!slot.Window || slot.Window == &except) return;
        const ui::Rect bounds = slot.Window->Bounds();
        boxes.push_back({bounds.left, bounds.top, bounds.width, bounds.height});
    });
    return boxes;
}

void NoteWindows::Release(TTForm_Note& window) {
    const size_t slot = window.State().SlotIndex;
    // The slot is freed only when it still points at this window, so an out-of-range index or a
    // slot now held by another window is left alone.
    if (slot < OpenNoteTable::kSlotCount && m_table[slot].Window == &window) m_table.Release(slot);
    m_closed.push_back(&window);
    // Freeing is posted because the window is usually still inside its own close handler; the weak
    // token keeps the task from touching this object after it is destroyed.
    ui::PostUiTask([this, alive = std::weak_ptr<bool>(m_alive)] {
        if (alive.lock()) FreeClosed();
    });
}

void NoteWindows::FreeClosed() {
    // Erasing the unique_ptr destroys the window, which leaves the pointers in m_closed dangling,
    // so the list is cleared right after.
    for (TTForm_Note* closed : m_closed)
        std::erase_if(m_windows, [closed](const auto& window) { return window.get() == closed; });
    m_closed.clear();
}

}  // namespace planner
