#pragma once
// The arithmetic and texts of the note window, apart from the window: where
// a new note opens, the size presets, the save question's button colours,
// the transparency steps, the overlap test of closing, colour texts, the
// title and the message for a text the store cannot hold.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace planner::notes {

using Colour = int32_t;  // blue × 65536 + green × 256 + red

struct Place {
    int x = 0;
    int y = 0;
    friend bool operator==(const Place&, const Place&) = default;
};

struct Extent {
    int width = 0;
    int height = 0;
    friend bool operator==(const Extent&, const Extent&) = default;
};

struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Box&, const Box&) = default;
};

// ---- window -------------------------------------------------------------------
inline constexpr Colour kDefaultNoteColour = 11337727;  // RGB 255, 255, 172
inline constexpr Extent kNewNoteSize{224, 195};
inline constexpr int kTitleHeight = 19;       // tool bar hidden
inline constexpr int kTitleWithToolBar = 42;  // tool bar shown
inline constexpr int kStripHeight = 21;       // a long sticky note
inline constexpr Extent kShortStickySize{20, 21};
inline constexpr int kMinimumWidth = 224;
inline constexpr int kMinimumHeight = 70;
inline constexpr int kScheduleMinutes = 30;  // a new note's time span
inline constexpr unsigned kScheduleConfirmMs = 10'000;

// A new note at the pointer: centred across it (112 to the left) unless that
// leaves the screen on either side, its top at the pointer unless the window
// would reach below the screen.
Place NewNotePlace(Place pointer, Extent screen);

// ---- size presets -------------------------------------------------------------
// The photo area (the window less 56 pixels of height) four wide by three
// high, or three wide by four high. Nothing (nullopt) for a full-screen
// window (the screen's width, its height less 30).
std::optional<Extent> FourByThree(Extent window, Extent screen);
std::optional<Extent> ThreeByFour(Extent window, Extent screen);
// "全螢幕視窗": the screen's width and its height less 30 at 0, 0.
Box FullScreenBox(Extent screen);

// ---- transparency ----------------------------------------------------------------
// The four steps, in menu order: "  0%", "15%", "30%", "50%".
inline constexpr uint8_t kAlphaSteps[4] = {255, 200, 150, 100};
inline constexpr uint8_t kDefaultAlpha = 200;
// The menu item checked for a stored alpha: 255, 200, 150 their own, any
// other value "50%" (index 3).
int TransparencyItem(int alpha);
// A stored alpha as the window takes it (0..255).
uint8_t ClampAlpha(int64_t stored);

// ---- colours ----------------------------------------------------------------------
inline constexpr Colour kBackgroundColours[12] = {11337727, 12635902, 14811105, 16701395,
                                                  16765159, 5592575,  5483007,  14013696,
                                                  6927540,  15621897, 7631988,  6208256};
inline constexpr Colour kTextColours[10] = {0,     16777215, 16711680, 255,     32768,
                                            65535, 8388736,  128,      8404992, 8421504};
// "是" blue, "否" red, "取消" black; the first of them that equals the
// background becomes background div 2 + 32767 so it still shows.
struct QuestionColours {
    Colour yes, no, back;
    friend bool operator==(const QuestionColours&, const QuestionColours&) = default;
};
QuestionColours SaveQuestionColours(Colour background);

// ---- closing --------------------------------------------------------------------
// Whether hiding a window with the shrinking frame is left out: it is wider
// and taller than 269 pixels, or one of its corners lies inside (edges
// included) another open note window.
bool OverlapsOtherNote(const Box& window, const std::vector<Box>& others);

// ---- texts -----------------------------------------------------------------------
// Y "/" M "/" D "  " begin " -- " end.
std::string NoteTitle(int year, int month, int day, std::string_view begin, std::string_view end);
// "hh:nn" of a time of day, `minutes` later, past midnight onto the next day.
std::string TimeAfter(int hour, int minute, int minutes);
std::string TimeText(int hour, int minute);
// The alarm type a save writes: "1" alone takes the music file's name.
std::string AlarmTypeToWrite(std::string_view type, std::string_view soundName);
// Nothing when the text can be stored; otherwise what the user is told:
// the characters Big5 cannot hold, and how far the text is over the limit.
std::optional<std::string> UnstorableTextMessage(std::string_view text);
// The same for the names a save writes beside the text: the photo's name
// (empty without a photo) and the music file's in the alarm type ("1" and
// the name). Stored, a name Big5 cannot hold would stop every export.
std::optional<std::string> UnstorableNamesMessage(std::string_view photoName,
                                                  std::string_view alarmType);

}  // namespace planner::notes
