/*
 * Asks whether the program should end, in a small dialog that stays on top. The constructor builds
 * a rounded face, the question with its notice, a hidden force box, the "進階 >>" label and the two
 * answer buttons. Each showing clears and hides the force box, then places the dialog through
 * InfoBoxPosition. Resting the pointer on "進階 >>" reveals the box. "O" only reports the request
 * and the box's tick to OnExitRequested; "X" and Escape close the dialog.
 */
#include "planner/mainwindow/TTForm_CloseSystem.h"

#include <string>

#include "planner/mainwindow/ProgramArt.h"
#include "platform/ui/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Shape.h"
#include "platform/ui/SpeedButton.h"
#include "suite/popups/PopupLook.h"
#include "suite/popups/PopupRules.h"

namespace planner::mainwindow {

namespace ui = platform::ui;
using namespace suite::popups;

namespace {

// Geometry of the dialog, in client pixels: the question and its notice at
// the top, the advanced part below them, "進階 >>" and the buttons along the
// bottom.
constexpr ui::Size kClientSize{256, 118};
constexpr ui::Rect kBack{0, 0, 256, 118};
constexpr ui::Rect kEmblem{12, 10, 32, 32};
constexpr ui::Rect kQuestion{52, 8, 196, 20};
constexpr ui::Rect kNotice{52, 30, 196, 18};
constexpr ui::Rect kForce{14, 60, 232, 18};
constexpr ui::Rect kAdvanced{14, 90, 56, 18};
constexpr ui::Rect kExit{172, 88, 32, 22};
constexpr ui::Rect kCancel{212, 88, 32, 22};

constexpr ui::TColor kFaceColour = ui::RGBColor(230, 239, 255);
constexpr ui::TColor kWarningColour = ui::RGBColor(192, 0, 0);

// The one check box of the dialog, drawn by the dialog's window: a flat
// square with a check mark, and its caption beside it. A click anywhere on
// it toggles it.
class ForceCheckBox : public ui::Control {
public:
    ForceCheckBox(ui::Host& host, ui::Control* parent, std::string name, std::string caption)
        : Control(host, parent, std::move(name)), m_caption(std::move(caption)) {
        SetCursor(ui::Cursor::HandPoint);
    }

    bool Checked() const noexcept { return m_checked; }
    // Setting the state it already has returns early, so no repaint is asked for. Only a real
    // change invalidates the control.
    void SetChecked(bool checked) {
        if (checked == m_checked) return;
        m_checked = checked;
        Invalidate();
    }
    const std::string& Caption() const noexcept { return m_caption; }

    // The state flips before the base Click runs, so whatever that click reaches already sees the
    // new tick.
    void Click() override {
        SetChecked(!m_checked);
        Control::Click();
    }

protected:
    void Paint(ui::Canvas& canvas) override {
        const ui::Rect area = ClientRect();
        // The 13-pixel square is centred vertically. In kForce's 18-pixel-high row its top is (18
        // − 13) / 2 = 2.
        const ui::Rect box{0, (area.height - kBox) / 2, kBox, kBox};
        // While the pointer is over the control (m_hot), the square is filled with a pale tint
        // instead of white.
        canvas.FillRect(box, m_hot ? ui::RGBColor(255, 250, 220) : ui::clWhite);
        canvas.FrameRect(box, kFrameColour);
        if (m_checked) {
            // A tick two pixels thick: down to the lower third, then up to
            // the top right.
            const ui::Pen pen{kFrameColour, 1};
            // Each pass draws both strokes, from (3, 6) to (5, 8) and on to (10, 3) inside the
            // square. The second pass repeats them one pixel lower.
            for (int d = 0; d < 2; ++d) {
                canvas.Line({box.left + 3, box.top + 6 + d}, {box.left + 5, box.top + 8 + d}, pen);
                canvas.Line({box.left + 5, box.top + 8 + d}, {box.left + 10, box.top + 3 + d}, pen);
            }
        }
        // The caption starts 5 pixels right of the square and takes the rest of the width.
        canvas.TextRect(m_caption, {kBox + 5, 0, area.width - kBox - 5, area.height},
                        TextFont(kWarningColour), {ui::Alignment::Left, ui::Layout::Centre});
    }
    void MouseEnter() override {
        m_hot = true;
        Invalidate();
        Control::MouseEnter();
    }
    void MouseLeave() override {
        m_hot = false;
        Invalidate();
        Control::MouseLeave();
    }

private:
    static constexpr int kBox = 13;
    std::string m_caption;
    bool m_checked = false;
    bool m_hot = false;
};

}  // namespace

TTForm_CloseSystem::TTForm_CloseSystem()
    : Form("TTForm_CloseSystem", kClientSize, {.stayOnTop = true}) {
    UseColourKey(*this);
    SetDragByBackground(true);
    auto& back = Add<ui::Shape>(nullptr, "TShape_Back", kBack, ui::ShapeType::RoundRect);
    back.SetPen({kFrameColour});
    back.SetBrushColor(kFaceColour);
    // The back, emblem, question and notice each drag the form, so pressing them moves the dialog.
    // The check box, "進階 >>" and the buttons do not.
    back.SetDragsForm(true);
    auto& emblem = Add<ui::Image>(nullptr, "TImage_Emblem", kEmblem);
    emblem.SetPicture(MakeEmblemPicture(kEmblem.width, kFaceColour));
    emblem.SetDragsForm(true);

    auto& question = Add<ui::Label>(nullptr, "TRzLabel_Question", kQuestion, "確定要結束 Dorvel？");
    question.SetFont(TextFont(kFrameColour).WithStyle(ui::fsBold).WithSize(10));
    question.SetLayout(ui::Layout::Centre);
    question.SetDragsForm(true);
    auto& notice =
        Add<ui::Label>(nullptr, "TRzLabel_Notice", kNotice, "結束後,鬧鈴的即時通知也將失效");
    notice.SetFont(TextFont(kFrameColour));
    notice.SetLayout(ui::Layout::Centre);
    notice.SetDragsForm(true);

    m_force =
        &Add<ForceCheckBox>(nullptr, "TRzCheckBox_Force", kForce, "強制結束系統, 不儲存未存檔記事");
    m_advanced = &Add<ui::Label>(nullptr, "TRzLabel_Advanced", kAdvanced, "進階 >>");
    m_advanced->SetFont(TextFont(kLinkColour).WithStyle(ui::fsUnderline));
    m_advanced->SetLayout(ui::Layout::Centre);
    // Only entering the label is handled. A hover reveals the box, and only the next showing hides
    // it again.
    m_advanced->OnMouseEnter = [this] { TRzLabel_AdvancedMouseEnter(); };

    m_exit = &AddAnswerButton(*this, "TSpeedButton_Exit", kExit, "O", "關閉", kFrameColour);
    m_exit->OnClick = [this] { TSpeedButton_ExitClick(); };
    m_cancel = &AddAnswerButton(*this, "TSpeedButton_Cancel", kCancel, "X", "取消", kFrameColour);
    m_cancel->OnClick = [this] { TSpeedButton_CancelClick(); };

    OnShow = [this] { FormShow(); };
    // Escape takes the same path as "X" and is marked handled, so it goes no further.
    OnKeyDown = [this](ui::KeyEvent& key) {
        if (key.key == VK_ESCAPE) {
            TSpeedButton_CancelClick();
            key.handled = true;
        }
    };
}

bool TTForm_CloseSystem::AdvancedShown() const {
    // The force box's visibility stands for the advanced part, as it is the only control that part
    // shows and hides.
    return m_force->Visible();
}

bool TTForm_CloseSystem::ForceChecked() const {
    // m_force is set only in the constructor, to a ForceCheckBox, so the downcast matches its real
    // type.
    return static_cast<const ForceCheckBox*>(m_force)->Checked();
}

void TTForm_CloseSystem::FormShow() {
    // Every showing starts with the box clear and hidden, whatever the last showing left.
    static_cast<ForceCheckBox*>(m_force)->SetChecked(false);
    m_force->SetVisible(false);
    const ui::Size screen = ui::ScreenSize();
    // Bottom right, above the task bar: the place of the information box
    // without an offset.
    const suite::PopupPosition at = suite::InfoBoxPosition(
        screen.width, screen.height, kClientSize.width, kClientSize.height, 0);
    SetPosition({at.left, at.top});
}

void TTForm_CloseSystem::TRzLabel_AdvancedMouseEnter() {
    m_force->SetVisible(true);
}

void TTForm_CloseSystem::TSpeedButton_ExitClick() {
    // The dialog is not closed here. With no handler set, the click has no effect.
    if (OnExitRequested) OnExitRequested(ForceChecked());
}

void TTForm_CloseSystem::TSpeedButton_CancelClick() {
    Close();
}

}  // namespace planner::mainwindow
