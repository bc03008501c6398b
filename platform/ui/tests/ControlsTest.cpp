// Windowless controls on real forms: hit-testing and clicks, hover, hints
// and cursors, painting, alignment, timers, work posted from other threads,
// and what creating and destroying forms leaves behind.
#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

#include "platform/ui/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Shape.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/Timer.h"
#include "platform/ui/testing/GuiTest.h"
#include "platform/win/Gdi.h"

namespace platform::ui {
namespace {

using testing::GuiObjectCounts;
using testing::GuiTest;
using namespace std::chrono_literals;

class ControlsTest : public GuiTest {};

// The smallest rectangle holding every pixel of `color` within `area` (with
// `background`, every pixel of another colour: smoothed text).
Rect InkBounds(const Picture& picture, const Rect& area, TColor color, bool background = false) {
    // The box starts inverted (left at the area's right edge, right one left of the area), so the
    // first matching pixel sets all four sides and no match leaves right below left.
    int left = area.Right(), top = area.Bottom(), right = area.left - 1, bottom = area.top - 1;
    for (int y = area.top; y < area.Bottom(); ++y) {
        for (int x = area.left; x < area.Right(); ++x) {
            // Without background, pixels other than `color` are skipped; with background, pixels
            // equal to it are skipped, so any other shade, anti-aliased ink included, counts.
            if ((picture.PixelAt({x, y}) == color) == background) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    }
    if (right < left) return {};
    // Edges are inclusive: ink from x 3 to 7 gives a width of 5.
    return {left, top, right - left + 1, bottom - top + 1};
}

std::vector<TColor> Pixels(const Picture& picture, const Rect& area) {
    std::vector<TColor> pixels;
    for (int y = area.top; y < area.Bottom(); ++y) {
        // Row by row, so two such vectors are equal only when every pixel of the area matches.
        for (int x = area.left; x < area.Right(); ++x) pixels.push_back(picture.PixelAt({x, y}));
    }
    return pixels;
}

TEST_F(ControlsTest, AClickGoesToTheTopmostShowingEnabledControlUnderThePointer) {
    Form form("TTForm_Clicks", {200, 100});
    auto& panel = form.Add<Panel>(nullptr, "TPanel_Base", {0, 0, 200, 100});
    auto& inner = form.Add<SpeedButton>(&panel, "TSpeedButton_Inner", {10, 10, 40, 20}, "內");
    auto& covered = form.Add<SpeedButton>(nullptr, "TSpeedButton_Below", {100, 10, 40, 20}, "下");
    auto& cover = form.Add<Label>(nullptr, "TLabel_Cover", {100, 10, 40, 20}, "上");
    std::string clicked;
    panel.OnClick = [&] { clicked += "panel "; };
    inner.OnClick = [&] { clicked += "inner "; };
    covered.OnClick = [&] { clicked += "below "; };
    cover.OnClick = [&] { clicked += "cover "; };
    int backgroundClicks = 0;
    form.OnClick = [&] { ++backgroundClicks; };

    ClickAt(form, {20, 20});   // a child wins over its parent
    ClickAt(form, {120, 20});  // the later sibling lies on top
    ClickAt(form, {100, 80});  // the panel itself
    // (20, 20) lies in inner, (120, 20) in both covered and cover (added later, so on top), and
    // (100, 80) only in the panel.
    EXPECT_EQ(clicked, "inner cover panel ");

    clicked.clear();
    cover.SetVisible(false);
    ClickAt(form, {120, 20});  // hidden: the one below gets it
    inner.SetEnabled(false);
    ClickAt(form, {20, 20});  // disabled: its parent gets it
    panel.SetVisible(false);
    ClickAt(form, {20, 20});  // a hidden parent hides its children
    // With cover hidden, covered gets (120, 20); with inner disabled, the panel gets (20, 20);
    // with the panel hidden, no control remains there, so the form's own OnClick runs once.
    EXPECT_EQ(clicked, "below panel ");
    EXPECT_FALSE(inner.Showing());
    EXPECT_EQ(backgroundClicks, 1);
}

TEST_F(ControlsTest, AButtonClicksOnlyWhenReleasedOnIt) {
    Form form("TTForm_Press", {200, 100});
    auto& button = form.Add<SpeedButton>(nullptr, "TSpeedButton_OK", {10, 10, 60, 20}, "OK");
    int clicks = 0;
    button.OnClick = [&] { ++clicks; };
    PressAt(form, {20, 20});
    EXPECT_TRUE(button.Pressed());
    // While the button is held, its pressed look follows whether the pointer is over it.
    MoveTo(form, {150, 80}, true);  // dragged off: looks released
    EXPECT_FALSE(button.Pressed());
    ReleaseAt(form, {150, 80});
    EXPECT_EQ(clicks, 0);

    PressAt(form, {20, 20});
    MoveTo(form, {150, 80}, true);
    MoveTo(form, {30, 25}, true);  // and back on it
    EXPECT_TRUE(button.Pressed());
    ReleaseAt(form, {30, 25});
    EXPECT_EQ(clicks, 1);

    // A right click is no click.
    ClickAt(form, {20, 20}, MouseButton::Right);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, ThePointerOverAControlShowsItsHintCursorAndHotLook) {
    Form form("TTForm_Hover", {200, 60}, {.stayOnTop = true});
    auto& close = form.Add<SpeedButton>(nullptr, "TSpeedButton_Close", {10, 10, 40, 20}, "X");
    close.SetHint("關閉");
    close.SetCursor(Cursor::HandPoint);
    auto& text = form.Add<Label>(nullptr, "TLabel_Msg", {100, 10, 80, 20}, "訊息");
    text.SetHint("訊息的提示");
    int enters = 0;
    int leaves = 0;
    close.OnMouseEnter = [&] { ++enters; };
    close.OnMouseLeave = [&] { ++leaves; };
    // PointAt moves the real pointer, so the form is placed and shown where that pointer can reach
    // it.
    form.SetPosition({400, 400});
    form.Show();

    ASSERT_TRUE(PointAt(close));
    EXPECT_TRUE(close.Hot());
    EXPECT_EQ(form.CurrentHint(), "關閉");
    // WM_SETCURSOR with HTCLIENT is what the system sends when the pointer moves over the client
    // area; the form answers by setting the cursor of the control under it.
    SendMessageW(form.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(form.Handle()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), CursorHandle(Cursor::HandPoint));

    ASSERT_TRUE(PointAt(text));
    EXPECT_FALSE(close.Hot());
    EXPECT_EQ(form.CurrentHint(), "訊息的提示");
    SendMessageW(form.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(form.Handle()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), CursorHandle(Cursor::Default));
    // Going from the button to the label counts one enter and one leave.
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(leaves, 1);

    // A hint changed while showing is shown at once.
    text.SetHint("新的提示");
    EXPECT_EQ(form.CurrentHint(), "新的提示");
}

TEST_F(ControlsTest, LabelsPaintTheirTextAlignedOnTheirBackground) {
    Form form("TTForm_Labels", {300, 90});
    form.SetColor(clWhite);
    const Font font{"Arial", 12, fsBold, clBlack};
    auto& left = form.Add<Label>(nullptr, "TLabel_Left", {0, 0, 300, 30}, "OK");
    auto& centre = form.Add<Label>(nullptr, "TLabel_Centre", {0, 30, 300, 30}, "OK");
    auto& right = form.Add<Label>(nullptr, "TLabel_Right", {0, 60, 300, 30}, "OK");
    for (Label* label : {&left, &centre, &right}) label->SetFont(font);
    centre.SetAlignment(Alignment::Centre);
    centre.SetTransparent(false);
    centre.SetColor(RGBColor(255, 255, 172));
    right.SetAlignment(Alignment::Right);
    right.SetLayout(Layout::Bottom);

    // The picture is drawn through the form's paint path, independent of what the screen shows.
    const Picture shot = form.Snapshot();
    const Rect l = InkBounds(shot, {0, 0, 300, 30}, clBlack);
    const Rect c = InkBounds(shot, {0, 30, 300, 30}, clBlack);
    const Rect r = InkBounds(shot, {0, 60, 300, 30}, clBlack);
    ASSERT_FALSE(l.Empty());
    ASSERT_FALSE(c.Empty());
    ASSERT_FALSE(r.Empty());
    EXPECT_LT(l.left, 5);
    // The tolerances: the left band's ink starts within 5 pixels of x 0, the centred ink sits
    // within 3 pixels of 150, and the right band's ink reaches past 295 of 300 and past 85 in the
    // band from 60 to 90.
    EXPECT_NEAR(c.Centre().x, 150, 3);
    EXPECT_GT(r.Right(), 295);
    EXPECT_GT(r.Bottom(), 85);  // laid out at the bottom
    EXPECT_LT(l.top, 8);        // at the top
    // Opaque in its colour, transparent showing the form.
    EXPECT_EQ(shot.PixelAt({2, 32}), RGBColor(255, 255, 172));
    EXPECT_EQ(shot.PixelAt({150, 2}), clWhite);
}

TEST_F(ControlsTest, TraditionalChineseCaptionsRenderAsGlyphsNotBoxes) {
    // With no font for the characters, every one would show as the same
    // empty box; the stand-in font draws each as its own glyph.
    Form form("TTForm_Text", {60, 30});
    form.SetColor(clWhite);
    auto& label = form.Add<Label>(nullptr, "TLabel_Text", {0, 0, 60, 30});
    label.SetFont({"新細明體", 12, 0, clBlack});
    std::vector<std::vector<TColor>> glyphs;
    for (const char* text : {"記", "事", "鬧", "鈴"}) {
        label.SetCaption(text);
        const Picture shot = form.Snapshot();
        // With background set, any non-white pixel counts as ink, so a caption that draws nothing
        // fails here.
        ASSERT_FALSE(InkBounds(shot, {0, 0, 60, 30}, clWhite, true).Empty()) << text;
        glyphs.push_back(Pixels(shot, {0, 0, 60, 30}));
    }
    for (size_t i = 0; i < glyphs.size(); ++i) {
        // Every pair of captions must differ somewhere; the message prints both indexes.
        for (size_t j = i + 1; j < glyphs.size(); ++j) EXPECT_NE(glyphs[i], glyphs[j]) << i << j;
    }
}

TEST_F(ControlsTest, ShapesDrawPenAndBrushWithRoundedCornersLeftOpen) {
    Form form("TTForm_Shapes", {120, 60});
    form.SetColor(clWhite);
    auto& round = form.Add<Shape>(nullptr, "TShape_Round", {0, 0, 120, 60}, ShapeType::RoundRect);
    round.SetPen({clRed, 1});
    round.SetBrushColor(clBlue);
    Picture shot = form.Snapshot();
    EXPECT_EQ(shot.PixelAt({0, 0}), clWhite);   // outside the rounded corner
    EXPECT_EQ(shot.PixelAt({60, 0}), clRed);    // the pen along the top
    EXPECT_EQ(shot.PixelAt({119, 30}), clRed);  // and the right edge
    EXPECT_EQ(shot.PixelAt({60, 30}), clBlue);  // the brush inside
    // With a clear brush and square corners, (0, 0) becomes pen and the centre shows the form.
    round.SetBrush({clNone, BrushStyle::Clear});
    round.SetType(ShapeType::Rectangle);
    shot = form.Snapshot();
    EXPECT_EQ(shot.PixelAt({0, 0}), clRed);
    EXPECT_EQ(shot.PixelAt({60, 30}), clWhite);  // no brush: the form shows
}

TEST_F(ControlsTest, PanelsClipTheirChildrenAndMoveThemAlong) {
    Form form("TTForm_Panels", {200, 100});
    form.SetColor(clWhite);
    auto& panel = form.Add<Panel>(nullptr, "TPanel_Box", {10, 10, 50, 50});
    panel.SetColor(clYellow);
    auto& child = form.Add<Shape>(&panel, "TShape_Child", {40, 40, 40, 40});
    child.SetBrushColor(clBlue);
    Picture shot = form.Snapshot();
    // The child at (40, 40) in the panel at (10, 10) covers (50, 50) to (90, 90) of the form, but
    // the panel ends at 60, so (55, 55) is drawn and (65, 65) is not.
    EXPECT_EQ(shot.PixelAt({55, 55}), clBlue);   // inside the panel
    EXPECT_EQ(shot.PixelAt({65, 65}), clWhite);  // cut off at the panel's edge
    EXPECT_EQ(shot.PixelAt({20, 20}), clYellow);
    panel.SetPosition({100, 30});
    // After the panel moves to (100, 30), the child at (40, 40) within it is at (140, 70).
    EXPECT_EQ(child.BoundsInHost(), (Rect{140, 70, 40, 40}));
    shot = form.Snapshot();
    EXPECT_EQ(shot.PixelAt({145, 75}), clBlue);
    EXPECT_EQ(shot.PixelAt({55, 55}), clWhite);
}

TEST_F(ControlsTest, AlignedControlsShareTheirParentLikeTheClassLibrary) {
    Form form("TTForm_Align", {216, 195});
    auto& title = form.Add<Panel>(nullptr, "TPanel_Title", {0, 0, 50, 42});
    auto& status = form.Add<Panel>(nullptr, "TPanel_Status", {0, 0, 50, 10});
    auto& margin = form.Add<Panel>(nullptr, "TPanel_NoteL", {0, 0, 7, 5});
    auto& note = form.Add<Panel>(nullptr, "TPanel_Note", {0, 0, 5, 5});
    title.SetAlign(Align::Top);
    status.SetAlign(Align::Bottom);
    margin.SetAlign(Align::Left);
    note.SetAlign(Align::Client);
    // The Top band takes 42 across all 216; the Bottom band starts at 195 - 10 = 185; the Left
    // band gets the height between, 195 - 42 - 10 = 143, at y 42; the Client band gets the
    // remaining width 216 - 7 = 209.
    EXPECT_EQ(title.Bounds(), (Rect{0, 0, 216, 42}));
    EXPECT_EQ(status.Bounds(), (Rect{0, 185, 216, 10}));
    EXPECT_EQ(margin.Bounds(), (Rect{0, 42, 7, 143}));
    EXPECT_EQ(note.Bounds(), (Rect{7, 42, 209, 143}));

    // The title shrinks (tool bar hidden) and the window grows.
    title.SetSize({216, 19});
    form.SetClientSize({300, 250});
    EXPECT_EQ(title.Bounds(), (Rect{0, 0, 300, 19}));
    // In 300 x 250 with a 19-high title: width 300 - 7 = 293 and height 250 - 19 - 10 = 221;
    // hiding the status band adds its 10.
    EXPECT_EQ(note.Bounds(), (Rect{7, 19, 293, 221}));
    // A hidden band gives its room away.
    status.SetVisible(false);
    EXPECT_EQ(note.Bounds(), (Rect{7, 19, 293, 231}));
}

TEST_F(ControlsTest, TimersTickOnTheFormUntilStoppedAndNeverWithIntervalZero) {
    Form form("TTForm_Timers", {10, 10});
    Timer& timer = form.AddTimer("TTimer_Tick", 20);
    int ticks = 0;
    timer.OnTimer = [&] {
        // Stopping from inside the handler takes effect at once, and the 100 ms pump afterwards
        // checks that no fourth tick comes.
        if (++ticks == 3) timer.Stop();
    };
    timer.Start();
    EXPECT_TRUE(PumpUntil([&] { return ticks == 3; }, 3000ms));
    PumpFor(100ms);
    EXPECT_EQ(ticks, 3);

    Timer& idle = form.AddTimer("TTimer_Idle", 0);
    int idleTicks = 0;
    idle.OnTimer = [&] { ++idleTicks; };
    idle.Start();
    PumpFor(100ms);
    EXPECT_EQ(idleTicks, 0);
    // Only the Fire while the timer is enabled runs the handler, so the count is 1.
    idle.Fire();  // as a tick would, while enabled
    idle.Stop();
    idle.Fire();
    EXPECT_EQ(idleTicks, 1);
}

TEST_F(ControlsTest, WorkPostedFromAnotherThreadRunsOnTheInterfaceThread) {
    const DWORD uiThread = GetCurrentThreadId();
    DWORD ranOn = 0;
    std::thread worker([&] { PostUiTask([&] { ranOn = GetCurrentThreadId(); }); });
    // After the join the task is already queued; it runs only when this thread pumps.
    worker.join();
    EXPECT_TRUE(PumpUntil([&] { return ranOn != 0; }));
    EXPECT_EQ(ranOn, uiThread);
}

TEST_F(ControlsTest, ProcessMessagesKeepsTheInterfaceAliveInALongLoop) {
    Form form("TTForm_Busy", {50, 20});
    Timer& timer = form.AddTimer("TTimer_Tick", 10);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    timer.Start();
    // A loop of the kind that rings alarms or animates frames.
    const auto end = std::chrono::steady_clock::now() + 300ms;
    // Stops after 300 ms or at the third tick; the ticks come only through ProcessMessages in the
    // loop, as the loop handles no messages itself.
    while (std::chrono::steady_clock::now() < end && ticks < 3) {
        ProcessMessages();
        Sleep(1);
    }
    EXPECT_GE(ticks, 3);
}

TEST_F(ControlsTest, CountingGuiObjectsSeesWhatIsMadeAndFreed) {
    const GuiObjectCounts before = testing::CountGuiObjects();
    {
        win::UniqueBrush brush(CreateSolidBrush(RGB(1, 2, 3)));
        win::UniquePen pen(CreatePen(PS_SOLID, 1, RGB(1, 2, 3)));
        Form form("TTForm_Counted", {10, 10});
        const GuiObjectCounts during = testing::CountGuiObjects();
        // At least 2 more for the brush and the pen; the form may make more of its own.
        EXPECT_GE(during.gdi, before.gdi + 2);
        EXPECT_GE(during.user, before.user + 1);  // the form's window at least
    }
    // Only the GDI count is compared once the brush, pen and form are gone.
    EXPECT_EQ(testing::CountGuiObjects().gdi, before.gdi);
}

// A form with one of every windowless control, a timer, a menu and hints,
// painted and hovered: what the product's forms hold.
void BuildEveryKindOfControl(Form& form) {
    form.SetTransparentColor(3635455);
    form.SetAlphaBlend(200);
    auto& back = form.Add<Shape>(nullptr, "TShape_Back", {0, 0, 200, 100}, ShapeType::RoundRect);
    back.SetBrushColor(15133695);
    auto& panel = form.Add<Panel>(nullptr, "TPanel_Title", {4, 4, 192, 20});
    panel.SetCaption("標題");
    panel.SetBevel(Bevel::Raised);
    auto& label = form.Add<Label>(&panel, "TLabel_Title", {2, 2, 100, 16}, "記事");
    label.SetFont({"Arial", 10, fsBold, clNavy});
    label.SetHint("提示");
    auto& button = form.Add<SpeedButton>(nullptr, "TSpeedButton_Close", {170, 30, 20, 20}, "X");
    button.SetGlyph(Picture::Create({8, 8}, clRed));
    button.SetHint("關閉");
    auto& image = form.Add<Image>(nullptr, "TImage_Photo", {10, 30, 40, 40});
    image.SetPicture(Picture::Create({20, 10}, clGreen));
    image.SetStretch(true);
    form.AddTimer("TTimer_Timer", 1000).Start();
    // The menu's one item is owner-drawn.
    form.AddPopupMenu("TPopupMenu_Edit").Add("TMenuItem_Close", "關閉").OwnerDraw = true;
}

TEST_F(ControlsTest, CreatingAndDestroyingFormsAHundredTimesGivesBackEveryObject) {
    auto cycle = [this] {
        Form form("TTForm_Cycle", {200, 100}, {.stayOnTop = true});
        BuildEveryKindOfControl(form);
        form.ShowNoActivate();
        MoveTo(form, {180, 40});  // hover: hint and hot look
        form.Snapshot();
        Pump();
    };
    // Counting starts only after the first cycle and a pump, so objects the system makes once are
    // part of the baseline.
    cycle();  // the first form makes the caches the system keeps
    Pump();
    const GuiObjectCounts before = testing::CountGuiObjects();
    for (int i = 0; i < 100; ++i) cycle();
    Pump();
    // On failure the counts print through the operator<< of GuiObjectCounts.
    EXPECT_EQ(testing::CountGuiObjects(), before);
}

}  // namespace
}  // namespace platform::ui
