/*
 * Checks the window-free arithmetic of PopupRules with plain values: progress steps, lit segments
 * and percent labels, including zero, negative and past-the-end counts; the size lists of the
 * frame animation; the information box's place; and the about window's version line and links.
 */
#include <gtest/gtest.h>

#include "suite/popups/PopupRules.h"

namespace suite {
namespace {

TEST(ProgressBox, TwentyItemsLightTheLastSegmentAtTheTwentiethAndReachOneHundredPercent) {
    // 20 / 10 = 2 items a segment, so 19 items light 19 / 2 = 9 segments and the twentieth lights
    // the tenth.
    EXPECT_EQ(ProgressStep(20), 2);
    EXPECT_EQ(LitProgressSegments(19, 20), 9);
    EXPECT_EQ(LitProgressSegments(20, 20), 10);  // segment 9 (the tenth) lights now
    EXPECT_EQ(ProgressLabel("資料正在擷取中, 請稍候", 20, 20), "資料正在擷取中, 請稍候 ... 100%");
}

TEST(ProgressBox, StepsAndSegmentsForOtherCounts) {
    struct Case {
        int max;
        long long done;
        int step;
        int lit;
        const char* percent;
    } cases[] = {
        {20, 0, 2, 0, "0%"},        {20, 1, 2, 0, "5%"},    {20, 2, 2, 1, "10%"},
        {7, 1, 1, 1, "14%"},        {7, 7, 1, 7, "100%"},   {101, 11, 11, 1, "10%"},
        {101, 101, 11, 9, "100%"},  // ten steps of 11 are more than 101 items
        {1000, 999, 100, 9, "99%"}, {5, 12, 1, 10, "240%"},  // past the end: all lit, no more
        {3, -1, 1, 0, "-33%"},
    };
    // Traces for the table: 101 items give a step of 101 / 10 rounded up = 11 and 101 / 11 = 9
    // lit; 7 items give step 1, one segment per item; 12 of 5 stops at ten; −1 of 3 lights none
    // while the label reads −100 / 3 = −33%.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.done << " of " << c.max);
        EXPECT_EQ(ProgressStep(c.max), c.step);
        EXPECT_EQ(LitProgressSegments(c.done, c.max), c.lit);
        EXPECT_EQ(ProgressLabel("x", c.done, c.max), std::string("x ... ") + c.percent);
    }
}

TEST(ProgressBox, AnAnimatingBoxHasNoCountToDivideBy) {
    // With max 0 the step is still 1, nothing lights and the label reads 0% instead of dividing by
    // zero.
    EXPECT_EQ(ProgressStep(0), 1);
    EXPECT_EQ(LitProgressSegments(5, 0), 0);
    EXPECT_EQ(ProgressLabel("x", 5, 0), "x ... 0%");
    // Large counts do not overflow.
    EXPECT_EQ(ProgressLabel("x", 2000000000LL, 2000000000), "x ... 100%");
}

TEST(FrameAnimation, GrowsFromAPointByTenPixelsAndTheHeightInProportion) {
    // 216 / 10 = 21 steps; each adds 10 to the width and 195 × 10 / 216 = 9 to the height, so the
    // last is 1 + 21 × 10 = 211 by 1 + 21 × 9 = 190.
    const auto sizes = FrameAnimationSizes(true, 216, 195);
    ASSERT_EQ(sizes.size(), 22u);  // the start and 21 steps
    EXPECT_EQ(sizes.front(), (FrameSize{1, 1}));
    EXPECT_EQ(sizes[1], (FrameSize{11, 10}));  // height step 195 × 10 / 216 = 9
    EXPECT_EQ(sizes.back(), (FrameSize{211, 190}));
}

TEST(FrameAnimation, ShrinksFromItsSizeAndDrawsALineForHeightZero) {
    // 100 / 10 = 10 steps, each taking 10 off the width and 50 × 10 / 100 = 5 off the height, from
    // 100 × 50 down to 0 × 0.
    const auto shrinking = FrameAnimationSizes(false, 100, 50);
    ASSERT_EQ(shrinking.size(), 11u);
    EXPECT_EQ(shrinking.front(), (FrameSize{100, 50}));
    EXPECT_EQ(shrinking[1], (FrameSize{90, 45}));
    EXPECT_EQ(shrinking.back(), (FrameSize{0, 0}));

    // Height 0 gives a height step of 0, so every size keeps the start's height of 1.
    const auto line = FrameAnimationSizes(true, 216, 0);
    EXPECT_EQ(line.back(), (FrameSize{211, 1}));
}

TEST(FrameAnimation, AWidthBelowTenHasNoStepsAndZeroDividesNothing) {
    // 9 / 10 = 0 steps leaves only the start; width 0 and negative widths have no steps either,
    // and the start keeps the given height.
    EXPECT_EQ(FrameAnimationSizes(true, 9, 40).size(), 1u);
    EXPECT_EQ(FrameAnimationSizes(false, 0, 40), (std::vector<FrameSize>{{0, 40}}));
    EXPECT_EQ(FrameAnimationSizes(true, -20, 40).size(), 1u);
}

TEST(InfoBox, SitsAtTheBottomRightAboveTheTaskBarAndRisesByTheOffset) {
    EXPECT_EQ(InfoBoxPosition(1280, 1024, 219, 87, 0), (PopupPosition{1061, 907}));
    EXPECT_EQ(InfoBoxPosition(1280, 1024, 219, 87, 90), (PopupPosition{1061, 817}));
}

TEST(Edition, VersionLineOfTheMainProgram) {
    SYSTEM_VERSION_INFO version;
    FillVersionInfo(version, kDorvelIdentity);
    EXPECT_EQ(EditionVersionLine(version), "Version   : 01.b  [Build 09.07.23]");
    // A different set of fields gives a different line, with the date shown as 09.12.
    FillVersionInfo(version, "x", "x", "c", "7", "0912", "OVTXX", "XX");
    EXPECT_EQ(EditionVersionLine(version), "Version   : 7.c  [Build 09.12]");
}

TEST(Edition, LinksToTheMakersSiteTermsAndServiceMail) {
    // The product code follows ?ow=, and the terms link adds two fixed parameters after it.
    EXPECT_EQ(MakerSiteLink("DV"), "http://www.velkor.com.tw/?ow=DV");
    EXPECT_EQ(TermsLink("DV"), "http://www.velkor.com.tw/?ow=DV&to=OVT&on=LAW");
    EXPECT_EQ(SuggestionMailLink("Dorvel"),
              "mailto:service@velkor.com.tw?att:filename=&subject=Dorvel 建議事項");
}

}  // namespace
}  // namespace suite
