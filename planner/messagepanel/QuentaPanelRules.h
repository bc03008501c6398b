#pragma once
// The message panel's rules that need no window: the command lines it
// starts the viewer and the updater with, its table of channel titles and
// the rotation through them.
#include <array>
#include <string>
#include <string_view>

#include "messages/ChannelFiles.h"
#include "suite/VersionInfo.h"

namespace planner {

// Entries of the title table: one per channel slot of the viewer.
inline constexpr int kQuentaTitleSlots = 70;
// The rotation moves on every three seconds...
inline constexpr unsigned kQuentaRotationMs = 3000;
// ...and its counter starts over here (a day of ticks at 30 seconds).
inline constexpr int kQuentaRotationWrap = 2880;
// Seconds a highlighted title stays before the file tells otherwise.
inline constexpr int kQuentaDefaultHighlightSeconds = 10;
// A highlight keeps its title for at least one and at most this many seconds.
inline constexpr int kQuentaMaxHighlightSeconds = 3600;

// The viewer started hidden at the program's start:
//   "<DisplayName>" x y ProgramName ServiceId BuildDate BuildNumber BuildTag "<folder>"
std::string QuentaLongParameters(const suite::SYSTEM_VERSION_INFO& version, int x, int y,
                                 std::string_view folder);
// The updater:
//   "<DisplayName>" ProgramName ServiceId BuildDate BuildNumber BuildTag "<folder>"
std::string QuentaShortParameters(const suite::SYSTEM_VERSION_INFO& version,
                                  std::string_view folder);
// The viewer started to show beside the panel: "<DisplayName>" x y
std::string QuentaShowParameters(const suite::SYSTEM_VERSION_INFO& version, int x, int y);

// The folder of a file path with its final backslash; "" when the path
// names no folder.
std::string FolderOfPath(std::string_view path);

struct QuentaTitle {
    bool Read = false;  // read, or already highlighted: shown grey
    std::string Title;  // UTF-8
};

// The titles the panel rotates through.
class QuentaTitleTable {
public:
    // The thirteen built-in titles, all new; highlight seconds 10.
    void UseBuiltIn();
    // What the title file holds (1..70 entries; more are left out).
    void Load(const messages::TitleFileContent& content);

    int Count() const noexcept { return m_count; }
    int HighlightSeconds() const noexcept { return m_highlightSeconds; }
    void SetHighlightSeconds(int seconds) { m_highlightSeconds = seconds; }
    // Entry 0..69; an empty entry outside the table.
    const QuentaTitle& Entry(int index) const;

    // The viewer read channel `index`: marks an entry in use; false (and
    // nothing changed) outside 0..Count()-1.
    bool MarkRead(int index);
    // A pushed channel: entry `index` (0..69) takes the title and is marked.
    // An index just past the table appends it to the rotation. False (and
    // nothing changed) outside 0..69.
    bool Highlight(int index, std::string title);

private:
    std::array<QuentaTitle, kQuentaTitleSlots> m_entries{};
    int m_count = 0;
    int m_highlightSeconds = kQuentaDefaultHighlightSeconds;
};

// One tick of the rotation counter (the rotation timer's tag). A counter of
// 0 is the first tick: it starts at (pointerX + pointerY) modulo `count` so
// that the rotation begins at a varying title; a counter that reached the
// wrap starts over. Returns the new counter, never 0; `count` is at least 1.
int NextRotationTag(int tag, int count, int pointerX, int pointerY);
// The entry the counter shows.
int RotationIndex(int tag, int count);

// The timer interval that keeps a highlighted title `seconds` long, cut to
// 1..kQuentaMaxHighlightSeconds seconds.
unsigned HighlightIntervalMs(int seconds);

}  // namespace planner
