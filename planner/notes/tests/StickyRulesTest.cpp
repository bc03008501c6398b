// The rules a note on the desktop follows apart from its window: the hint
// of a resting sticky note (its 30 Big5 bytes), the rim's resize zones in
// their order and the smallest size a drag may give, the photo's names,
// and cancelling a sticky form.
#include <gtest/gtest.h>

#include <string>

#include "planner/notes/NotePhotoRules.h"
#include "planner/notes/NoteWindowState.h"
#include "planner/notes/RimResize.h"
#include "planner/notes/StickyHint.h"

namespace planner::notes {
namespace {

TEST(StickyRulesTest, HintShowsThirtyBig5BytesWithoutSplittingACharacter) {
    const std::string thirty(30, 'a');
    const std::string fifteenWide = "一二三四五六七八九十一二三四五";  // 30 bytes in Big5
    struct Case {
        std::string text, expected;
    };
    const Case cases[] = {
        {"", "　　"},
        {"ab", "　ab"},                   // under 4 bytes
        {"a\r\nbcdef", "　a\r\nbcdef"},   // a line end among the first three
        {"abc\r\ndef", "abc\r\ndef"},     // the line end comes later
        {"甲乙", "甲乙"},                 // 4 bytes
        {thirty, thirty},                 // exactly 30: the whole text
        {thirty + "b", thirty + " ..."},  // 31: 30 and the ellipsis
        {fifteenWide, fifteenWide},       // 30 bytes of two-byte characters
        {fifteenWide + "x", fifteenWide + " ..."},
        // byte 30 would be the first half of "五": it is left out
        {"a" + fifteenWide, "a一二三四五六七八九十一二三四 ..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StickyHintText(c.text), c.expected);
    }
}

TEST(StickyRulesTest, RimZonesAreTestedInTheirOrder) {
    constexpr Extent size{224, 195};
    struct Case {
        int x, y;
        RimZone zone;
    };
    const Case cases[] = {
        {100, 0, RimZone::Top},
        {8, 0, RimZone::Top},  // the edge wins over the corner
        {100, 195, RimZone::Bottom},
        {216, 190, RimZone::Bottom},
        {0, 3, RimZone::Left},
        {0, 187, RimZone::Left},
        {0, 2, RimZone::TopLeft},  // the left edge starts at 3
        {224, 8, RimZone::Right},
        {224, 7, RimZone::TopRight},
        {224, 188, RimZone::BottomRight},
        {0, 188, RimZone::BottomLeft},
        {100, 100, RimZone::None},
        {9, 9, RimZone::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(RimZoneAt(c.x, c.y, size), c.zone);
    }
}

TEST(StickyRulesTest, ResizingMovesTheGrabbedEdgesButNeverBelowTheSmallestSize) {
    const Box start{100, 100, 224, 195};
    struct Case {
        RimZone zone;
        int dx, dy;
        std::optional<Box> expected;
    };
    const Case cases[] = {
        {RimZone::Left, 1, 0, std::nullopt},  // width 223 from the left edge
        {RimZone::Left, -10, 50, Box{90, 100, 234, 195}},
        {RimZone::Right, -1, 0, std::nullopt},
        {RimZone::Top, 0, 125, Box{100, 225, 224, 70}},
        {RimZone::Top, 0, 126, std::nullopt},  // height 69
        {RimZone::BottomRight, 20, 30, Box{100, 100, 244, 225}},
        {RimZone::TopLeft, -5, -5, Box{95, 95, 229, 200}},
        {RimZone::TopRight, 6, -4, Box{100, 96, 230, 199}},
        {RimZone::BottomLeft, -3, 9, Box{97, 100, 227, 204}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.zone));
        EXPECT_EQ(ResizeFromRim(c.zone, start, c.dx, c.dy), c.expected);
    }
}

TEST(StickyRulesTest, PictureFilesAndThePhotosNames) {
    struct Case {
        const char* path;
        bool picture;
        const char* name;
    };
    const Case cases[] = {
        {"C:\\相片\\貓.jpg", true, "dudu.jpg"},
        {"C:\\a\\dog.JPEG", true, "dudu.JPEG"},
        {"x.Bmp", true, "dudu.Bmp"},
        {"y.ico", true, "dudu.ico"},
        {"z.EMF", true, "dudu.EMF"},
        {"w.wmf", true, "dudu.wmf"},
        {"notes.txt", false, "dudu.txt"},
        {"C:\\v1.0\\readme", false, "dudu"},  // a dot in a folder is no extension
        {"jpg", false, "dudu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(IsPictureFileName(c.path), c.picture);
        EXPECT_EQ(PhotoNameFor(c.path), c.name);
    }
    EXPECT_EQ(PhotoExtension("dudu.JPEG"), "JPEG");
    EXPECT_EQ(PhotoExtension("dudu"), "");
}

TEST(StickyRulesTest, CancellingAStickyFormUnpinsAtTheExpandedSize) {
    NoteWindowState state;
    state.NoteState = 1;
    EXPECT_FALSE(state.CancelSticky());  // a window is no sticky note
    ASSERT_TRUE(state.PinLongStrip({300, 250}));
    EXPECT_EQ(state.CancelSticky(), (Extent{300, 250}));
    EXPECT_EQ(state.Form, NoteForm::Expanded);
    EXPECT_EQ(state.PinFlag, 0);

    ASSERT_TRUE(state.PinLongStrip({300, 250}));
    ASSERT_TRUE(state.PinShortSticky({300, 21}));
    EXPECT_EQ(state.CancelSticky(), (Extent{300, 250}));
    EXPECT_EQ(state.Form, NoteForm::Expanded);
    EXPECT_FALSE(state.StripMode());
    EXPECT_EQ(state.PinFlag, 0);
}

}  // namespace
}  // namespace planner::notes
