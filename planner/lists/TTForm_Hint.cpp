#include "planner/lists/TTForm_Hint.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "platform/ui/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Timer.h"
#include "platform/win/Gdi.h"

namespace planner {

namespace ui = platform::ui;

namespace {

// The window is white and white is transparent: only the bubble shows.
constexpr ui::TColor kWindowColour = ui::clWhite;
constexpr ui::TColor kBubbleColour = ui::RGBColor(255, 255, 196);
constexpr ui::TColor kBubbleLine = ui::RGBColor(247, 199, 111);

// The bubble lies 8 pixels inside the window, the text 8 pixels inside the
// bubble; corner and pointer pictures are 8 × 8.
constexpr int kMargin = 8;
constexpr int kPicture = 8;
// Where a pointer's tip is along the bubble: 16 pixels in from its side.
constexpr int kPointerInset = 16;

// Pixel colours as a picture holds them (0x00RRGGBB).
uint32_t PixelOf(ui::TColor colour) {
    const COLORREF c = ui::ColorToRGB(colour);
    return uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c);
}

enum class Paint { Outside, Line, Fill };

// An 8 × 8 picture whose pixels `kind(x, y)` sorts into outside (the
// window's transparent white), the bubble's line and its fill.
template <typename Kind>
ui::Picture MakePicture(Kind kind) {
    uint32_t* pixels = nullptr;
    ui::Picture picture = ui::Picture::CreateWithPixels({kPicture, kPicture}, pixels);
    if (picture.Empty()) return picture;
    for (int y = 0; y < kPicture; ++y) {
        for (int x = 0; x < kPicture; ++x) {
            const Paint paint = kind(x, y);
            pixels[y * kPicture + x] = PixelOf(paint == Paint::Outside ? kWindowColour
                                               : paint == Paint::Line  ? kBubbleLine
                                                                       : kBubbleColour);
        }
    }
    GdiFlush();
    return picture;
}

// A rounded corner of the bubble: `flipX` / `flipY` turn the top-left one
// into the others.
ui::Picture CornerPicture(bool flipX, bool flipY) {
    return MakePicture([=](int x, int y) {
        const double px = (flipX ? kPicture - 1 - x : x) + 0.5;
        const double py = (flipY ? kPicture - 1 - y : y) + 0.5;
        const double dx = px - kPicture, dy = py - kPicture;
        const double distance = dx * dx + dy * dy;
        if (distance > kPicture * kPicture) return Paint::Outside;
        if (distance > (kPicture - 1) * (kPicture - 1)) return Paint::Line;
        return Paint::Fill;
    });
}

// A pointer: a right triangle whose tip is at the picture's outer corner
// and whose base row opens into the bubble (the row over the bubble's line).
ui::Picture PointerPicture(bool tipRight, bool tipBottom) {
    return MakePicture([=](int x, int y) {
        const int across = tipRight ? kPicture - 1 - x : x;  // from the tip's side
        const int along = tipBottom ? kPicture - 1 - y : y;  // from the tip
        if (across > along) return Paint::Outside;
        if (along == kPicture - 1 && across > 0 && across < along) return Paint::Fill;
        if (across == 0 || across == along) return Paint::Line;
        return Paint::Fill;
    });
}

bool PointsUp(HintPointer pointer) {
    return pointer == HintPointer::LeftTop || pointer == HintPointer::RightTop;
}
bool PointsRight(HintPointer pointer) {
    return pointer == HintPointer::RightTop || pointer == HintPointer::RightBottom;
}

ui::Rect BubbleFor(ui::Size labelSize) {
    return {kMargin, kMargin, labelSize.width + 2 * kMargin, labelSize.height + 2 * kMargin};
}

// The pointer picture's place: the left ones with their tip 16 pixels in
// from the window's left, the right ones 16 pixels left of the bubble's
// right edge; the top ones over the bubble's top line, the bottom ones
// one pixel above the bubble's bottom.
ui::Point PointerPosition(HintPointer pointer, const ui::Rect& bubble) {
    const int x = PointsRight(pointer) ? bubble.Right() - kPointerInset : kPointerInset;
    const int y = PointsUp(pointer) ? bubble.top - kPicture + 1 : bubble.Bottom() - 1;
    return {x, y};
}

}  // namespace

HintPlacement PlaceHintBubble(ui::Size labelSize, ui::Point point, ui::Size screen) {
    const ui::Rect bubble = BubbleFor(labelSize);
    ui::Rect window{0, 0, bubble.width + 2 * kMargin, bubble.height + 2 * kMargin};
    // Above the point when there is room above it, else hanging below.
    const bool below = point.y - (bubble.top + bubble.height + kMargin) < 0;
    window.top = below ? point.y : point.y - (bubble.top + bubble.height + kMargin);
    // Opening to the right of the point unless that passes the screen's
    // right edge.
    const bool toLeft = point.x + bubble.left + bubble.width - kPointerInset > screen.width;
    HintPointer pointer = below ? (toLeft ? HintPointer::RightTop : HintPointer::LeftTop)
                                : (toLeft ? HintPointer::RightBottom : HintPointer::LeftBottom);
    window.left = toLeft ? point.x - (PointerPosition(pointer, bubble).x + kPicture)
                         : point.x - kPointerInset;
    // A bubble larger than the room on either side still shows whole: it
    // moves onto the screen, its pointer no longer quite at the point. The
    // window's transparent margin may pass the edge.
    window.left = std::clamp(window.left, -kMargin,
                             std::max(-kMargin, screen.width - window.width + kMargin));
    window.top = std::clamp(window.top, -kMargin,
                            std::max(-kMargin, screen.height - window.height + kMargin));
    return {window, pointer};
}

TTForm_Hint::TTForm_Hint() : Form("TTForm_Hint", {100, 60}, {.stayOnTop = true}) {
    SetColor(kWindowColour);
    SetTransparentColor(kWindowColour);
    m_background = &Add<ui::Shape>(nullptr, "TShape_Background", {});
    m_background->SetPen({kBubbleLine});
    m_background->SetBrushColor(kBubbleColour);
    m_background->SetDragsForm(true);

    const char* cornerNames[] = {"TImage_LT", "TImage_RT", "TImage_LB", "TImage_RB"};
    const char* pointerNames[] = {"TImage_PLT", "TImage_PRT", "TImage_PLB", "TImage_PRB"};
    for (int i = 0; i < 4; ++i) {
        const bool right = i % 2 == 1, bottom = i >= 2;
        m_corners[i] = &Add<ui::Image>(nullptr, cornerNames[i], {0, 0, kPicture, kPicture});
        m_corners[i]->SetPicture(CornerPicture(right, bottom));
        m_corners[i]->SetDragsForm(true);
        m_pointers[i] = &Add<ui::Image>(nullptr, pointerNames[i], {0, 0, kPicture, kPicture});
        m_pointers[i]->SetPicture(PointerPicture(right, bottom));
        m_pointers[i]->SetVisible(false);
    }

    m_hint = &Add<ui::Label>(nullptr, "TLabel_Hint", {2 * kMargin, 2 * kMargin, 0, 0});
    // Chinese text finds a face that holds it even where the font does not.
    m_hint->SetFont({"Century Gothic", 12, 0, ui::clBlack, ui::kBig5Charset});
    m_hint->SetDragsForm(true);

    m_close = &Add<ui::Label>(nullptr, "TLabel_Close", {}, "X");
    m_close->SetFont({"Arial Black", 8, ui::fsBold, ui::clRed});
    m_close->SetAutoSize(true);
    m_close->SetHint("關閉");
    m_close->SetCursor(ui::Cursor::HandPoint);
    m_close->OnClick = [this] { TLabel_CloseClick(); };

    m_timer = &AddTimer("TTimer_Close", 0);
    m_timer->OnTimer = [this] { TTimer_CloseTimer(); };
    OnHide = [this] { m_timer->Stop(); };
}

const std::string& TTForm_Hint::Text() const {
    return m_hint->Caption();
}

void TTForm_Hint::ShowHintBubble(ui::TColor textColour, std::string_view text,
                                 unsigned closeAfterMs, int top, int left) {
    if (Visible() && text == m_hint->Caption()) return;
    const ui::Point cursor = ui::CursorPosition();
    const ui::Point point{left == 0 ? cursor.x : left, top == 0 ? cursor.y : top};

    m_close->SetVisible(false);
    for (ui::Image* pointer : m_pointers) pointer->SetVisible(false);
    m_hint->SetFontColor(textColour);
    // The label is as wide as its longest line and as high as its lines.
    m_hint->SetWordWrap(false);
    m_hint->SetAutoSize(false);
    m_hint->SetCaption(std::string(text));
    int width = 0;
    {
        platform::win::WindowDC screen(nullptr);
        ui::Canvas canvas(screen.Get(), Fonts());
        size_t start = 0;
        while (start <= text.size()) {
            const size_t end = std::min(text.find('\n', start), text.size());
            width = std::max(
                width, canvas.TextExtent(text.substr(start, end - start), m_hint->GetFont()).width);
            start = end + 1;
        }
    }
    m_hint->SetSize({width + 1, 0});
    m_hint->SetWordWrap(true);
    m_hint->SetAutoSize(true);
    Arrange(m_hint->Bounds().GetSize());

    const HintPlacement placement =
        PlaceHintBubble(m_hint->Bounds().GetSize(), point, ui::ScreenSize());
    m_pointer = placement.pointer;
    m_pointers[static_cast<int>(m_pointer)]->SetVisible(true);
    SetBounds(placement.window);

    m_timer->Stop();
    if (closeAfterMs > 0) {
        m_timer->SetInterval(closeAfterMs);
    } else {
        m_close->SetVisible(true);
    }
    ShowNoActivate();
    if (closeAfterMs > 0) m_timer->Start();
}

void TTForm_Hint::Arrange(ui::Size labelSize) {
    const ui::Rect bubble = BubbleFor(labelSize);
    m_background->SetBounds(bubble);
    m_hint->SetPosition({bubble.left + kMargin, bubble.top + kMargin});
    const ui::Size close = m_close->Bounds().GetSize();
    m_close->SetPosition({bubble.Right() - close.width - 3, bubble.top - 1});
    const int right = bubble.Right() - kPicture, bottom = bubble.Bottom() - kPicture;
    m_corners[0]->SetPosition({bubble.left, bubble.top});
    m_corners[1]->SetPosition({right, bubble.top});
    m_corners[2]->SetPosition({bubble.left, bottom});
    m_corners[3]->SetPosition({right, bottom});
    for (int i = 0; i < 4; ++i) {
        m_pointers[i]->SetPosition(PointerPosition(static_cast<HintPointer>(i), bubble));
    }
}

ui::Point TTForm_Hint::CloseMarkCentre() const {
    const ui::Point centre = m_close->BoundsInHost().Centre();
    const ui::Rect window = Bounds();
    return {window.left + centre.x, window.top + centre.y};
}

void TTForm_Hint::TLabel_CloseClick() {
    Close();
}

void TTForm_Hint::TTimer_CloseTimer() {
    m_timer->Stop();
    Close();
}

}  // namespace planner
