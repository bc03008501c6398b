/*
 * Builds the note pop-up's controls once in the constructor and fills them again for each note.
 * FillNote sets the captions, the sticky and alarm marks, the photo or its lost mark, and the
 * colours from a NoteRecord. ShowBeside calls FillNote first, because NoteInfoHeight reads the
 * visibility that FillNote just set. It then sets the client size, places the window with
 * NoteInfoPlace and shows it without activating it. The form's own colour is the transparent key,
 * and a client-aligned label carries each note's background colour.
 */
#include "planner/lists/TTForm_ShowNoteinfo.h"

#include <algorithm>

#include "planner/notestore/NoteKey.h"
#include "planner/text/DayPlanText.h"
#include "platform/ui/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Picture.h"

namespace planner {

namespace {

// The width stays 206, while ShowBeside replaces the height with NoteInfoHeight each time.
constexpr ui::Size kClientSize{206, 233};
// The constructor passes this colour to both SetColor and SetTransparentColor.
constexpr ui::TColor kKeyColour = ui::RGBColor(255, 120, 55);  // transparent
constexpr ui::TColor kBackColour = ui::RGBColor(222, 224, 254);
constexpr ui::TColor kHeadingColour = ui::RGBColor(0, 85, 170);
constexpr ui::TColor kMemoColour = ui::RGBColor(255, 255, 172);
// The background colour for a note whose IsFinish_Flag is 1.
constexpr ui::TColor kFinishedColour = 13750737;
// Rectangles are left, top, width, height in client pixels: the photo ends at 149 + 78 = 227
// within the 234 height, and the mark row ends at 124 + 16 = 140 within 145.
constexpr ui::Rect kDate{6, 5, 76, 20};
constexpr ui::Rect kTime{81, 5, 83, 20};
constexpr ui::Rect kHeadingRest{164, 5, 37, 20};
constexpr ui::Rect kEdit{166, 7, 16, 16};
constexpr ui::Rect kClose{184, 7, 16, 16};
constexpr ui::Rect kText{7, 30, 193, 89};
constexpr ui::Rect kSticky{9, 124, 44, 16};
constexpr ui::Rect kAlarm{56, 124, 40, 16};
constexpr ui::Rect kAlarmTime{96, 124, 104, 16};
constexpr ui::Rect kPhoto{45, 149, 114, 78};
// It lies inside the photo's area (176 to 196 within 149 to 227), so the same height serves both.
constexpr ui::Rect kLostPhoto{45, 176, 114, 20};
// The photo's place by its shape.
constexpr int kWideLeft = 49, kWideWidth = 103;
// A wide photo spans 49 to 152 and a tall one 75 to 133, both inside kPhoto's 45 to 159.
constexpr int kTallLeft = 75, kTallWidth = 58;

// Drops each '\r' that is directly followed by '\n', so "a\r\nb" becomes "a\nb"; a lone '\r' is
// kept.
std::string WithLineFeeds(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The bounds check keeps a '\r' at the very end rather than reading past the text.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

ui::Label& Heading(ui::Form& form, const char* name, const ui::Rect& rect) {
    ui::Label& label = form.Add<ui::Label>(nullptr, name, rect);
    label.SetColor(kHeadingColour);
    label.SetFont({"Arial", 10, ui::fsBold, ui::clWhite});
    label.SetLayout(ui::Layout::Centre);
    label.SetAlignment(ui::Alignment::Centre);
    label.SetDragsForm(true);
    return label;
}

// A coloured mark label, hidden until FillNote shows it for a note.
ui::Label& Mark(ui::Form& form, const char* name, const ui::Rect& rect, const char* text,
                ui::TColor colour, const char* hint) {
    ui::Label& label = form.Add<ui::Label>(nullptr, name, rect, text);
    label.SetColor(colour);
    label.SetFont({"新細明體", 9, ui::fsBold, ui::clWhite});
    label.SetAlignment(ui::Alignment::Centre);
    label.SetLayout(ui::Layout::Centre);
    label.SetHint(hint);
    label.SetVisible(false);
    return label;
}

}  // namespace

// A photo decides the height even when sticky or alarm marks also show.
int NoteInfoHeight(bool photoShown, bool stickyOrAlarm) {
    if (photoShown) return 234;
    return stickyOrAlarm ? 145 : 123;
}

// For example, with a list at left 300 and a popup 206 wide, left is 93; with the list at left 100
// it would be -107, so it goes to list.Right() + 1. With a pointer at 700, a screen 768 high and a
// popup 234 high, the top becomes min(700, 504) = 504, and max(0, …) keeps a too-tall popup's top
// on screen.
ui::Point NoteInfoPlace(const ui::Rect& list, int pointerY, ui::Size popup, ui::Size screen) {
    const int top = std::min(pointerY, screen.height - 30 - popup.height);
    int left = list.left - 1 - popup.width;
    if (left < 0) left = list.Right() + 1;
    return {left, std::max(0, top)};
}

TTForm_ShowNoteinfo::TTForm_ShowNoteinfo() : Form("TTForm_ShowNoteinfo", kClientSize) {
    SetColor(kKeyColour);
    SetTransparentColor(kKeyColour);
    // Fills the whole client area, and FillNote recolours it for finished notes.
    m_background = &Add<ui::Label>(nullptr, "TRzLabel_Rreview", ui::Rect{});
    m_background->SetAlign(ui::Align::Client);
    m_background->SetColor(kBackColour);
    m_background->SetDragsForm(true);
    m_date = &Heading(*this, "TRzLabel_Date", kDate);
    m_time = &Heading(*this, "TRzLabel_Time", kTime);
    m_weekday = &Heading(*this, "RzLabel1", kHeadingRest);
    m_edit = &Add<ui::SpeedButton>(nullptr, "TSpeedButton_EditNote", kEdit, "E");
    m_edit->SetHint("編輯記事");
    m_edit->SetFont({"Arial", 8, ui::fsBold, ui::clWhite});
    m_edit->OnClick = [this] {
        // Hides before calling OnEdit, so the handler finds the pop-up already hidden.
        Hide();
        if (OnEdit) OnEdit();
    };
    m_close = &Add<ui::SpeedButton>(nullptr, "TSpeedButton_CloseForm", kClose, "X");
    m_close->SetHint("關閉");
    m_close->SetFont({"Arial", 8, ui::fsBold, ui::clWhite});
    m_close->OnClick = [this] {
        Hide();
        if (OnClose) OnClose();
    };
    m_text = &Add<ui::Memo>(nullptr, "TRzMemo_PreviewContent", kText);
    m_text->SetReadOnly(true);
    m_text->SetColors(kMemoColour, ui::clBlack);
    m_sticky = &Mark(*this, "TImage_PreviewIsNote", kSticky, "便利貼", ui::RGBColor(0, 120, 215),
                     "這是便利貼");
    m_alarm = &Mark(*this, "TImage_PreviewIsAlarm", kAlarm, "鬧鈴", ui::RGBColor(220, 60, 40),
                    "鬧鈴已設定");
    m_alarmTime = &Add<ui::Label>(nullptr, "TRzLabel_AlarmDateTime", kAlarmTime);
    m_alarmTime->SetFont({"新細明體", 9, ui::fsBold, ui::clRed});
    m_alarmTime->SetTransparent(true);
    m_alarmTime->SetLayout(ui::Layout::Centre);
    m_alarmTime->SetHint("鬧鈴時間");
    m_photo = &Add<ui::Image>(nullptr, "TImage_RreviewPic", kPhoto);
    m_photo->SetStretch(true);
    m_photo->SetVisible(false);
    m_lostPhoto = &Mark(*this, "TImage_UnFoundPhoto", kLostPhoto, "照片遺失",
                        ui::RGBColor(128, 128, 128), "照片遺失");
}

TTForm_ShowNoteinfo::~TTForm_ShowNoteinfo() {
    DestroyHandle();
}

// After FillNote this is true for every note with Photo_Flag 1, whether its picture loaded or not.
bool TTForm_ShowNoteinfo::PhotoShown() const {
    return m_photo->Visible() || m_lostPhoto->Visible();
}

void TTForm_ShowNoteinfo::FillNote(const notestore::NoteRecord& note,
                                   const std::optional<std::string>& photoPath) {
    m_noteKey = notestore::MakeNoteKey(note.Key());
    m_date->SetCaption(std::to_string(note.Build_year) + "." + std::to_string(note.Build_month) +
                       "." + std::to_string(note.Build_day));
    m_time->SetCaption(note.BeginTime + " - " + note.EndTime);
    // Cleared on every fill, so no earlier caption remains.
    m_weekday->SetCaption("");
    m_sticky->SetVisible(note.Note_Flag == 1);
    const bool alarm = note.Alarm_Flag == 1;
    m_alarm->SetVisible(alarm);
    if (alarm) {
        m_alarm->SetHint(AlarmMarkFor(note.Alarm_Type).IconHint);
        m_alarmTime->SetCaption(": " + note.Alarm_Date + " " + note.Alarm_Time);
        // Struck out once the alarm has rung.
        m_alarmTime->SetFont(m_alarmTime->GetFont().WithStyle(
            note.AlarmRun_Flag == 1 ? ui::fsBold : ui::fsBold | ui::fsStrikeOut));
    } else {
        // Without this, the previous note's alarm time would stay on the reused form.
        m_alarmTime->SetCaption("");
    }
    // Resets the photo state first, because the form is reused from note to note.
    m_photo->Clear();
    m_photo->SetVisible(false);
    m_lostPhoto->SetVisible(false);
    if (note.Photo_Flag == 1) {
        ui::Size size;
        std::optional<ui::Picture> picture;
        // The load is only tried with a path, and it reports the picture's size through `size`.
        if (photoPath) picture = ui::Picture::LoadFromFile(*photoPath, kPhoto.GetSize(), &size);
        if (picture && !picture->Empty()) {
            // A square photo counts as tall and gets the 58-pixel width.
            const bool wide = size.width > size.height;
            m_photo->SetBounds({wide ? kWideLeft : kTallLeft, kPhoto.top,
                                wide ? kWideWidth : kTallWidth, kPhoto.height});
            m_photo->SetPicture(std::move(*picture));
            m_photo->SetVisible(true);
        } else {
            m_lostPhoto->SetVisible(true);
        }
    }
    // An unparsable colour text falls back to the memo's default colours.
    m_text->SetColors(ParseColorText(note.Form_Color, kMemoColour),
                      ParseColorText(note.Font_Color, ui::clBlack));
    m_text->SetText(WithLineFeeds(note.Content));
    m_background->SetColor(note.IsFinish_Flag == 1 ? kFinishedColour : kBackColour);
}

void TTForm_ShowNoteinfo::ShowBeside(const notestore::NoteRecord& note,
                                     const std::optional<std::string>& photoPath,
                                     const ui::Rect& listOnScreen, int pointerY) {
    FillNote(note, photoPath);
    // Reads the visibility FillNote just set, so the fill must come before sizing.
    const ui::Size size{kClientSize.width,
                        NoteInfoHeight(PhotoShown(), m_sticky->Visible() || m_alarm->Visible())};
    SetClientSize(size);
    SetPosition(NoteInfoPlace(listOnScreen, pointerY, size, ui::ScreenSize()));
    ShowNoActivate();
}

}  // namespace planner
