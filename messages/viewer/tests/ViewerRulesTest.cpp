#include <gtest/gtest.h>

#include <limits>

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
    // A program name that is empty or holds a blank stays one argument: the
    // viewer's own group keeps its place (fuzz corpus: hidden-empty-name.txt).
    const struct {
        const char* name;
        const char* expected;
    } names[] = {
        {"",
         "\"Dorvel\" \"\" OVSQU 090723 01 b \"C:\\Orvana\\Quenta\\\" OVTDV 090723 01 b "
         "\"C:\\D\\\""},
        {"Dorvel 記事",
         "\"Dorvel\" \"Dorvel 記事\" OVSQU 090723 01 b \"C:\\Orvana\\Quenta\\\" OVTDV 090723 01 b "
         "\"C:\\D\\\""},
        {"a\tb",
         "\"Dorvel\" \"a\tb\" OVSQU 090723 01 b \"C:\\Orvana\\Quenta\\\" OVTDV 090723 01 b "
         "\"C:\\D\\\""},
    };
    for (const auto& c : names) {
        const ViewerArguments client{
            {"Dorvel", "5", "6", c.name, "OVTDV", "090723", "01", "b", "C:\\D\\"}};
        EXPECT_EQ(UpdaterParameters(client, folder), c.expected) << c.name;
    }
    // A field of the client's group holding a blank stays one argument too.
    EXPECT_EQ(UpdaterParameters(ViewerArguments{{"Dorvel", "5", "6", "Dorvel", "OV TD", "090723",
                                                 "01", "b", "C:\\D\\"}},
                                folder),
              "\"Dorvel\" Dorvel OVSQU 090723 01 b \"C:\\Orvana\\Quenta\\\" \"OV TD\" 090723 01 b "
              "\"C:\\D\\\"");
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
    // A client's point at the ends of the int range is placed without
    // overflow (fuzz corpus: int-limits.txt; the sanitizers stop an overflow).
    constexpr int kMost = std::numeric_limits<int>::max();
    constexpr int kLeast = std::numeric_limits<int>::min();
    const Case limits[] = {
        {{kMost, 300}, {1024 - 170 - 248, 176}},
        {{100, kMost}, {100, 768 - 249 - 30}},
        {{kLeast, kLeast}, {kLeast, kLeast}},
        {{kLeast + 124, kLeast + 124}, {kLeast + 124, kLeast}},
    };
    for (const Case& c : limits)
        EXPECT_EQ(PlaceBeside(c.at, window, screen), c.expected) << c.at.x << "," << c.at.y;
    EXPECT_EQ(PlaceCentred(window, screen), (ScreenPoint{(1024 - 170) / 2, (768 - 279) / 2}));
}

}  // namespace
}  // namespace messages::viewer
