/*
 * Shows one channel's badge, title and content in a small tool window that stays on top and that
 * the main viewer places beside the line under the pointer. The viewer calls Fill with the hovered
 * channel, positions the window, calls RestartTimer and shows it; LookOf supplies the badge's
 * colour and text. While the window is shown, a 100 ms timer checks the pointer. When the pointer
 * is over neither window, it asks the owner through OnCloseRequested to close, and the owner
 * answers with ClosePopup, which stops the timer and hides the window. The close button and link
 * clicks in the content are also handed to the owner's callbacks.
 */
#include "messages/viewer/InfoBoxForm.h"

#include "platform/ui/Label.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/Shape.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/Timer.h"

namespace messages::viewer {

namespace ui = platform::ui;

namespace {

// Geometry of the pop-up, in client pixels.
constexpr ui::Rect kBack{0, 0, 240, 168};
constexpr ui::Rect kLogo{4, 4, 44, 26};
constexpr ui::Rect kTitle{52, 4, 166, 26};
constexpr ui::Rect kClose{221, 3, 16, 16};
// The content starts kInfoBoxTopStrip pixels down, the same amount the viewer raises the pop-up
// above its first line. With the pop-up at the viewer's top plus 51 minus 34 (top plus 17), the
// content lands at 17 + 34 = 51, level with line one.
constexpr ui::Rect kInfo{4, kInfoBoxTopStrip, 232, 130};
constexpr ui::TColor kInfoBoxColour = 16117501;
constexpr ui::TColor kFrameColour = 15517606;

}  // namespace

// Maps a channel's icon to its badge; NONE, and any value without a case, falls through to the
// grey badge after the switch.
IconLook LookOf(ChannelIcon icon) {
    switch (icon) {
        case ChannelIcon::Webbrix:
            return {ui::RGBColor(0x2E, 0x7D, 0x32), "Wb"};
        case ChannelIcon::UD:
            return {ui::RGBColor(0xE6, 0x7E, 0x22), "買賣"};
        case ChannelIcon::Velkor:
            return {ui::RGBColor(0x1F, 0x4E, 0x9A), "VK"};
        case ChannelIcon::Orvana:
            return {ui::RGBColor(0x00, 0x83, 0x8F), "OV"};
        case ChannelIcon::SALE:
            return {ui::RGBColor(0xC6, 0x28, 0x28), "促銷"};
        case ChannelIcon::DM:
            return {ui::RGBColor(0x8E, 0x24, 0xAA), "廣告"};
        case ChannelIcon::PAY:
            return {ui::RGBColor(0x55, 0x8B, 0x2F), "繳費"};
        case ChannelIcon::ORDER:
            return {ui::RGBColor(0x28, 0x35, 0x93), "訂票"};
        case ChannelIcon::HX:
            return {ui::RGBColor(0x6D, 0x4C, 0x41), "HX"};
        case ChannelIcon::DV:
            return {ui::RGBColor(0x15, 0x65, 0xC0), "DV"};
        case ChannelIcon::BR:
            return {ui::RGBColor(0xAD, 0x14, 0x57), "BR"};
        case ChannelIcon::ZK:
            return {ui::RGBColor(0x45, 0x5A, 0x64), "ZK"};
        case ChannelIcon::FN:
            return {ui::RGBColor(0xEF, 0x6C, 0x00), "FN"};
        case ChannelIcon::UL:
            return {ui::RGBColor(0x00, 0x69, 0x5C), "UL"};
        case ChannelIcon::QU:
            return {ui::RGBColor(0x30, 0x3F, 0x9F), "QU"};
        case ChannelIcon::NONE:
            break;
    }
    return {ui::RGBColor(0x9E, 0x9E, 0x9E), "…"};
}

TTForm_InfoBox::TTForm_InfoBox()
    : Form("TTForm_InfoBox", kInfoBoxSize, {.toolWindow = true, .stayOnTop = true}) {
    SetColor(kInfoBoxColour);
    auto& back = Add<ui::Shape>(nullptr, "TShape_Back", kBack);
    back.SetBrushColor(kInfoBoxColour);
    back.SetPen({kFrameColour});

    // The badge is a rounded shape with a label child filling it, so the text sits centred on
    // whatever colour Fill chooses.
    m_logo = &Add<ui::Shape>(nullptr, "TImage_Logo", kLogo, ui::ShapeType::RoundRect);
    m_logoText = &Add<ui::Label>(m_logo, "TLabel_LogoText", {0, 0, kLogo.width, kLogo.height});
    m_logoText->SetFont({"新細明體", 9, ui::fsBold, ui::clWhite});
    m_logoText->SetAlignment(ui::Alignment::Centre);
    m_logoText->SetLayout(ui::Layout::Centre);

    m_title = &Add<ui::Label>(nullptr, "TRzLabel_Title", kTitle);
    m_title->SetFont({"新細明體", 9, ui::fsBold, ui::clBlack});
    m_title->SetLayout(ui::Layout::Centre);

    auto& close = Add<ui::SpeedButton>(nullptr, "TSpeedButton_CloseInfoBox", kClose, "X");
    close.SetFlat(true);
    close.SetHint("關閉");
    // The button only asks the owner, which closes the pop-up its own way and resets its hovered
    // line and page label along with the hide.
    close.OnClick = [this] {
        if (OnCloseRequested) OnCloseRequested();
    };

    m_info = &Add<ui::RichEdit>(nullptr, "TRzRichEdit_Info", kInfo);
    m_info->SetReadOnly(true);
    m_info->SetDetectLinks(true);
    m_info->SetColor(kInfoBoxColour);
    m_info->OnLink = [this](const std::string& address) {
        if (OnOpenLink) OnOpenLink(address);
    };

    m_timeout = &AddTimer("TTimer_Timeout", 100);
    m_timeout->OnTimer = [this] { TTimer_TimeoutTimer(); };
}

TTForm_InfoBox::~TTForm_InfoBox() = default;

void TTForm_InfoBox::Fill(const Channel& channel) {
    const IconLook look = LookOf(channel.Icon);
    m_logo->SetBrushColor(look.Color);
    // The pen takes the badge colour too, so the round rectangle shows no separate outline.
    m_logo->SetPen({look.Color});
    m_logoText->SetCaption(look.Text);
    m_title->SetCaption(channel.Title);
    m_info->SetText(channel.Content);
}

void TTForm_InfoBox::RestartTimer() {
    // Called on each new hover; stopping first restarts the interval instead of leaving an earlier
    // count running.
    m_timeout->Stop();
    m_timeout->Start();
}

void TTForm_InfoBox::ClosePopup() {
    m_timeout->Stop();
    Hide();
}

void TTForm_InfoBox::TTimer_TimeoutTimer() {
    POINT cursor{};
    GetCursorPos(&cursor);
    // The pop-up stays while the pointer is over the pop-up itself or, as OverOwner judges, over
    // the viewer; with no OverOwner set, only the pop-up counts. Otherwise the close request goes
    // out, and the timer keeps ticking until the owner's ClosePopup stops it.
    if (Bounds().Contains({cursor.x, cursor.y}) || (OverOwner && OverOwner(cursor))) return;
    if (OnCloseRequested) OnCloseRequested();
}

}  // namespace messages::viewer
