#pragma once
// The preview of one note beside a result list (the search and the recycle
// tab each have one): date, time span, alarm with its mark, sticky mark,
// photo (placed by its shape) or the mark of a photo that is gone, the text
// in the note's colours, and a grey background for a finished note.
// Controls are named by role with the tab's suffix ("S" search, "R"
// recycle): TRzLabel_DateS, TRzLabel_TimeS, TRzLabel_AlarmDateTimeS,
// TImage_PreviewIsNoteS, TImage_PreviewIsAlarmS, TImage_RreviewPicS,
// TImage_UnFoundPhotoS, TRzMemo_PreviewContentS, TRzLabel_RreviewS.
#include <string>

#include "planner/notestore/NoteRecord.h"
#include "platform/ui/Form.h"

namespace platform::ui {
class Image;
class Label;
class Memo;
}  // namespace platform::ui

namespace planner::mainwindow {

namespace ui = platform::ui;
class NoteIcon;

struct NotePreviewPlace {
    std::string suffix;  // "S" or "R"
    ui::Rect area;       // in the parent
    // The photo's left edge and width, for a wide and for a tall picture.
    int wideLeft = 220, wideWidth = 103;
    int tallLeft = 243, tallWidth = 58;
};

class NotePreview {
public:
    NotePreview(ui::Form& form, ui::Control* parent, const NotePreviewPlace& place,
                std::string programFolder);

    // ShowNotePreview: the note as read from the store.
    void Show(const notestore::NoteRecord& note);
    // The preview's part of ClearNotePreview: nothing shown.
    void Clear();

private:
    NotePreviewPlace m_place;
    std::string m_programFolder;
    // Controls, owned by the form.
    ui::Label* m_background = nullptr;
    ui::Label* m_date = nullptr;
    ui::Label* m_time = nullptr;
    ui::Label* m_alarm = nullptr;
    NoteIcon* m_stickyMark = nullptr;
    NoteIcon* m_alarmMark = nullptr;
    ui::Image* m_photo = nullptr;
    NoteIcon* m_photoMissing = nullptr;
    ui::Memo* m_text = nullptr;
};

}  // namespace planner::mainwindow
