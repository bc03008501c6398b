/*
 * Builds and runs the updater's modal notice. The constructor lays out every control once and
 * keeps pointers to the labels and buttons whose text or visibility changes. Show and TellRefused
 * both pass through ShowInMode, which fills in the texts, picks the buttons for the mode and runs
 * the modal loop. Each button ends the loop with its own result, and Enter picks the button of the
 * current mode, so m_mode is set before the form is shown.
 */
#include "updater/MsgBoxForm.h"

#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Shape.h"
#include "platform/ui/SpeedButton.h"
#include "platform/win/Shell.h"
#include "suite/SuiteConstants.h"
#include "suite/VersionInfo.h"
#include "suite/popups/PopupLook.h"

namespace updater {

namespace ui = platform::ui;
using namespace notice;
using namespace suite::popups;

namespace {

// These are the results ShowModal returns through EndModal. RunTrustedInstaller treats any nonzero
// answer to an ask notice as consent, so only kResultNO declines.
constexpr int kResultClose = 1;
constexpr int kResultOK = 2;
constexpr int kResultNO = 0;

constexpr ui::TColor kPaper = ui::RGBColor(255, 253, 245);
constexpr ui::TColor kButtonColour = ui::RGBColor(214, 234, 248);

ui::Font NoticeFont(int points = 9, unsigned style = 0, ui::TColor colour = ui::clBlack) {
    return {"新細明體", points, style, colour};
}

// The maker's mark: a round badge with a white "V", on a corner colour the
// image leaves out.
ui::Picture MakerLogo(ui::Size size) {
    constexpr uint32_t kOutside = 0xFF00FF;
    constexpr uint32_t kBadge = 0x2286C1;  // 0x00RRGGBB of kTitleColour
    constexpr uint32_t kMark = 0xFFFFFF;
    uint32_t* pixels = nullptr;
    ui::Picture logo = ui::Picture::CreateWithPixels(size, pixels);
    // With no picture there is no pixel buffer to write, so the empty picture is returned as it
    // is.
    if (logo.Empty()) return logo;
    // The radius comes from the width alone, so the badge expects a square size, as kLogo's 48 ×
    // 48 is; there r = 24.
    const double r = size.width / 2.0;
    // Distance from (x, y) to the segment (ax, ay)-(bx, by).
    const auto distance = [](double x, double y, double ax, double ay, double bx, double by) {
        const double dx = bx - ax, dy = by - ay;
        double t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy);
        // Clamping t to 0..1 keeps the nearest point on the segment, so a point beyond an end is
        // measured to that end point.
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
    };
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            uint32_t colour = kOutside;
            // Only pixel centres at least half a pixel inside the circle belong to the badge; the
            // rest keep the outside colour.
            if (std::hypot(px - r, py - r) <= r - 0.5) {
                // The V is two strokes meeting at (r, 1.5r). With r = 24 they run from (12, 13.2)
                // and from (36, 13.2) to (24, 36), and a pixel within 3.12 (0.13r) of either
                // stroke is white.
                const double stroke = std::min(distance(px, py, r * 0.5, r * 0.55, r, r * 1.5),
                                               distance(px, py, r * 1.5, r * 0.55, r, r * 1.5));
                colour = stroke <= r * 0.13 ? kMark : kBadge;
            }
            pixels[static_cast<size_t>(y) * static_cast<size_t>(size.width) +
                   static_cast<size_t>(x)] = colour;
        }
    }
    return logo;
}

ui::SpeedButton& AddButton(ui::Form& form, const char* name, const char* caption, const char* hint,
                           const ui::Rect& bounds) {
    auto& button = form.Add<ui::SpeedButton>(nullptr, name, bounds, caption);
    button.SetFont(NoticeFont(9, ui::fsBold));
    button.SetTransparent(false);
    button.SetColor(kButtonColour);
    button.SetHint(hint);
    button.SetCursor(ui::Cursor::HandPoint);
    return button;
}

}  // namespace

std::string MakerSiteAddress(const suite::SYSTEM_VERSION_INFO& version) {
    return std::string(suite::kMakerWebSite) + "?" + suite::kQueryOwner + version.ProductCode;
}

TTForm_MsgBox::TTForm_MsgBox(const suite::SYSTEM_VERSION_INFO& version)
    : Form("TTForm_MsgBox", kClientSize, {.stayOnTop = true}),
      m_siteAddress(MakerSiteAddress(version)) {
    SetCaption("程式更新通知");
    UseColourKey(*this);

    auto& back = Add<ui::Shape>(nullptr, "TShape_Back", kBack, ui::ShapeType::RoundRect);
    back.SetPen({kFrameColour});
    back.SetBrushColor(kPaper);
    auto& titleBar = Add<ui::Shape>(nullptr, "TShape_Title", kTitleBar, ui::ShapeType::RoundRect);
    titleBar.SetPen({kTitleColour});
    titleBar.SetBrushColor(kTitleColour);
    // Both the title bar and the label on it drag the form, because the label covers most of the
    // bar.
    titleBar.SetDragsForm(true);
    auto& title = Add<ui::Label>(nullptr, "TLabel_Title", kTitle, "程式更新通知");
    title.SetFont(NoticeFont(10, ui::fsBold, ui::clWhite));
    title.SetLayout(ui::Layout::Centre);
    title.SetDragsForm(true);

    auto& logo = Add<ui::Image>(nullptr, "TImage_Logo", kLogo);
    logo.SetPicture(MakerLogo({kLogo.width, kLogo.height}));
    logo.SetTransparent(true);
    logo.SetHint("拜訪「Velkor網站」");
    logo.SetCursor(ui::Cursor::HandPoint);
    logo.OnClick = [this] { TImage_LogoClick(); };

    m_appName = &Add<ui::Label>(nullptr, "TLabel_AppName", kAppName);
    m_appName->SetFont(NoticeFont(12, ui::fsBold, kFrameColour));
    m_appName->SetLayout(ui::Layout::Centre);
    m_message = &Add<ui::Label>(nullptr, "TLabel_Msg", kMessage);
    m_message->SetFont(NoticeFont());
    m_message->SetWordWrap(true);

    // The single button and the pair share the bottom row and overlap, so ShowInMode shows either
    // m_close alone or m_ok with m_no, never all three.
    m_close = &AddButton(*this, "TSpeedButton_Close", "立即更新", "執行更新", kSingleButton);
    m_ok = &AddButton(*this, "TSpeedButton_OK", "立即更新", "執行更新", kLeftButton);
    m_no = &AddButton(*this, "TSpeedButton_NO", "下次更新", "結束離開", kRightButton);
    m_close->OnClick = [this] { TSpeedButton_CloseClick(); };
    m_ok->OnClick = [this] { TSpeedButton_OKClick(); };
    m_no->OnClick = [this] { TSpeedButton_NOClick(); };

    OnKeyDown = [this](ui::KeyEvent& key) {
        // Enter acts as the visible default button: the single button outside ask mode, the left
        // button in it.
        if (key.key == VK_RETURN) {
            if (m_mode != kNoticeAsk) {
                TSpeedButton_CloseClick();
            } else {
                TSpeedButton_OKClick();
            }
            key.handled = true;
        } else if (key.key == VK_ESCAPE) {
            Close();
            key.handled = true;
        }
    };
}

int TTForm_MsgBox::Show(int mode, const std::string& programName, const std::string& message) {
    // Any mode but kNoticeTell is shown as an ask, so callers of Show never reach the refusal
    // layout.
    return ShowInMode(mode == kNoticeTell ? kNoticeTell : kNoticeAsk, programName, message);
}

void TTForm_MsgBox::TellRefused(const std::string& programName, const std::string& message) {
    ShowInMode(kNoticeRefused, programName, message);
}

int TTForm_MsgBox::ShowInMode(int mode, const std::string& programName,
                              const std::string& message) {
    // A second notice while a modal loop runs is not shown and counts as declined.
    if (InModalLoop()) return kResultNO;
    m_mode = mode;
    m_appName->SetCaption(programName);
    m_message->SetCaption(message);
    m_message->SetHint(message);
    // One button tells, of an update or of a refusal.
    const bool refused = m_mode == kNoticeRefused;
    // The single button's text is set on every call, so a refusal's text does not linger into a
    // later tell notice.
    m_close->SetCaption(refused ? "確定" : "立即更新");
    m_close->SetHint(refused ? "關閉" : "執行更新");
    m_close->SetVisible(m_mode != kNoticeAsk);
    m_ok->SetVisible(m_mode == kNoticeAsk);
    m_no->SetVisible(m_mode == kNoticeAsk);
    CentreOn(nullptr);
    return ShowModal();
}

void TTForm_MsgBox::TSpeedButton_CloseClick() {
    EndModal(kResultClose);
}

void TTForm_MsgBox::TSpeedButton_OKClick() {
    EndModal(kResultOK);
}

void TTForm_MsgBox::TSpeedButton_NOClick() {
    EndModal(kResultNO);
}

void TTForm_MsgBox::TImage_LogoClick() {
    platform::win::OpenLink(m_siteAddress);
}

}  // namespace updater
