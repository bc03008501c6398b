/*
 * Builds the progress box from a rounded back shape, a centred label, a clear track and ten hidden
 * segment shapes, then runs it in one of two modes chosen by ShowProgressBox. With a positive max,
 * StepProgressBox takes the label text and the lit count from PopupRules and repaints; with max 0
 * the timer lights one segment a tick and wraps. The owner stays disabled from ShowProgressBox
 * until CloseProgressBox or the destructor enables it again. m_owner remembers which window that
 * is, so showing the box again for another owner first enables the previous one.
 */
#include "suite/popups/ProgressBox.h"

#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Timer.h"
#include "suite/popups/PopupLook.h"
#include "suite/popups/PopupRules.h"

namespace suite {

namespace ui = platform::ui;
using namespace suite::popups;
using namespace std::chrono_literals;

namespace {

// Geometry of the box, in client pixels: ten 22 × 4 segments one pixel
// apart inside a track.
constexpr ui::Size kClientSize{256, 50};
constexpr ui::Rect kBack{0, 0, 256, 50};
constexpr ui::Rect kMessage{8, 8, 240, 16};
constexpr ui::Rect kTrack{12, 29, 233, 8};
// The last segment starts at 14 + 9 × 23 = 221 and ends at 221 + 22 = 243, inside the track's 12
// to 245; rows 31 to 35 sit inside the track's 29 to 37.
constexpr int kSegmentLeft = 14;
constexpr int kSegmentTop = 31;
constexpr ui::Size kSegmentSize{22, 4};
constexpr int kSegmentPitch = 23;
// Ten ticks of 100 ms fill the bar, so the animation starts over about once a second.
constexpr unsigned kAnimationMs = 100;

}  // namespace

TTForm_ProgressBox::TTForm_ProgressBox()
    : Form("TTForm_ProgressBox", kClientSize, {.stayOnTop = true}), m_text(kDefaultText) {
    UseColourKey(*this);
    m_back = &Add<ui::Shape>(nullptr, "TShape_Back", kBack, ui::ShapeType::RoundRect);
    m_back->SetPen({ui::clGray});
    m_message = &Add<ui::Label>(nullptr, "TLabel_Msg", kMessage, kDefaultText);
    m_message->SetFont(TextFont());
    m_message->SetAlignment(ui::Alignment::Centre);
    m_message->SetLayout(ui::Layout::Centre);
    m_track = &Add<ui::Shape>(nullptr, "TShape_Track", kTrack);
    m_track->SetBrush({ui::clNone, ui::BrushStyle::Clear});
    for (int i = 0; i < kProgressSegments; ++i) {
        auto& segment = Add<ui::Shape>(nullptr, "TShape_Step" + std::to_string(i),
                                       {kSegmentLeft + i * kSegmentPitch, kSegmentTop,
                                        kSegmentSize.width, kSegmentSize.height});
        segment.SetPen({ui::clNone, 0, ui::PenStyle::Clear});
        segment.SetVisible(false);
        m_segments[static_cast<size_t>(i)] = &segment;
    }
    m_timer = &AddTimer("TTimer_Progress", kAnimationMs);
    m_timer->OnTimer = [this] { TTimer_ProgressTimer(); };
}

TTForm_ProgressBox::~TTForm_ProgressBox() {
    // An owner must never stay disabled because its box went away.
    if (m_owner) EnableWindow(m_owner->Handle(), TRUE);
}

void TTForm_ProgressBox::ShowProgressBox(std::string_view text, ui::TColor shapeColour, int max,
                                         ui::Form* owner, ui::TColor barColour) {
    // The stored m_text is what StepProgressBox later puts before the percentage, so an empty text
    // falls back to the default rather than leaving the label blank.
    m_text = text.empty() ? std::string(kDefaultText) : std::string(text);
    m_message->SetCaption(m_text);
    m_message->SetHint(m_text);
    m_message->SetFontColor(barColour);
    m_back->SetBrushColor(shapeColour);
    m_track->SetPen({barColour});
    for (ui::Shape* segment : m_segments) segment->SetBrushColor(barColour);
    // Segments lit by an earlier run are hidden before the mode is chosen, so a reused box always
    // starts empty.
    ShowSegments(0);
    // A negative max is clamped to 0, which selects the animating mode below just as 0 does.
    m_max = max > 0 ? max : 0;
    // The timer's first tick then clears the bar and lights segment 0.
    m_nextSegment = 0;
    // m_owner is overwritten on the next line, so a different previous owner must be enabled here
    // or it would stay disabled; for the same owner this is skipped and it is simply disabled
    // again.
    if (m_owner && m_owner != owner) EnableWindow(m_owner->Handle(), TRUE);
    m_owner = owner;
    if (m_owner) EnableWindow(m_owner->Handle(), FALSE);
    CentreOn(owner);
    // Only the animating mode runs the timer; a counting box moves only through StepProgressBox.
    m_timer->SetEnabled(m_max == 0);
    Show();
}

void TTForm_ProgressBox::StepProgressBox(long long done) {
    if (m_max <= 0) return;  // an animating box has nothing to count
    m_message->SetCaption(ProgressLabel(m_text, done, m_max));
    ShowSegments(LitProgressSegments(done, m_max));
    Update();
}

void TTForm_ProgressBox::CloseProgressBox() {
    ui::ProcessMessagesFor(100ms);
    m_timer->Stop();
    if (m_owner) {
        EnableWindow(m_owner->Handle(), TRUE);
        // Active is read before Hide, because hiding changes which window is active; the owner is
        // activated only if the box had the focus and the owner is visible.
        const bool wasActive = Active();
        Hide();
        if (wasActive && m_owner->Visible()) m_owner->Activate();
        // Clearing m_owner keeps the destructor from enabling this window a second time.
        m_owner = nullptr;
        return;
    }
    Hide();
}

bool TTForm_ProgressBox::SegmentVisible(int index) const {
    // Indexes outside 0..9 answer false instead of reading past the array.
    return index >= 0 && index < kProgressSegments &&
           m_segments[static_cast<size_t>(index)]->Visible();
}

void TTForm_ProgressBox::ShowSegments(int count) {
    for (int i = 0; i < kProgressSegments; ++i) {
        // Segments below count show and the rest hide: 0 hides all, 10 or more shows all.
        m_segments[static_cast<size_t>(i)]->SetVisible(i < count);
    }
}

void TTForm_ProgressBox::TTimer_ProgressTimer() {
    // The bar fills one segment a tick and, after the tenth, starts empty.
    if (m_nextSegment == 0) ShowSegments(0);
    m_segments[static_cast<size_t>(m_nextSegment)]->SetVisible(true);
    // The modulo keeps m_nextSegment in 0..9; ticks light segments 0 to 9, and on the eleventh the
    // index is 0 again, so all hide and segment 0 lights.
    m_nextSegment = (m_nextSegment + 1) % kProgressSegments;
}

}  // namespace suite
