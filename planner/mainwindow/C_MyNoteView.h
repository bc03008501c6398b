#pragma once
// C_MyNoteView: one note of the shown day as a strip of the note list, with
// its time span, alarm and sticky-note marks, photo thumbnail and text. A
// plain class that owns the controls of its strip: the frame holds all the
// others, so destroying the frame (the destructor does) destroys the strip.
// Everything is painted by the list except the text, a memo window the page
// lends the strip while it lies near the view (ShowAtPlace, Park).
#include <functional>
#include <string>
#include <string_view>

#include "planner/mainwindow/DayPlanIcons.h"
#include "planner/notestore/NoteRecord.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Memo.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/Shape.h"

namespace planner::mainwindow {

namespace ui = platform::ui;

class C_MyNoteView;

// What the strips tell the page; one set shared by all strips.
struct NoteViewEvents {
    std::function<void(C_MyNoteView&)> Select;  // a button went down on the strip
    std::function<void(C_MyNoteView&)> Open;    // a double click
    std::function<void(C_MyNoteView&, ui::Point screen)> ContextMenu;  // right button up
    std::function<void()> PointerMoved;
};

// The strip's text: a read-only memo in the note's colours (SetColors)
// whose clicks and wheel turns belong to the strip it shows and the list.
// The page makes a few and lends them to the strips near the view in turn.
class NoteMemo : public ui::Memo {
public:
    NoteMemo(ui::Host& host, ui::Control* parent, std::string name, const NoteViewEvents& events);

    // The strip whose text it shows; null while no strip holds it.
    void SetView(C_MyNoteView* view) noexcept { m_view = view; }

private:
    C_MyNoteView* m_view = nullptr;  // not owned
};

// Strip layout: the content y of strip `Index` is Index x 68.
inline constexpr int kStripPitch = 68;
// Colour of the frame of the selected strip.
inline constexpr ui::TColor kSelectedFrameColor = 16752520;

class C_MyNoteView {
public:
    // Builds the strip's base controls, hidden, at its place in the list.
    C_MyNoteView(ui::ScrollBox& list, int index, const NoteViewEvents& events);
    // Destroys the strip's controls; a text window it holds is the page's
    // and refers to no strip afterwards.
    ~C_MyNoteView();
    C_MyNoteView(const C_MyNoteView&) = delete;
    C_MyNoteView& operator=(const C_MyNoteView&) = delete;

    // Fills the strip from a note. Its photo is looked for in the note's
    // folder of `programFolder` (notestore::NoteFilePath). Filling shows
    // nothing: ShowAtPlace does.
    void Fill(const notestore::NoteRecord& note, std::string_view programFolder);

    // The frame's rectangle in the list's content, which the list shows
    // ScrollPos() higher: where the strip belongs however far it is.
    ui::Rect FrameInContent() const;
    // Shows the strip where the list shows its place now, its text in
    // `content` (the window it holds, or one the page lends it). A strip
    // near the view is placed again after each scroll.
    void ShowAtPlace(NoteMemo& content);
    // Hides the strip where it is, out of the list's reach, and gives back
    // its text window (null when it held none). Its bounds stay as they
    // were until it is placed again.
    NoteMemo* Park();
    bool Placed() const noexcept { return Content != nullptr; }
    const std::string& ContentText() const noexcept { return m_contentText; }

    // The alarm-time label bold and struck out: the alarm has been dealt with.
    void MarkAlarmDone();
    // Frame pen of a selected (width 3) or plain (width 1) strip.
    void SetFramePen(ui::TColor color, int width);
    ui::TColor FrameColor() const { return Frame->GetPen().color; }

    // The strip's controls (the list owns them; the strip destroys them).
    ui::Shape* Frame = nullptr;
    ui::Shape* PhotoBox = nullptr;
    ui::Label* ClickCover = nullptr;
    ui::Label* BeginTime = nullptr;
    ui::Label* Bar = nullptr;
    ui::Label* EndTime = nullptr;
    ui::Label* AlarmMode = nullptr;    // optional
    ui::Label* AlarmTime = nullptr;    // optional
    NoteIcon* AlarmIcon = nullptr;     // optional
    ui::Label* StickyMode = nullptr;   // optional
    NoteIcon* StickyIcon = nullptr;    // optional
    NoteIcon* PhotoMissing = nullptr;  // optional
    ui::Image* Photo = nullptr;        // optional
    NoteMemo* Content = nullptr;       // while placed; the page owns it
    ui::ScrollBox* List = nullptr;     // not owned
    std::string NoteKey;
    int Index = 0;  // 1-based place in the list
    bool Finished = false;

private:
    // Geometry table rectangles are in list coordinates; the controls sit
    // in the frame.
    ui::Rect InFrame(int left, int top, int width, int height) const;
    template <typename T, typename... Args>
    T& Make(int left, int top, int width, int height, Args&&... args);
    void Wire(ui::Control& control);
    void Destroy(ui::Control*& control);

    const NoteViewEvents& m_events;
    std::string m_contentText;  // lines separated by "\n"
    ui::TColor m_contentBack = ui::clWhite;
    ui::TColor m_contentInk = ui::clBlack;
};

}  // namespace planner::mainwindow
