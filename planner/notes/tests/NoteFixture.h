#pragma once
// Note windows on the test display over a "Pick.mdb" made from the
// template in a scratch program folder: rows stored and read back, the
// saves the host was told about, keys typed into the editor, and the
// suite's message box answered.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "planner/notes/NoteWindows.h"
#include "planner/notes/TTForm_Note.h"
#include "planner/notestore/NoteRecord.h"
#include "platform/db/Database.h"
#include "platform/db/tests/TempFolder.h"
#include "platform/ui/testing/GuiTest.h"

namespace planner::testing {

class RecordingHost : public NoteWindowsHost {
public:
    void NoteSaved(const SavedNote& note) override { saved.push_back(note); }
    void AlarmSaved(const std::string& noteKey,
                    const std::optional<alarms::AlarmSetting>& alarm) override {
        alarms.push_back({noteKey, alarm});
    }
    void AlarmDismissed(size_t index, const std::string& noteKey) override {
        dismissed.push_back({index, noteKey});
    }
    void AlarmRangOut(size_t index, const std::string& noteKey, const std::string& alarmTime,
                      int& ringCount) override {
        rangOut.push_back({index, noteKey, alarmTime, ringCount});
        if (onRangOut) onRangOut(ringCount);
    }
    void PowerAlarmDue(const std::string& noteKey, bool restart) override {
        powerDue.push_back({noteKey, restart});
    }
    void ShowStickyHint(platform::ui::TColor colour, std::string_view text, unsigned closeAfterMs,
                        int top, int left) override {
        hints.push_back({colour, std::string(text), closeAfterMs, top, left});
    }
    struct Hint {
        platform::ui::TColor colour;
        std::string text;
        unsigned closeAfterMs;
        int top, left;
    };
    std::vector<Hint> hints;
    struct RangOut {
        size_t index;
        std::string key, alarmTime;
        int ringCount;
    };
    std::vector<SavedNote> saved;
    std::vector<std::pair<size_t, std::string>> dismissed;
    std::vector<RangOut> rangOut;
    std::function<void(int& ringCount)> onRangOut;
    std::vector<std::pair<std::string, bool>> powerDue;
    std::vector<std::pair<std::string, std::optional<alarms::AlarmSetting>>> alarms;
};

class NoteTest : public platform::ui::testing::GuiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A stored note of that day with the usual values and the text; `change`
    // adjusts the record before it is stored. Returns its key text.
    std::string StoreNote(int year, int month, int day, const std::string& text,
                          const std::function<void(notestore::NoteRecord&)>& change = {});
    // The live row of a key, or nothing.
    std::optional<notestore::NoteRecord> LiveRow(const std::string& key);
    int64_t Count(const std::string& sql);
    // Ctrl + key pressed in the note's editor, as the keyboard sends it.
    static void CtrlKey(TTForm_Note& note, char key);
    // Runs `act` and answers the message box it shows with "OK" (or the
    // button named); returns the message (empty when none showed).
    std::string AnswerMessage(const std::function<void()>& act,
                              const char* button = "TSpeedButton_OK");
    // Lets the closed windows be freed.
    void Settle();
    // Every note window destroyed without its close path (as a crash or a
    // kill ends them), then the windows made anew, as the next start has
    // them.
    void RestartWindows();

    platform::db::testing::TempFolder folder;
    platform::db::Database db;
    RecordingHost host;
    std::unique_ptr<NoteWindows> windows;
    int frames = 0;  // frame animations shown
};

}  // namespace planner::testing
