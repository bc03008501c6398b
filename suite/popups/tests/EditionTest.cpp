// The about window: its version line, its links, and the way back to the
// main window.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/testing/GuiTest.h"
#include "suite/popups/Edition.h"

namespace suite {
namespace {

namespace ui = platform::ui;
using ui::testing::GuiTest;
using namespace std::chrono_literals;

class EditionTest : public GuiTest {
protected:
    // main is declared before edition, so it is built before edition takes its address and
    // destroyed after it.
    EditionTest() : main("TTForm_Main", {1012, 718}), edition(Version(), &main) {
        // Links are recorded instead of opened, so the tests can compare them.
        edition.OpenLink = [this](const std::string& link) { opened.push_back(link); };
        main.SetPosition({100, 50});
    }

    static SYSTEM_VERSION_INFO Version() {
        SYSTEM_VERSION_INFO version;
        FillVersionInfo(version, kDorvelIdentity);
        return version;
    }

    ui::Form main;
    TTForm_Edition edition;
    std::vector<std::string> opened;
};

TEST_F(EditionTest, ShowsTheProgramAndTheVersionLineCentredOnTheMainWindow) {
    edition.ShowEdition();
    EXPECT_EQ(edition.Caption(), "關於本系統");
    EXPECT_EQ(Get<ui::Label>(edition, "TLabel_Version").Caption(),
              "Version   : 01.b  [Build 09.07.23]");
    EXPECT_EQ(Get<ui::Label>(edition, "TLabel_DisplayName").Caption(), "Dorvel");
    EXPECT_EQ(Get<ui::Label>(edition, "TLabel_ProgramName").Caption(), "Dorvel");
    EXPECT_EQ(Get<ui::Label>(edition, "TLabel_Program").Caption(), "Program : Dorvel");
    EXPECT_EQ(Get<ui::Label>(edition, "TLabel_Group").Caption(), "Group      : Orvana tools");
    EXPECT_EQ(Get<ui::Label>(edition, "TLabel_Free").Caption(), "Free Download");
    // Centred on the main window at (100, 50), 1012 × 718: left = 100 + (1012 − 371) / 2 = 420
    // with integer division, top = 50 + (718 − 216) / 2 = 301.
    EXPECT_EQ(edition.Bounds(), (ui::Rect{420, 301, 371, 216}));
    // The same value is the layered colour key MsgBoxTest reads, so this corner is see-through.
    EXPECT_EQ(PaintedPixel(edition, {0, 0}), 3635455);
    edition.Close();
}

TEST_F(EditionTest, TheMakersNameLogoAndAddressOpenTheSiteAndTheOtherLinksTheirPages) {
    edition.ShowEdition();
    for (const char* name :
         {"TLabel_Velkor", "TLabel_Logo", "TLabel_WebSite", "TLabel_Mail", "TLabel_Terms"}) {
        auto& link = Get<ui::Label>(edition, name);
        EXPECT_EQ(link.GetCursor(), ui::Cursor::HandPoint) << name;
        Click(link);
    }
    // The name, the logo and the address all open the site link, so it appears three times, in
    // click order.
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "http://www.velkor.com.tw/?ow=DV",
                          "http://www.velkor.com.tw/?ow=DV",
                          "http://www.velkor.com.tw/?ow=DV",
                          "mailto:service@velkor.com.tw?att:filename=&subject=Dorvel 建議事項",
                          "http://www.velkor.com.tw/?ow=DV&to=OVT&on=LAW",
                      }));
    edition.Close();
}

TEST_F(EditionTest, ClosingGivesTheMainWindowTheFocusAgain) {
    main.Show();
    // Another window lies between: hiding the about window alone would
    // not make the main window the active one.
    ui::Form other("TTForm_Other", {50, 50});
    other.Show();
    edition.ShowEdition();
    // The wait makes sure the about window really took the focus, otherwise its closing would not
    // show the focus moving back.
    ASSERT_TRUE(PumpUntil([&] { return edition.Active(); }));
    Click(Get<ui::SpeedButton>(edition, "TSpeedButton_Close"));
    EXPECT_FALSE(edition.Visible());
    // Activation of the main window can arrive through later messages, so the check pumps for up
    // to two seconds.
    EXPECT_TRUE(PumpUntil([&] { return main.Active(); }, 2000ms));
}

TEST_F(EditionTest, TheTitleDragsTheWindow) {
    edition.ShowEdition();
    Drag(Get<ui::Label>(edition, "TRzLabel_Title"), 30, -40);
    // The drag adds its offsets to the centred place: 420 + 30 = 450 and 301 − 40 = 261.
    EXPECT_EQ(edition.Bounds().TopLeft(), (ui::Point{450, 261}));
    edition.Close();
}

}  // namespace
}  // namespace suite
