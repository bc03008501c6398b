/*
 * Builds the command lines for the viewer and the updater from the version record and a folder,
 * cuts the folder off a path, and keeps the 70-slot title table with the counter arithmetic that
 * rotates through it. All three command-line builders share Quoted and IdentityTail, and the long
 * form is the show form followed by that tail. The table fills from slot 0, so slots 0..Count()-1
 * form the rotation. NextRotationTag turns the timer's tag into a counter that RotationIndex maps
 * onto one of those slots.
 */
#include "planner/messagepanel/QuentaPanelRules.h"

#include <algorithm>

namespace planner {

namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// ProgramName ServiceId BuildDate BuildNumber BuildTag "<folder>"
std::string IdentityTail(const suite::SYSTEM_VERSION_INFO& version, std::string_view folder) {
    return version.ProgramName + " " + version.ServiceId + " " + version.BuildDate + " " +
           version.BuildNumber + " " + version.BuildTag + " " + Quoted(folder);
}

constexpr const char* kBuiltInTitles[] = {
    "網址評比留言網 Webbrix", "Orvana Orvana", "Halvix Halvix",   "Dorvel Dorvel",
    "Brissel Brissel",        "Zorvak Zorvak", "Fennick Fennick", "Ulvana Ulvana",
    "Tradora Quenta",         "線上繳費服務",  "線上訂票服務",    "促銷商品介紹",
    "商品廣告展示",
};

}  // namespace

std::string QuentaLongParameters(const suite::SYSTEM_VERSION_INFO& version, int x, int y,
                                 std::string_view folder) {
    return QuentaShowParameters(version, x, y) + " " + IdentityTail(version, folder);
}

std::string QuentaShortParameters(const suite::SYSTEM_VERSION_INFO& version,
                                  std::string_view folder) {
    return Quoted(version.DisplayName) + " " + IdentityTail(version, folder);
}

std::string QuentaShowParameters(const suite::SYSTEM_VERSION_INFO& version, int x, int y) {
    return Quoted(version.DisplayName) + " " + std::to_string(x) + " " + std::to_string(y);
}

std::string FolderOfPath(std::string_view path) {
    const size_t slash = path.find_last_of("\\/");
    // The separator is kept: "C:\\a\\b.exe" gives "C:\\a\\", while "b.exe" gives "".
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

void QuentaTitleTable::UseBuiltIn() {
    // All 70 slots are cleared first, so every slot at or past the new count reads as an empty,
    // unread title.
    m_entries = {};
    m_count = 0;
    for (const char* title : kBuiltInTitles) m_entries[m_count++].Title = title;
    m_highlightSeconds = kQuentaDefaultHighlightSeconds;
}

void QuentaTitleTable::Load(const messages::TitleFileContent& content) {
    m_entries = {};
    m_count = 0;
    for (const messages::TitleEntry& entry : content.Entries) {
        // Entries past the 70th in the file are dropped, not stored.
        if (m_count == kQuentaTitleSlots) break;
        m_entries[m_count++] = {entry.Read, entry.Title};
    }
    m_highlightSeconds = content.HighlightSeconds;
}

const QuentaTitle& QuentaTitleTable::Entry(int index) const {
    static const QuentaTitle kNone;
    // Indexes 0..69 return the stored slot even past Count(); anything outside gets one shared
    // static empty entry.
    return index >= 0 && index < kQuentaTitleSlots ? m_entries[index] : kNone;
}

bool QuentaTitleTable::MarkRead(int index) {
    // Bounded by the count, unlike Highlight, which accepts any slot 0..69.
    if (index < 0 || index >= m_count) return false;
    m_entries[index].Read = true;
    return true;
}

bool QuentaTitleTable::Highlight(int index, std::string title) {
    if (index < 0 || index >= kQuentaTitleSlots) return false;
    m_entries[index] = {true, std::move(title)};
    // Only an index exactly at the count grows the table. A slot further out takes the title, but
    // the rotation never reaches it.
    if (index == m_count) ++m_count;
    return true;
}

int NextRotationTag(int tag, int count, int pointerX, int pointerY) {
    if (count < 1) count = 1;
    if (tag == 0) {
        // Pointer positions left of or above the primary screen are negative.
        const long long sum = static_cast<long long>(pointerX) + pointerY;
        // Adding `count` corrects C++'s negative remainder: with count 5 and pointer (-3, 1), the
        // sum is -2, -2 % 5 is -2, and (-2 + 5) % 5 gives 3, so the tag returned is 4.
        tag = static_cast<int>(((sum % count) + count) % count);
    } else if (tag >= kQuentaRotationWrap || tag < 0) {
        // Tag 2879 becomes 2880, and the next call resets it to 0 and returns 1, so a started
        // counter stays within 1..2880 and never returns to 0.
        tag = 0;
    }
    return tag + 1;
}

int RotationIndex(int tag, int count) {
    if (count < 1 || tag < 0) return 0;
    // The counter is one ahead of the slot it started from: a first tick starting at 3 returns tag
    // 4, which with count 5 shows entry 4.
    return tag % count;
}

unsigned HighlightIntervalMs(int seconds) {
    // Seconds below 1 become 1000 ms, and 7200 becomes 3600 s, that is 3,600,000 ms.
    return static_cast<unsigned>(std::clamp(seconds, 1, kQuentaMaxHighlightSeconds)) * 1000u;
}

}  // namespace planner
