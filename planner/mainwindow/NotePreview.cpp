#include "planner/mainwindow/NotePreview.h"

#include "planner/mainwindow/DayPlanIcons.h"
#include "planner/mainwindow/DayPlanPage.h"
#include "planner/notestore/NoteFiles.h"
#include "planner/text/DayPlanText.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Memo.h"

namespace planner::mainwindow {

namespace {

constexpr ui::TColor kFinishedColour = 13750737;
constexpr int kPhotoTop = 4;
constexpr int kPhotoHeight = 77;

ui::Font PreviewFont(unsigned style = 0) {
    return {"新細明體", 9, style, ui::clBlack};
}

// The mark and hint of an alarm by the first character of its type.
std::pair<NoteIconKind, const char*> AlarmKind(std::string_view alarmType) {
    switch (alarmType.empty() ? ' ' : alarmType.front()) {
        case '0':
            return {NoteIconKind::AlarmSpeaker, "電腦內建喇叭鬧鈴"};
        case '1':
            return {NoteIconKind::AlarmMusic, "自選音樂鬧鈴"};
        case '2':
            return {NoteIconKind::AlarmSilent, "靜音模式鬧鈴"};
        case '3':
            return {NoteIconKind::AlarmShutdown, "預約電腦關機鬧鈴"};
        default:
            return {NoteIconKind::AlarmRestart, "預約電腦重開機鬧鈴"};
    }
}

}  // namespace

NotePreview::NotePreview(ui::Form& form, ui::Control* parent, const NotePreviewPlace& place,
                         std::string programFolder)
    : m_place(place), m_programFolder(std::move(programFolder)) {
    const std::string& s = m_place.suffix;
    const ui::Rect& a = m_place.area;
    m_background = &form.Add<ui::Label>(parent, "TRzLabel_Rreview" + s, a);
    m_background->SetTransparent(true);
    const auto label = [&](const std::string& name, ui::Rect r) {
        auto& l =
            form.Add<ui::Label>(parent, name, {a.left + r.left, a.top + r.top, r.width, r.height});
        l.SetTransparent(true);
        l.SetFont(PreviewFont());
        return &l;
    };
    m_date = label("TRzLabel_Date" + s, {8, 6, 90, 16});
    m_time = label("TRzLabel_Time" + s, {8, 24, 120, 16});
    m_alarm = label("TRzLabel_AlarmDateTime" + s, {26, 44, 180, 16});
    m_stickyMark = &form.Add<NoteIcon>(parent, "TImage_PreviewIsNote" + s,
                                       {a.left + 100, a.top + 6, 16, 16}, NoteIconKind::Sticky);
    m_alarmMark = &form.Add<NoteIcon>(parent, "TImage_PreviewIsAlarm" + s,
                                      {a.left + 8, a.top + 44, 16, 16}, NoteIconKind::AlarmSpeaker);
    m_photo = &form.Add<ui::Image>(
        parent, "TImage_RreviewPic" + s,
        ui::Rect{a.left + m_place.wideLeft, a.top + kPhotoTop, m_place.wideWidth, kPhotoHeight});
    m_photoMissing = &form.Add<NoteIcon>(
        parent, "TImage_UnFoundPhoto" + s,
        {a.left + m_place.wideLeft + m_place.wideWidth / 2 - 8, a.top + kPhotoTop + 30, 16, 16},
        NoteIconKind::PhotoMissing);
    m_photoMissing->SetHint("找不到照片");
    m_text = &form.Add<ui::Memo>(parent, "TRzMemo_PreviewContent" + s,
                                 {a.left + 4, a.top + 86, a.width - 8, a.height - 90});
    m_text->SetReadOnly(true);
    m_text->SetFont(PreviewFont());
    Clear();
}

void NotePreview::Show(const notestore::NoteRecord& note) {
    m_date->SetCaption(std::to_string(note.Build_year) + "." + std::to_string(note.Build_month) +
                       "." + std::to_string(note.Build_day));
    m_time->SetCaption(note.BeginTime + " - " + note.EndTime);
    m_stickyMark->SetVisible(note.Note_Flag == 1);
    if (note.Alarm_Flag == 1) {
        m_alarm->SetCaption(": " + note.Alarm_Date + " " + note.Alarm_Time);
        // An alarm no longer pending is struck out.
        m_alarm->SetFont(PreviewFont(note.AlarmRun_Flag == 1 ? unsigned{ui::fsBold}
                                                             : ui::fsBold | ui::fsStrikeOut));
        const auto [kind, hint] = AlarmKind(note.Alarm_Type);
        m_alarmMark->SetKind(kind);
        m_alarmMark->SetHint(hint);
        m_alarmMark->SetVisible(true);
    } else {
        m_alarm->SetCaption("");
        m_alarmMark->SetVisible(false);
    }

    m_photoMissing->SetVisible(false);
    m_photo->Clear();
    m_photo->SetVisible(false);
    if (note.Photo_Flag == 1) {
        // A stored name that is not a plain file name is not followed.
        const std::optional<std::string> path =
            notestore::NoteFilePath(m_programFolder, note.Key(), note.Photo_Name);
        const ui::Rect wide{m_place.area.left + m_place.wideLeft, m_place.area.top + kPhotoTop,
                            m_place.wideWidth, kPhotoHeight};
        m_photo->SetBounds(wide);
        std::optional<bool> isWide = path ? LoadPictureInto(*m_photo, *path) : std::nullopt;
        if (isWide && !*isWide) {
            // A tall picture: its own place, drawn again at that size.
            m_photo->SetBounds(
                {m_place.area.left + m_place.tallLeft, wide.top, m_place.tallWidth, kPhotoHeight});
            isWide = LoadPictureInto(*m_photo, *path);
        }
        if (isWide)
            m_photo->SetVisible(true);
        else
            m_photoMissing->SetVisible(true);
    }

    const ui::TColor back = ParseColorText(note.Form_Color, ui::clWhite);
    m_text->SetColors(back, ParseColorText(note.Font_Color, ui::clBlack));
    m_text->SetText(note.Content);
    m_text->SetVisible(true);
    m_background->SetTransparent(note.IsFinish_Flag != 1);
    m_background->SetColor(kFinishedColour);
    m_background->SetVisible(true);
}

void NotePreview::Clear() {
    m_date->SetCaption("");
    m_time->SetCaption("");
    m_alarm->SetCaption("");
    m_stickyMark->SetVisible(false);
    m_alarmMark->SetVisible(false);
    m_photo->Clear();
    m_photo->SetVisible(false);
    m_photoMissing->SetVisible(false);
    m_text->SetText("");
    m_text->SetColors(ui::clWhite, ui::clBlack);
    m_text->SetVisible(false);
    m_background->SetTransparent(true);
}

}  // namespace planner::mainwindow
