#include "suite/popups/InfoBox.h"

#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Shape.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/Timer.h"
#include "suite/popups/PopupLook.h"
#include "suite/popups/PopupRules.h"

namespace suite {

namespace ui = platform::ui;
using namespace suite::popups;

namespace {

// Geometry of the box, in client pixels: a title strip over a message area.
constexpr ui::Size kClientSize{219, 87};
constexpr ui::Rect kBack{0, 0, 219, 87};
constexpr ui::Rect kMessageArea{4, 22, 211, 61};
constexpr ui::Rect kIcon{6, 3, 16, 16};
constexpr ui::Rect kTitle{26, 2, 168, 18};
constexpr ui::Rect kClose{197, 2, 18, 18};
constexpr ui::Rect kLine1{12, 30, 195, 18};
constexpr ui::Rect kLine2{12, 55, 195, 18};

constexpr ui::TColor kMessageColour = ui::RGBColor(230, 239, 255);

}  // namespace

TTForm_InfoBox::TTForm_InfoBox() : Form("TTForm_InfoBox", kClientSize, {.stayOnTop = true}) {
    UseColourKey(*this);
    const TitleStrip strip = AddTitleStrip(*this, kBack, kTitle, kClose);
    m_title = strip.title;
    m_title->OnMouseMove = [this](const ui::MouseEvent&) { TRzLabel_TitleMouseMove(); };
    auto& area = Add<ui::Shape>(nullptr, "TShape_Message", kMessageArea, ui::ShapeType::RoundRect);
    area.SetPen({kFrameColour});
    area.SetBrushColor(kMessageColour);

    m_icon = &Add<ui::Image>(nullptr, "TImage_Icon", kIcon);
    m_icon->SetTransparent(true);
    m_icon->SetCenter(true);
    m_icon->SetDragsForm(true);

    m_line1 = &Add<ui::Label>(nullptr, "TRzLabel_Msg1", kLine1);
    m_line1->SetFont(TextFont(kFrameColour).WithStyle(ui::fsBold));
    m_line2 = &Add<ui::Label>(nullptr, "TRzLabel_Msg2", kLine2);
    m_line2->SetFont(TextFont());
    // The whole message area is one button over both lines.
    m_open = &Add<ui::SpeedButton>(nullptr, "TSpeedButton_Open", kMessageArea);
    m_open->SetHint("開啟");
    m_open->OnClick = [this] { TSpeedButton_OpenClick(); };

    m_timer = &AddTimer("TTimer_Close", 0);
    m_timer->OnTimer = [this] { Close(); };
    OnShow = [this] { FormShow(); };
    OnHide = [this] { m_timer->Stop(); };
}

void TTForm_InfoBox::ShowInfoBox(std::string_view title, std::string_view line1, int offset,
                                 unsigned timeoutMs, const ui::Picture* icon,
                                 std::function<void()> onOpen, std::string_view line2) {
    m_timer->Stop();
    m_timer->SetInterval(timeoutMs);
    m_title->SetCaption(std::string(title));
    m_line1->SetCaption(std::string(line1));
    m_line2->SetCaption(std::string(line2));
    // The window's text is what the box says, for screen readers and for
    // programs that look for it (its labels are windowless).
    std::string text(title);
    for (const std::string_view line : {line1, line2})
        if (!line.empty()) text.append("\n").append(line);
    SetCaption(text);
    m_icon->SetPicture(icon ? icon->Copy() : ui::Picture());
    m_onOpen = std::move(onOpen);
    m_open->SetCursor(m_onOpen ? ui::Cursor::HandPoint : ui::Cursor::Default);
    m_offset = offset;
    // Showing a box that already shows runs no OnShow: place it and start
    // its time-out here.
    if (Visible()) FormShow();
}

void TTForm_InfoBox::FormShow() {
    const ui::Size screen = ui::ScreenSize();
    const PopupPosition at = InfoBoxPosition(screen.width, screen.height, kClientSize.width,
                                             kClientSize.height, m_offset);
    SetPosition({at.left, at.top});
    m_timer->Start();
}

void TTForm_InfoBox::TSpeedButton_OpenClick() {
    // Closed first: an action that shows the box again keeps it showing.
    std::function<void()> action = m_onOpen;
    Close();
    if (action) action();
}

void TTForm_InfoBox::TRzLabel_TitleMouseMove() {
    if (!ui::IsApplicationActive()) Activate();
}

}  // namespace suite
