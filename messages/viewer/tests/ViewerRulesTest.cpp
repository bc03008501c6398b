#include <gtest/gtest.h>

#include "messages/viewer/ViewerRules.h"

namespace messages::viewer {
namespace {

TEST(ViewerRulesTest, CommandLineFormsByTheNumberOfArguments) {
    EXPECT_FALSE(ViewerArguments{}.Attached());
    EXPECT_FALSE((ViewerArguments{{"Dorvel", "10"}}.Attached()));  // two: still standalone
    const ViewerArguments attached{{"Dorvel", "120", "-40"}};
    EXPECT_TRUE(attached.Attached());
    EXPECT_FALSE(attached.StartsHidden());
    EXPECT_EQ(attached.Point(), (ScreenPoint{120, -40}));
    EXPECT_TRUE((ViewerArguments{{"Dorvel", "1", "2", "Dorvel"}}.StartsHidden()));
    // A point that is no number reads as 0.
    EXPECT_EQ((ViewerArguments{{"Dorvel", "x", "+7"}}.Point()), (ScreenPoint{0, 7}));
}

TEST(ViewerRulesTest, UpdaterParametersForTheViewerOrForTheClientThatStartedIt) {
    const std::string folder = "C:\\Orvana\\Quenta\\";
    EXPECT_EQ(UpdaterParameters(ViewerArguments{}, folder),
              "\"Tradora\" Quenta OVSQU 090723 01 b \"C:\\Orvana\\Quenta\\\"");
    EXPECT_EQ(UpdaterParameters(ViewerArguments{{"Dorvel", "5", "6"}}, folder),
              "\"Tradora\" Quenta OVSQU 090723 01 b \"C:\\Orvana\\Quenta\\\"");
    const ViewerArguments hidden{
        {"Dorvel 記事", "5", "6", "Dorvel", "OVTDV", "090723", "01", "b", "C:\\Orvana\\Dorvel\\"}};
    EXPECT_EQ(UpdaterParameters(hidden, folder),
              "\"Dorvel 記事\" Dorvel OVSQU 090723 01 b \"C:\\Orvana\\Quenta\\\" OVTDV 090723 01 b "
              "\"C:\\Orvana\\Dorvel\\\"");
    // A client that gave fewer fields: the missing ones stay empty.
    EXPECT_EQ(UpdaterParameters(ViewerArguments{{"Dorvel", "5", "6", "Dorvel"}}, folder),
              "\"Dorvel\" Dorvel OVSQU 090723 01 b \"C:\\Orvana\\Quenta\\\"     \"\"");
}

TEST(ViewerRulesTest, PlacementBesideAPointKeepsRoomForThePopup) {
    const ScreenSize window{170, 249};
    const ScreenSize screen{1024, 768};
    struct Case {
        ScreenPoint at;
        ScreenPoint expected;
    } cases[] = {
        {{100, 300}, {100, 300 - 124}},         // room on the right, centred on y
        {{606, 300}, {606, 176}},               // 606 + 170 + 248 = 1024: still fits
        {{607, 300}, {1024 - 170 - 248, 176}},  // one more and the window moves left
        {{100, 644}, {100, 520}},               // 644 + 124 = 768: still centred
        {{100, 645}, {100, 768 - 249 - 30}},    // runs off the bottom: above the task bar
    };
    for (const Case& c : cases) {
        const ScreenPoint place = PlaceBeside(c.at, window, screen);
        EXPECT_EQ(place, c.expected) << c.at.x << "," << c.at.y;
    }
    EXPECT_EQ(PlaceCentred(window, screen), (ScreenPoint{(1024 - 170) / 2, (768 - 279) / 2}));
}

}  // namespace
}  // namespace messages::viewer
