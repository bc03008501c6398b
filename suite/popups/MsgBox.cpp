/*
 * Builds the modal message box: a gray-framed rounded shape that drags the window, a centred
 * word-wrapped message, and OK and NO buttons whose bounds are set on each call. ShowMessageBox
 * lays out one or two buttons, centres on the owner and runs the modal loop. The button handlers
 * and the Enter key end that loop with a result telling which button answered.
 */
#include "suite/popups/MsgBox.h"

#include "platform/ui/Label.h"
#include "platform/ui/Shape.h"
#include "platform/ui/SpeedButton.h"
#include "suite/popups/PopupLook.h"

namespace suite {

namespace ui = platform::ui;
using namespace suite::popups;

namespace {

// Geometry of the box, in client pixels.
constexpr ui::Size kClientSize{290, 74};
constexpr ui::Rect kBack{0, 0, 290, 74};
constexpr ui::Rect kMessage{12, 7, 266, 38};
constexpr ui::Rect kSingleOK{117, 48, 56, 20};
constexpr ui::Rect kPairOK{83, 48, 56, 20};
constexpr ui::Rect kPairNO{151, 48, 56, 20};

// The single OK and the paired OK return different values, so the caller can tell which layout was
// answered; NO returns 0.
constexpr int kResultSingleOK = 1;
constexpr int kResultPairOK = 2;
constexpr int kResultNO = 0;

}  // namespace

TTForm_MsgBox::TTForm_MsgBox() : Form("TTForm_MsgBox", kClientSize, {.stayOnTop = true}) {
    UseColourKey(*this);
    SetDragByBackground(true);
    m_back = &Add<ui::Shape>(nullptr, "TShape_Back", kBack, ui::ShapeType::RoundRect);
    m_back->SetPen({ui::clGray});
    m_back->SetDragsForm(true);
    m_message = &Add<ui::Label>(nullptr, "TLabel_Msg", kMessage);
    m_message->SetFont(TextFont());
    m_message->SetAlignment(ui::Alignment::Centre);
    m_message->SetLayout(ui::Layout::Centre);
    m_message->SetWordWrap(true);
    m_message->SetDragsForm(true);
    // Created with empty bounds; ShowMessageBox places the buttons on each call.
    m_ok = &AddAnswerButton(*this, "TSpeedButton_OK", {}, "OK", "關閉");
    m_no = &AddAnswerButton(*this, "TSpeedButton_NO", {}, "NO", "取消");
    m_ok->OnClick = [this] { TSpeedButton_OKClick(); };
    m_no->OnClick = [this] { TSpeedButton_NOClick(); };
    // Enter acts as OK for either layout and Esc closes the box; both mark the key as handled.
    OnKeyDown = [this](ui::KeyEvent& key) {
        if (key.key == VK_RETURN) {
            TSpeedButton_OKClick();
            key.handled = true;
        } else if (key.key == VK_ESCAPE) {
            Close();
            key.handled = true;
        }
    };
}

int TTForm_MsgBox::ShowMessageBox(std::string_view text, int buttons, const ui::Form* owner,
                                  ui::TColor colour) {
    // A call while the modal loop already runs returns NO at once instead of nesting a second
    // loop.
    if (InModalLoop()) return kResultNO;
    // Any value other than 2 means the single OK.
    m_buttons = buttons == 2 ? 2 : 1;
    m_message->SetCaption(std::string(text));
    m_message->SetHint(std::string(text));
    m_back->SetBrushColor(colour);
    if (m_buttons == 2) {
        m_ok->SetBounds(kPairOK);
        m_ok->SetHint("確定");
        m_no->SetBounds(kPairNO);
        // NO must be made visible again, because a single-button call hides it.
        m_no->SetVisible(true);
    } else {
        m_ok->SetBounds(kSingleOK);
        m_ok->SetHint("關閉");
        m_no->SetVisible(false);
    }
    CentreOn(owner);
    return ShowModal();
}

void TTForm_MsgBox::TSpeedButton_OKClick() {
    EndModal(m_buttons == 2 ? kResultPairOK : kResultSingleOK);
}

void TTForm_MsgBox::TSpeedButton_NOClick() {
    EndModal(kResultNO);
}

}  // namespace suite
