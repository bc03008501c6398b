/*
 * Builds and refreshes one note strip of the day list. The constructor adds a hidden frame shape
 * to the scroll box and creates the photo box, click cover and time labels inside it; the click
 * cover and the labels are wired to the shared NoteViewEvents. Fill sets captions and colours from
 * a note, creates or destroys the optional alarm, sticky and photo controls as the note's flags
 * require, and stores the text and colours for later. ShowAtPlace moves the frame to its content
 * place less the scroll position and takes a lent NoteMemo; Park hides the frame and hands that
 * memo back.
 */
#include "planner/mainwindow/C_MyNoteView.h"

#include "planner/mainwindow/DayPlanPage.h"
#include "planner/notestore/NoteFiles.h"
#include "planner/text/DayPlanText.h"
#include "platform/ui/Font.h"

namespace planner::mainwindow {

namespace {

// The geometry table: left, top as an offset from the strip's y, width, height.
struct Place {
    // dy is added to the strip's content y (Index × 68), so negative values sit above it; for
    // example, kFrame on strip 2 gets top 136 − 61 = 75.
    int left, dy, width, height;
};
constexpr Place kFrame{7, -61, 587, 64};
constexpr Place kPhotoBox{200, -58, 80, 58};
constexpr Place kBegin{12, -55, 50, 18};
constexpr Place kBar{12, -37, 50, 16};  // below the begin label
constexpr Place kEnd{12, -21, 50, 18};  // below the bar
constexpr Place kAlarmMode{84, -35, 177, 22};
constexpr Place kAlarmTime{96, -21, 120, 22};
constexpr Place kAlarmIcon{69, -32, 16, 16};
constexpr Place kStickyMode{84, -55, 177, 22};
constexpr Place kStickyIcon{68, -53, 16, 16};
constexpr Place kPhotoMissing{233, -35, 16, 16};
constexpr Place kPhoto{203, -56, 75, 54};
constexpr Place kContent{280, -58, 307, 58};
// A landscape photo is shown 72 wide from 204, any other 40 wide from 221.
constexpr int kLandscapeLeft = 204, kLandscapeWidth = 72;
// Both widths centre close to x 240, the middle of kPhotoBox (200 + 80 / 2): 204 + 36 = 240 and
// 221 + 20 = 241.
constexpr int kPortraitLeft = 221, kPortraitWidth = 40;

constexpr ui::TColor kTimeColor = 6381921;
constexpr ui::TColor kStickyColor = 16296540;

const ui::Font kTimeFont{"Arial", 11, ui::fsBold, kTimeColor};
const ui::Font kBarFont{"Arial", 8, 0, kTimeColor};
const ui::Font kAlarmFont{"Arial", 9, 0, ui::clRed};
const ui::Font kStickyFont{"Arial", 9, 0, kStickyColor};
const ui::Font kContentFont{"新細明體", 9, 0, ui::clBlack};

constexpr char kEditHint[] = "按 兩下 進行編輯";

}  // namespace

// ---- NoteMemo -----------------------------------------------------------------

NoteMemo::NoteMemo(ui::Host& host, ui::Control* parent, std::string name,
                   const NoteViewEvents& events)
    : Memo(host, parent, std::move(name)) {
    SetReadOnly(true);
    SetFont(kContentFont);
    SetHint(kEditHint);
    SetCursor(ui::Cursor::HandPoint);
    // The wheel scrolls the list; the memo's own bar scrolls its text.
    SetWheelScrollsHost(true);
    // `events` is captured by reference, so the NoteViewEvents passed in must outlive the memo. A
    // press with any button other than the middle one selects, but only while a strip holds the
    // memo.
    OnMouseDown = [this, &events](const ui::MouseEvent& event) {
        if (m_view && event.button != ui::MouseButton::Middle && events.Select) {
            events.Select(*m_view);
        }
    };
    // A double click opens the note; the memo selects no word.
    OnDblClick = [this, &events] {
        if (m_view && events.Open) events.Open(*m_view);
    };
    // The strip's menu comes with the right button's release, as on the
    // strip's other parts; the edit's own menu never shows.
    OnMouseUp = [this, &events](const ui::MouseEvent& event) {
        if (m_view && event.button == ui::MouseButton::Right && events.ContextMenu)
            events.ContextMenu(*m_view, event.screen);
    };
    OnContextMenu = [](ui::Point) {};
    // Unlike the handlers above, this one has no m_view check: pointer moves are reported even
    // while no strip holds the memo.
    OnMouseMove = [&events](const ui::MouseEvent&) {
        if (events.PointerMoved) events.PointerMoved();
    };
}

// ---- C_MyNoteView ---------------------------------------------------------------

C_MyNoteView::C_MyNoteView(ui::ScrollBox& list, int index, const NoteViewEvents& events)
    : List(&list), Index(index), m_events(events) {
    // Only the frame is a direct child of the list. It is placed at its content rectangle shifted
    // up by the current scroll, and it stays hidden until ShowAtPlace.
    Frame = &list.Add<ui::Shape>(nullptr, {}, FrameInContent().Offset(0, -list.ScrollPos()),
                                 ui::ShapeType::RoundRect);
    Frame->SetVisible(false);
    Frame->SetCursor(ui::Cursor::HandPoint);
    // Make parents each control to Frame, so Frame must already be set before this and every later
    // Make call.
    PhotoBox = &Make<ui::Shape>(kPhotoBox.left, kPhotoBox.dy, kPhotoBox.width, kPhotoBox.height,
                                ui::ShapeType::Rectangle);
    PhotoBox->SetCursor(ui::Cursor::HandPoint);
    // InFrame(kFrame.left, kFrame.dy, …) yields (0, 0), so the cover fills the whole frame from
    // its corner.
    ClickCover = &Make<ui::Label>(kFrame.left, kFrame.dy, kFrame.width, kFrame.height);
    ClickCover->SetFont(list.DefaultFont());
    ClickCover->SetHint(kEditHint);
    Wire(*ClickCover);

    // The time labels are opaque white and centred both ways; Fill later repaints their background
    // silver for finished notes.
    auto timeLabel = [this](const Place& place, const ui::Font& font, const char* hint) {
        ui::Label& label = Make<ui::Label>(place.left, place.dy, place.width, place.height);
        label.SetFont(font);
        label.SetAlignment(ui::Alignment::Centre);
        label.SetLayout(ui::Layout::Centre);
        label.SetTransparent(false);
        label.SetColor(ui::clWhite);
        label.SetHint(hint);
        Wire(label);
        return &label;
    };
    BeginTime = timeLabel(kBegin, kTimeFont, "記事起始時間");
    Bar = timeLabel(kBar, kBarFont, "記事時間");
    Bar->SetCaption("｜");
    EndTime = timeLabel(kEnd, kTimeFont, "記事結束時間");
}

// Content belongs to the page, so it is only detached and never removed. That leaves the page's
// memo with no pointer to a destroyed strip.
C_MyNoteView::~C_MyNoteView() {
    if (Content) Content->SetView(nullptr);
    if (Frame) List->Remove(*Frame);
}

// For example, Index 3 gives top 3 × 68 − 61 = 143, so the rectangle is (7, 143, 587, 64).
ui::Rect C_MyNoteView::FrameInContent() const {
    return {kFrame.left, Index * kStripPitch + kFrame.dy, kFrame.width, kFrame.height};
}

// Subtracts the frame's own table offset; for example, kPhotoBox (200, −58) becomes (193, 3)
// inside the frame.
ui::Rect C_MyNoteView::InFrame(int left, int top, int width, int height) const {
    return {left - kFrame.left, top - kFrame.dy, width, height};
}

template <typename T, typename... Args>
T& C_MyNoteView::Make(int left, int top, int width, int height, Args&&... args) {
    // Unnamed: a day may hold thousands of strips, and names are looked up
    // one by one.
    return List->Add<T>(Frame, {}, InFrame(left, top, width, height), std::forward<Args>(args)...);
}

// Both the button press and the click select the strip. Unlike NoteMemo, a middle-button press
// selects here too.
void C_MyNoteView::Wire(ui::Control& control) {
    control.SetCursor(ui::Cursor::HandPoint);
    control.OnMouseDown = [this](const ui::MouseEvent&) {
        if (m_events.Select) m_events.Select(*this);
    };
    control.OnClick = [this] {
        if (m_events.Select) m_events.Select(*this);
    };
    control.OnDblClick = [this] {
        if (m_events.Open) m_events.Open(*this);
    };
    control.OnMouseUp = [this](const ui::MouseEvent& event) {
        if (event.button == ui::MouseButton::Right && m_events.ContextMenu) {
            m_events.ContextMenu(*this, event.screen);
        }
    };
    control.OnMouseMove = [this](const ui::MouseEvent&) {
        if (m_events.PointerMoved) m_events.PointerMoved();
    };
}

// Null is a no-op. Nulling the pointer lets Fill's `if (!x)` checks create the control afresh
// later.
void C_MyNoteView::Destroy(ui::Control*& control) {
    if (!control) return;
    List->Remove(*control);
    control = nullptr;
}

void C_MyNoteView::SetFramePen(ui::TColor color, int width) {
    Frame->SetPen({color, width});
}

// Fill can run again on a strip that is already filled. Optional controls are made once and
// reused, or destroyed when the new note lacks the feature.
void C_MyNoteView::Fill(const notestore::NoteRecord& note, std::string_view programFolder) {
    NoteKey = notestore::MakeNoteKey(note.Key());
    const ui::TColor formColor = ParseColorText(note.Form_Color, ui::clWhite);
    SetFramePen(formColor, 1);
    PhotoBox->SetPen({formColor, 1});
    BeginTime->SetCaption(note.BeginTime);
    EndTime->SetCaption(note.EndTime);

    // Alarm.
    auto destroy = [this](auto*& control) {
        // A typed member such as ui::Label* cannot bind to ui::Control*&, so the pointer is copied
        // into a base pointer for Destroy and the typed member is nulled here.
        ui::Control* base = control;
        Destroy(base);
        control = nullptr;
    };
    if (note.Alarm_Flag == 1) {
        const AlarmMark mark = AlarmMarkFor(note.Alarm_Type);
        if (!AlarmMode) {
            AlarmMode = &Make<ui::Label>(kAlarmMode.left, kAlarmMode.dy, kAlarmMode.width,
                                         kAlarmMode.height);
            AlarmMode->SetFont(kAlarmFont);
            AlarmMode->SetLayout(ui::Layout::Centre);
            AlarmMode->SetHint("鬧鈴模式");
            Wire(*AlarmMode);
        }
        if (!AlarmTime) {
            AlarmTime = &Make<ui::Label>(kAlarmTime.left, kAlarmTime.dy, kAlarmTime.width,
                                         kAlarmTime.height);
            AlarmTime->SetLayout(ui::Layout::Centre);
            Wire(*AlarmTime);
        }
        if (!AlarmIcon) {
            AlarmIcon = &Make<NoteIcon>(kAlarmIcon.left, kAlarmIcon.dy, kAlarmIcon.width,
                                        kAlarmIcon.height, mark.Icon);
            Wire(*AlarmIcon);
        }
        AlarmMode->SetCaption(mark.ModeText);
        // An existing icon keeps the kind it was built with, so the kind is set again on every
        // fill.
        AlarmIcon->SetKind(mark.Icon);
        AlarmIcon->SetHint(mark.IconHint);
        AlarmTime->SetCaption(note.Alarm_Date + "  " + note.Alarm_Time);
        // Only a flag of exactly 1 keeps the label plain bold; any other value strikes it out
        // through MarkAlarmDone.
        if (note.AlarmRun_Flag == 1) {
            AlarmTime->SetFont(kAlarmFont.WithStyle(ui::fsBold));
            AlarmTime->SetHint("觸發鬧鈴時間");
        } else {
            MarkAlarmDone();
        }
    } else {
        destroy(AlarmMode);
        destroy(AlarmTime);
        destroy(AlarmIcon);
    }

    // Sticky note.
    if (note.Note_Flag == 1) {
        if (!StickyMode) {
            StickyMode = &Make<ui::Label>(kStickyMode.left, kStickyMode.dy, kStickyMode.width,
                                          kStickyMode.height);
            StickyMode->SetFont(kStickyFont);
            StickyMode->SetLayout(ui::Layout::Centre);
            StickyMode->SetHint("便利貼模式");
            Wire(*StickyMode);
        }
        if (!StickyIcon) {
            StickyIcon = &Make<NoteIcon>(kStickyIcon.left, kStickyIcon.dy, kStickyIcon.width,
                                         kStickyIcon.height, NoteIconKind::Sticky);
            StickyIcon->SetHint("便利貼記事");
            Wire(*StickyIcon);
        }
        StickyMode->SetCaption(note.ToolbarMin_Flag == 1 ? "：長便利貼記事" : "：短便利貼記事");
    } else {
        destroy(StickyMode);
        destroy(StickyIcon);
    }

    // Photo.
    if (note.Photo_Flag == 1) {
        if (!Photo) {
            Photo = &Make<ui::Image>(kPhoto.left, kPhoto.dy, kPhoto.width, kPhoto.height);
            Photo->SetHint(kEditHint);
            Wire(*Photo);
        } else {
            // A reused image is reset to the full kPhoto rectangle, because the previous note's
            // orientation may have narrowed it.
            Photo->SetBounds(InFrame(kPhoto.left, kPhoto.dy, kPhoto.width, kPhoto.height));
        }
        if (Index == 9) List->Update();  // the list catches up before the ninth photo loads
        // A stored name the note-files rule refuses (one that leads out of
        // the note's folder, an imported note's, say) counts as a lost photo.
        const std::optional<std::string> path =
            notestore::NoteFilePath(programFolder, note.Key(), note.Photo_Name);
        // A refused name and a failed load both give nullopt and lead to the missing-photo icon.
        // true selects the landscape place and false the portrait place.
        const std::optional<bool> landscape = path ? LoadPictureInto(*Photo, *path) : std::nullopt;
        if (landscape) {
            const ui::Rect place =
                *landscape ? InFrame(kLandscapeLeft, kPhoto.dy, kLandscapeWidth, kPhoto.height)
                           : InFrame(kPortraitLeft, kPhoto.dy, kPortraitWidth, kPhoto.height);
            Photo->SetBounds(place);
            destroy(PhotoMissing);
        } else {
            // The failed image is destroyed rather than kept; a later fill with a loadable photo
            // creates a new one.
            destroy(Photo);
            if (!PhotoMissing) {
                PhotoMissing =
                    &Make<NoteIcon>(kPhotoMissing.left, kPhotoMissing.dy, kPhotoMissing.width,
                                    kPhotoMissing.height, NoteIconKind::PhotoMissing);
                PhotoMissing->SetHint("照片遺失, 請重新指定");
                Wire(*PhotoMissing);
            }
        }
    } else {
        destroy(Photo);
        destroy(PhotoMissing);
    }

    // Finished notes are silver.
    Finished = note.IsFinish_Flag == 1;
    // The fill covers the frame, the photo box and the three time labels; the alarm and sticky
    // labels keep their own backgrounds.
    const ui::TColor fill = Finished ? ui::clSilver : ui::clWhite;
    Frame->SetBrushColor(fill);
    PhotoBox->SetBrushColor(fill);
    BeginTime->SetColor(fill);
    Bar->SetColor(fill);
    EndTime->SetColor(fill);

    // The colours and text are stored so that a memo lent later gets them in ShowAtPlace; a memo
    // held now is updated immediately below.
    m_contentBack = formColor;
    m_contentInk = ParseColorText(note.Font_Color, ui::clBlack);
    m_contentText = note.Content;  // stored with CR LF, shown by lines
    // For example, "a\r\nb" becomes "a\nb", the form ContentText returns.
    std::erase(m_contentText, '\r');
    if (Content) {
        Content->SetColors(m_contentBack, m_contentInk);
        Content->SetText(m_contentText);
    }
}

// For example, Index 3 with the scroll at 100 puts the frame at (7, 143 − 100 = 43) and the text
// at (280, 204 − 58 − 100 = 46).
void C_MyNoteView::ShowAtPlace(NoteMemo& content) {
    const int pos = List->ScrollPos();
    const ui::Rect frame = FrameInContent();
    Frame->SetPosition({frame.left, frame.top - pos});
    // When the same memo is lent again, its text and colours are not set again. A different memo
    // detaches the old one first, so the old one stops forwarding clicks to this strip.
    if (Content != &content) {
        if (Content) Content->SetView(nullptr);
        Content = &content;
        content.SetView(this);
        content.SetColors(m_contentBack, m_contentInk);
        content.SetText(m_contentText);
    }
    // The text window is the list's control, not the frame's: it moves with
    // the strip here.
    Content->SetBounds(
        {kContent.left, Index * kStripPitch + kContent.dy - pos, kContent.width, kContent.height});
    Content->SetVisible(true);
    Frame->SetVisible(true);
}

// Bounds are left as they are; afterwards Placed() is false and the returned memo refers to no
// strip.
NoteMemo* C_MyNoteView::Park() {
    Frame->SetVisible(false);
    NoteMemo* content = Content;
    if (content) {
        content->SetVisible(false);
        content->SetView(nullptr);
    }
    Content = nullptr;
    return content;
}

// Without an alarm-time label, as after a fill whose note has no alarm, this does nothing.
void C_MyNoteView::MarkAlarmDone() {
    if (!AlarmTime) return;
    AlarmTime->SetFont(kAlarmFont.WithStyle(ui::fsBold | ui::fsStrikeOut));
    AlarmTime->SetHint("鬧鈴提示已結束");
}

}  // namespace planner::mainwindow
