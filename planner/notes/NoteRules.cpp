/*
 * Does the note window's arithmetic and builds its message texts on plain numbers and strings. The
 * two message functions pass text to notestore::CheckNoteText and turn its missing characters and
 * byte count into what the user is told.
 */
#include "planner/notes/NoteRules.h"

#include <cstdio>
#include <vector>

#include "planner/notestore/HexText.h"

namespace planner::notes {

namespace {

constexpr int kTaskBarRoom = 30;
constexpr int kPhotoBandHeight = 56;  // title and tool bar above the photo

bool IsFullScreen(Extent window, Extent screen) {
    // Matches the extent FullScreenBox gives: on a 1024×768 screen, a 1024×738 window.
    return window.width == screen.width && window.height + kTaskBarRoom == screen.height;
}

bool Inside(int x, int y, const Box& box) {
    // Edges count as inside, so a corner on another note's border is an overlap.
    return x >= box.left && x <= box.left + box.width && y >= box.top && y <= box.top + box.height;
}

}  // namespace

Place NewNotePlace(Place pointer, Extent screen) {
    // The room kept below the pointer is a little more than the window.
    constexpr int kRoomBelow = 225;
    const int half = kNewNoteSize.width / 2;
    // half is 112, and a pointer at x 50 keeps x 50 rather than going negative. On a 1024×768
    // screen a pointer at 1000, 700 gives x 800 and y 543.
    Place place{pointer.x > half ? pointer.x - half : pointer.x, pointer.y};
    if (pointer.x + half > screen.width) place.x = screen.width - kNewNoteSize.width;
    if (pointer.y + kRoomBelow > screen.height) place.y = screen.height - kRoomBelow;
    return place;
}

std::optional<Extent> FourByThree(Extent window, Extent screen) {
    if (IsFullScreen(window, screen)) return std::nullopt;
    if (window.width >= window.height) {
        // width × 0.75 + 56, in whole pixels.
        const int height = window.width * 3 / 4 + kPhotoBandHeight;
        if (height >= kMinimumHeight) return Extent{window.width, height};
    } else {
        // (height − 56) × 1.33
        const int width = (window.height - kPhotoBandHeight) * 133 / 100;
        if (width >= kMinimumWidth) return Extent{width, window.height};
    }
    return Extent{295, 280};
}

std::optional<Extent> ThreeByFour(Extent window, Extent screen) {
    if (IsFullScreen(window, screen)) return std::nullopt;
    if (window.width >= window.height) {
        // width × 1.33 + 56
        const int height = window.width * 133 / 100 + kPhotoBandHeight;
        if (height >= kMinimumHeight) return Extent{window.width, height};
    } else {
        // (height − 56) × 0.75
        const int width = (window.height - kPhotoBandHeight) * 3 / 4;
        if (width >= kMinimumWidth) return Extent{width, window.height};
    }
    return Extent{224, 373};
}

Box FullScreenBox(Extent screen) {
    return {0, 0, screen.width, screen.height - kTaskBarRoom};
}

int TransparencyItem(int alpha) {
    // Only the first three steps are compared, so 100 and any other value fall through to index 3.
    for (int i = 0; i < 3; ++i)
        if (alpha == kAlphaSteps[i]) return i;
    return 3;
}

uint8_t ClampAlpha(int64_t stored) {
    // 300 becomes 255 and −5 becomes 0 before the narrowing cast.
    return static_cast<uint8_t>(stored < 0 ? 0 : stored > 255 ? 255 : stored);
}

QuestionColours SaveQuestionColours(Colour background) {
    QuestionColours colours{16711680, 255, 0};
    // With a background of 255, the no colour equals it and becomes 127 + 32767 = 32894; only the
    // first match is replaced.
    const Colour replacement = background / 2 + 32767;
    if (colours.yes == background)
        colours.yes = replacement;
    else if (colours.no == background)
        colours.no = replacement;
    else if (colours.back == background)
        colours.back = replacement;
    return colours;
}

bool OverlapsOtherNote(const Box& window, const std::vector<Box>& others) {
    constexpr int kLarge = 269;
    // A window this large gives true without looking at the others; otherwise only its four
    // corners are tested.
    if (window.width > kLarge && window.height > kLarge) return true;
    const int right = window.left + window.width;
    const int bottom = window.top + window.height;
    for (const Box& other : others) {
        if (Inside(window.left, window.top, other) || Inside(right, window.top, other) ||
            Inside(window.left, bottom, other) || Inside(right, bottom, other))
            return true;
    }
    return false;
}

std::string NoteTitle(int year, int month, int day, std::string_view begin, std::string_view end) {
    // Numbers are not padded: month 3 prints as "3", not "03".
    return std::to_string(year) + "/" + std::to_string(month) + "/" + std::to_string(day) + "  " +
           std::string(begin) + " -- " + std::string(end);
}

std::string TimeText(int hour, int minute) {
    char text[8];
    // The remainders wrap the parts: hour 25 prints as "01" and minute 75 as "15".
    std::snprintf(text, sizeof text, "%02d:%02d", hour % 24, minute % 60);
    return text;
}

std::string TimeAfter(int hour, int minute, int minutes) {
    // Adding 1440 before the second remainder keeps negative spans in range: 23:50 plus 30 gives
    // 20, "00:20"; 00:10 minus 30 gives −20, then 1420, "23:40".
    const int total = ((hour * 60 + minute + minutes) % 1440 + 1440) % 1440;
    return TimeText(total / 60, total % 60);
}

std::string AlarmTypeToWrite(std::string_view type, std::string_view soundName) {
    // Type "1" with sound "song.mp3" is written as "1song.mp3"; UnstorableNamesMessage checks the
    // name after that first character.
    if (type == "1") return "1" + std::string(soundName);
    return std::string(type);
}

namespace {

// "<what>中有無法儲存的字元：" and the first ten of them.
std::string MissingCharactersMessage(std::string_view what,
                                     const std::vector<std::string>& missing) {
    std::string message = std::string(what) + "中有無法儲存的字元：";
    // At most ten characters are listed; past ten, the total count is added.
    for (size_t i = 0; i < missing.size() && i < 10; ++i) message += missing[i];
    if (missing.size() > 10) message += " 等 " + std::to_string(missing.size()) + " 個";
    return message + "，請修改後再存檔。";
}

}  // namespace

std::optional<std::string> UnstorableTextMessage(std::string_view text) {
    const notestore::NoteTextCheck check = notestore::CheckNoteText(text);
    if (check.Storable()) return std::nullopt;
    std::string message;
    if (!check.Missing.empty()) message = MissingCharactersMessage("記事", check.Missing);
    if (check.TooLong()) {
        // When both problems apply they share one message, a line apart.
        if (!message.empty()) message += "\n";
        message += "記事內容太長：共 " + std::to_string(check.Bytes) + " 位元組，上限 " +
                   std::to_string(notestore::kMaxTextBytes) + " 位元組，請刪減 " +
                   std::to_string(check.Bytes - notestore::kMaxTextBytes) + " 位元組後再存檔。";
    }
    return message;
}

std::optional<std::string> UnstorableNamesMessage(std::string_view photoName,
                                                  std::string_view alarmType) {
    std::string message;
    const auto checkName = [&message](std::string_view what, std::string_view name) {
        const notestore::NoteTextCheck check = notestore::CheckNoteText(name);
        if (check.Missing.empty()) return;
        if (!message.empty()) message += "\n";
        message += MissingCharactersMessage(what, check.Missing);
    };
    checkName("照片檔名", photoName);
    // Only a type starting with '1' carries a music file's name, in the form AlarmTypeToWrite
    // builds.
    if (alarmType.starts_with('1')) checkName("鬧鈴音樂檔名", alarmType.substr(1));
    if (message.empty()) return std::nullopt;
    return message;
}

}  // namespace planner::notes
