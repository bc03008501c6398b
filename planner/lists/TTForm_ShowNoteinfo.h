#pragma once
// The note-information pop-up: one note's date, time, text, marks and photo
// beside the list it was clicked in (the month page's day cells, later the
// today and recent lists). A borderless window with rounded edges (its
// colour is the transparent key), made once and filled again for each note.
// "E" opens the note for editing, "X" closes it; both are the source
// list's business, told through OnEdit and OnClose.
#include <functional>
#include <optional>
#include <string>

#include "planner/notestore/NoteRecord.h"
#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Memo.h"
#include "platform/ui/SpeedButton.h"

namespace planner {

namespace ui = platform::ui;

// The pop-up's height for the marks it shows: with a photo (or the lost
// photo's mark) 234, with a sticky or alarm mark 145, else 123.
int NoteInfoHeight(bool photoShown, bool stickyOrAlarm);

// Where the pop-up goes beside a list (screen pixels): its top at the
// pointer, moved up so that it ends 30 pixels above the screen's bottom;
// its right edge one pixel left of the list, or its left edge one pixel
// right of the list when it would begin off the screen's left edge.
ui::Point NoteInfoPlace(const ui::Rect& listOnScreen, int pointerY, ui::Size popup,
                        ui::Size screen);

class TTForm_ShowNoteinfo : public ui::Form {
public:
    TTForm_ShowNoteinfo();
    ~TTForm_ShowNoteinfo() override;

    // Fills it with the note. `photoPath`: the note's photo file as the note
    // store names it, nothing when the note has none or its name is refused
    // (then the lost photo's mark shows for a note with a photo).
    void FillNote(const notestore::NoteRecord& note, const std::optional<std::string>& photoPath);
    // Fills, sizes and places it beside the list, then shows it without
    // taking the focus.
    void ShowBeside(const notestore::NoteRecord& note, const std::optional<std::string>& photoPath,
                    const ui::Rect& listOnScreen, int pointerY);

    // The key of the note shown (empty before the first).
    const std::string& NoteKey() const noexcept { return m_noteKey; }
    bool PhotoShown() const;

    std::function<void()> OnEdit;   // "E"
    std::function<void()> OnClose;  // "X", after the pop-up closed

private:
    ui::Label* m_background = nullptr;
    ui::Label* m_date = nullptr;
    ui::Label* m_time = nullptr;
    ui::Label* m_weekday = nullptr;
    ui::SpeedButton* m_edit = nullptr;
    ui::SpeedButton* m_close = nullptr;
    ui::Memo* m_text = nullptr;
    ui::Label* m_sticky = nullptr;
    ui::Label* m_alarm = nullptr;
    ui::Label* m_alarmTime = nullptr;
    ui::Image* m_photo = nullptr;
    ui::Label* m_lostPhoto = nullptr;
    std::string m_noteKey;
};

}  // namespace planner
