// Forms on the virtual display: window styles, layered transparency,
// dragging, showing, modal loops, keys and the failure of a handler.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Shape.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/testing/GuiTest.h"

namespace platform::ui {
namespace {

using testing::GuiTest;

// The colour key the product's pop-up windows use.
constexpr TColor kColourKey = 3635455;

class FormTest : public GuiTest {};

// Reads the window's style bits directly from the system, so the assertions check what the window
// really has rather than what the form believes it set.
LONG_PTR Style(const Form& form) {
    return GetWindowLongPtrW(form.Handle(), GWL_STYLE);
}
LONG_PTR ExStyle(const Form& form) {
    return GetWindowLongPtrW(form.Handle(), GWL_EXSTYLE);
}

// A tool window with stay-on-top is expected to be a bare popup: no caption or frame bits, no
// taskbar button, and neither an owner nor a parent window.
TEST_F(FormTest, IsABorderlessToolWindowWithoutOwnerAndMayStayOnTop) {
    Form form("TTForm_Probe", {200, 100}, {.toolWindow = true, .stayOnTop = true});
    EXPECT_TRUE(Style(form) & WS_POPUP);
    EXPECT_FALSE(Style(form) & (WS_CAPTION | WS_THICKFRAME | WS_BORDER | WS_DLGFRAME));
    EXPECT_TRUE(ExStyle(form) & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(ExStyle(form) & WS_EX_APPWINDOW);
    EXPECT_TRUE(form.StayOnTop());
    EXPECT_EQ(GetWindow(form.Handle(), GW_OWNER), nullptr);
    EXPECT_EQ(GetParent(form.Handle()), nullptr);
    // Client size and outer bounds match because a borderless popup has no frame to add.
    EXPECT_EQ(form.ClientSize(), (Size{200, 100}));
    EXPECT_EQ(form.Bounds().GetSize(), (Size{200, 100}));
    // Constructing a form does not show it.
    EXPECT_FALSE(form.Visible());

    form.SetStayOnTop(false);
    EXPECT_FALSE(form.StayOnTop());
    // Without the tool-window option the form asks for a taskbar button instead.
    Form appWindow("TTForm_Main", {100, 100}, {.toolWindow = false});
    EXPECT_TRUE(ExStyle(appWindow) & WS_EX_APPWINDOW);
}

TEST_F(FormTest, ColourKeyAndAlphaAreTheWindowsLayeredAttributes) {
    Form form("TTForm_Probe", {100, 50});
    // The key is set again in every round, so each pass checks that key and alpha survive being
    // set together and that the alpha read back is the one just given.
    for (const uint8_t alpha : {255, 200, 150, 100}) {
        form.SetTransparentColor(kColourKey);
        form.SetAlphaBlend(alpha);
        COLORREF key = 0;
        BYTE readAlpha = 0;
        DWORD flags = 0;
        ASSERT_TRUE(GetLayeredWindowAttributes(form.Handle(), &key, &readAlpha, &flags));
        EXPECT_TRUE(ExStyle(form) & WS_EX_LAYERED);
        EXPECT_EQ(key, 3635455u);
        EXPECT_TRUE(flags & LWA_COLORKEY);
        EXPECT_EQ(readAlpha, alpha);
    }
    // Only once both the key is cleared and alpha is back to fully opaque does the layered style
    // go away.
    form.SetTransparentColor(std::nullopt);
    form.SetAlphaBlend(255);
    EXPECT_FALSE(ExStyle(form) & WS_EX_LAYERED);
}

TEST_F(FormTest, ColourKeyedCornersShowWhatLiesBelowOnTheScreen) {
    constexpr TColor kDesktop = RGBColor(10, 200, 30);
    Form backdrop("Backdrop", {400, 300});
    backdrop.SetColor(kDesktop);
    backdrop.SetPosition({100, 100});
    backdrop.ShowNoActivate();

    Form form("TTForm_Round", {200, 100}, {.stayOnTop = true});
    form.SetColor(kColourKey);
    form.SetTransparentColor(kColourKey);
    auto& shape =
        form.Add<Shape>(nullptr, "TShape_Back", Rect{0, 0, 200, 100}, ShapeType::RoundRect);
    shape.SetBrushColor(clWhite);
    form.SetPosition({200, 150});
    form.ShowNoActivate();

    // The paint path leaves the corner in the key colour...
    EXPECT_EQ(PaintedPixel(form, {1, 1}), kColourKey);
    // The rounded shape's middle is white, while its corner keeps the form's key colour.
    EXPECT_EQ(PaintedPixel(form, {100, 50}), clWhite);
    // ...which the display does not show.
    EXPECT_TRUE(PumpUntil([&] {
        // The form sits at 200,150, so screen 201,151 is its corner pixel 1,1 and must show the
        // green backdrop, while 300,200 is its point 100,50 and must show the white shape.
        return ScreenPixel({201, 151}) == kDesktop && ScreenPixel({300, 200}) == clWhite;
    })) << std::hex
        << ScreenPixel({201, 151}) << " " << ScreenPixel({300, 200});
}

TEST_F(FormTest, ShownWithTheFocusAFormStaysWhereItWasPlacedOnTheScreen) {
    // Under Wine a window shown with activation would go to the X window
    // manager, which places and stacks it as it likes.
    Form form("TTForm_Focus", {200, 100}, {.stayOnTop = true});
    form.SetColor(clAqua);
    form.SetPosition({250, 200});
    // Show activates the form, unlike ShowNoActivate used elsewhere.
    form.Show();
    EXPECT_TRUE(form.Active());
    EXPECT_TRUE(PumpUntil([&] { return ScreenPixel({350, 250}) == clAqua; }));
    // The bounds still hold the position and size set before showing.
    EXPECT_EQ(form.Bounds(), (Rect{250, 200, 200, 100}));
}

TEST_F(FormTest, AskedToStayOnTopAgainATopmostFormStaysInSightOverOthers) {
    constexpr TColor kBelow = RGBColor(10, 200, 30);
    Form below("Below", {400, 300});
    below.SetColor(kBelow);
    below.SetPosition({100, 100});
    below.ShowNoActivate();
    Form form("TTForm_Top", {200, 100}, {.stayOnTop = true});
    form.SetColor(clAqua);
    form.SetPosition({200, 150});
    form.Show();
    // The top form is explicitly activated over the green form below before the check starts.
    form.Activate();
    ASSERT_TRUE(PumpUntil([&] { return ScreenPixel({300, 200}) == clAqua; }));

    // Forms re-apply their stay-on-top setting whenever they lay themselves
    // out; doing so must not restack them.
    form.SetStayOnTop(true);
    EXPECT_TRUE(form.StayOnTop());
    // Messages are pumped for half a second so that any restacking caused by the call has time to
    // show on the screen.
    ProcessMessagesFor(std::chrono::milliseconds(500));
    EXPECT_EQ(ScreenPixel({300, 200}), clAqua);
}

TEST_F(FormTest, DraggingATitleOrTheBackgroundMovesTheForm) {
    Form form("TTForm_Drag", {200, 100});
    auto& title = form.Add<Label>(nullptr, "TLabel_Title", {0, 0, 200, 20}, "標題");
    title.SetDragsForm(true);
    auto& close = form.Add<SpeedButton>(nullptr, "TSpeedButton_Close", {180, 2, 16, 16}, "X");
    int clicks = 0;
    close.OnClick = [&] { ++clicks; };
    int moves = 0;
    form.OnMovedByDrag = [&] { ++moves; };
    form.SetPosition({300, 300});
    form.ShowNoActivate();

    // Dragging the title by 40,25 moves the form from 300,300 to 340,325 and counts as one move.
    Drag(title, 40, 25);
    EXPECT_EQ(form.Bounds().TopLeft(), (Point{340, 325}));
    EXPECT_EQ(moves, 1);
    // A press and release on the title that moves nothing is no move.
    Click(title);
    // The plain click on the title leaves the move count at one.
    EXPECT_EQ(moves, 1);

    // A button on the title is clicked, not dragged.
    Click(close);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(form.Bounds().TopLeft(), (Point{340, 325}));

    // The background drags only when the form says so.
    DragFrom(form, {100, 60}, 30, 30);
    // Before SetDragByBackground the same drag leaves the form at 340,325 and counts no move.
    EXPECT_EQ(form.Bounds().TopLeft(), (Point{340, 325}));
    EXPECT_EQ(moves, 1);
    form.SetDragByBackground(true);
    DragFrom(form, {100, 60}, -40, 10);
    // The background drag of -40,10 takes the form from 340,325 to 300,335.
    EXPECT_EQ(form.Bounds().TopLeft(), (Point{300, 335}));
    EXPECT_EQ(moves, 2);
}

TEST_F(FormTest, ShowRunsOnShowFirstAndOnlyWhenTheFormWasHidden) {
    Form form("TTForm_Show", {100, 40});
    int shows = 0;
    int hides = 0;
    bool visibleDuringOnShow = true;
    // The handler records whether the form was already visible and moves it, so the test can check
    // both the order of events and that a position set in OnShow survives the show.
    form.OnShow = [&] {
        ++shows;
        visibleDuringOnShow = form.Visible();
        form.SetPosition({123, 45});
    };
    form.OnHide = [&] { ++hides; };
    form.ShowNoActivate();
    // A second show of a visible form does not run OnShow again; two hides likewise give one
    // OnHide.
    form.ShowNoActivate();
    EXPECT_EQ(shows, 1);
    EXPECT_FALSE(visibleDuringOnShow);
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(form.Bounds().TopLeft(), (Point{123, 45}));
    form.Hide();
    form.Hide();
    EXPECT_EQ(hides, 1);
    // After the hide, showing again counts as a fresh show.
    form.Show();
    EXPECT_EQ(shows, 2);
}

TEST_F(FormTest, CentresOnItsOwnerOrTheScreen) {
    Form owner("TTForm_Main", {1012, 718});
    owner.SetPosition({100, 50});
    Form box("TTForm_MsgBox", {290, 74});
    box.CentreOn(&owner);
    // The box is centred within the owner: x is 100 + (1012 - 290) / 2 = 461 and y is 50 + (718 -
    // 74) / 2 = 372.
    EXPECT_EQ(box.Bounds().TopLeft(), (Point{461, 372}));
    // Without an owner the box is centred on the whole screen.
    box.CentreOn(nullptr);
    const Size screen = ScreenSize();
    EXPECT_EQ(box.Bounds().TopLeft(), (Point{(screen.width - 290) / 2, (screen.height - 74) / 2}));
}

TEST_F(FormTest, ShowModalDisablesTheOtherWindowsUntilEndModal) {
    Form other("TTForm_Other", {100, 100});
    other.ShowNoActivate();
    Form dialog("TTForm_Dialog", {100, 50});
    bool otherDisabled = false;
    bool dialogShown = false;
    // The idle callback runs inside the modal loop, records the state seen from within it, and
    // then ends the loop with 7, which becomes ShowModal's result.
    WhenIdle([&] {
        otherDisabled = !IsWindowEnabled(other.Handle());
        dialogShown = dialog.Visible() && dialog.InModalLoop();
        dialog.EndModal(7);
    });
    EXPECT_EQ(dialog.ShowModal(), 7);
    EXPECT_TRUE(otherDisabled);
    EXPECT_TRUE(dialogShown);
    // Once the loop ends, the other window is enabled again and the dialog is hidden and out of
    // its loop.
    EXPECT_TRUE(IsWindowEnabled(other.Handle()));
    EXPECT_FALSE(dialog.Visible());
    EXPECT_FALSE(dialog.InModalLoop());
}

TEST_F(FormTest, ClosingAModalFormEndsItWithZeroUnlessOnCloseRefuses) {
    Form dialog("TTForm_Dialog", {100, 50});
    bool refuse = true;
    int closeRequests = 0;
    // Setting the action to None refuses the close; leaving it alone lets the close end the modal
    // loop.
    dialog.OnClose = [&](CloseAction& action) {
        ++closeRequests;
        if (refuse) action = CloseAction::None;
    };
    WhenIdle([&] {
        PostMessageW(dialog.Handle(), WM_CLOSE, 0, 0);  // refused: still open
        // The second close is queued from a later idle pass, after the first has been refused, and
        // it is accepted.
        WhenIdle([&] {
            refuse = false;
            PostMessageW(dialog.Handle(), WM_CLOSE, 0, 0);
        });
    });
    // The accepted close ends the loop with 0, and both requests reached OnClose.
    EXPECT_EQ(dialog.ShowModal(), 0);
    EXPECT_EQ(closeRequests, 2);
}

TEST_F(FormTest, KeysReachOnKeyDown) {
    Form form("TTForm_Keys", {100, 50});
    std::vector<unsigned> keys;
    // Marking each key handled keeps it from going on to the form's default processing; both keys
    // must arrive in the order pressed.
    form.OnKeyDown = [&](KeyEvent& event) {
        keys.push_back(event.key);
        event.handled = true;
    };
    PressKey(form, VK_ESCAPE);
    PressKey(form, VK_RETURN);
    EXPECT_EQ(keys, (std::vector<unsigned>{VK_ESCAPE, VK_RETURN}));
}

TEST_F(FormTest, FindsComponentsByNameAndType) {
    Form form("TTForm_Names", {100, 50});
    auto& label = form.Add<Label>(nullptr, "TLabel_Msg", {0, 0, 10, 10});
    form.AddTimer("TTimer_Close", 100);
    EXPECT_EQ(form.Find<Label>("TLabel_Msg"), &label);
    // Find checks the type as well as the name: a label looked up as a Shape, or a timer looked up
    // as a Control, gives null, while FindComponent finds the timer by name alone.
    EXPECT_EQ(form.Find<Shape>("TLabel_Msg"), nullptr);
    EXPECT_EQ(form.Find<Control>("TTimer_Close"), nullptr);
    EXPECT_NE(form.FindComponent("TTimer_Close"), nullptr);
    EXPECT_EQ(form.FindComponent("TLabel_None"), nullptr);
    // A second component with a name already in use throws, even when its type differs.
    EXPECT_THROW(form.Add<Shape>(nullptr, "TLabel_Msg", {0, 0, 1, 1}), std::logic_error);
}

TEST_F(FormTest, AFailingHandlerIsReportedAndTheFormGoesOn) {
    Form form("TTForm_Faults", {100, 50});
    auto& bad = form.Add<SpeedButton>(nullptr, "TSpeedButton_Bad", {0, 0, 50, 50});
    auto& good = form.Add<SpeedButton>(nullptr, "TSpeedButton_Good", {50, 0, 50, 50});
    // The exception thrown by the handler must not escape the click; its message is collected in
    // eventErrors instead.
    bad.OnClick = [] { throw std::runtime_error("no disk"); };
    int goodClicks = 0;
    good.OnClick = [&] { ++goodClicks; };
    form.ShowNoActivate();
    Click(bad);
    ASSERT_EQ(eventErrors, (std::vector<std::string>{"no disk"}));
    // The list is cleared so that the next click is checked on its own and the form still
    // dispatches events to its other buttons.
    eventErrors.clear();
    Click(good);
    EXPECT_EQ(goodClicks, 1);
}

}  // namespace
}  // namespace platform::ui
