/*
 * Acts on the sticky notes as a group through NoteWindows. It reopens the pinned notes that a
 * period query finds, and it takes off or hides every open window whose PinFlag is 1. The pinned
 * windows are gathered into a list first, so closing one cannot disturb the walk over the window
 * table.
 */
#include "planner/notes/DesktopNotes.h"

#include <exception>
#include <string>
#include <vector>

#include "planner/notes/NoteWindows.h"
#include "planner/notes/TTForm_Note.h"
#include "platform/ui/Color.h"

namespace planner {

namespace {

constexpr const char* kAskTakeOff = "結束桌面上便利貼？記事將不在黏於桌面";
constexpr platform::ui::TColor kAskColour = platform::ui::RGBColor(207, 216, 239);
constexpr const char* kMsgReadFailed = "記事讀取發生錯誤！";

// The open windows of pinned notes, collected before any closes.
std::vector<TTForm_Note*> PinnedWindows(NoteWindows& windows) {
    std::vector<TTForm_Note*> pinned;
    windows.Table().ForEachOccupied([&](size_t, const OpenNoteSlot& slot) {
        if (slot.Window && slot.Window->State().PinFlag == 1) pinned.push_back(slot.Window);
    });
    return pinned;
}

}  // namespace

void ShowPinnedNotes(NoteWindows& windows, notes::PinnedPeriod period,
                     const calendar::Date& today) {
    std::vector<std::string> keys;
    try {
        // A failed read shows one message and opens nothing; keys is assigned only when the whole
        // read succeeds.
        keys = notes::ReadPinnedNoteKeys(windows.Db(), notes::PinnedNotesStatement(period, today));
    } catch (const std::exception&) {
        windows.ShowMessage(kMsgReadFailed, 1, nullptr, notes::kDefaultNoteColour);
        return;
    }
    for (const std::string& key : keys) windows.OpenNote(key, true);
}

bool TakeStickyNotesOff(NoteWindows& windows) {
    // A zero answer leaves every note untouched.
    if (windows.ShowMessage(kAskTakeOff, 2, nullptr, kAskColour) == 0) return false;
    for (TTForm_Note* note : PinnedWindows(windows)) note->TakeOffDesktop();
    return true;
}

void HideStickyNotes(NoteWindows& windows) {
    for (TTForm_Note* note : PinnedWindows(windows)) note->HideFromDesktop();
}

}  // namespace planner
