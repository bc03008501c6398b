// The note window as the alarm's pop-up: RingAlarm and DismissAlarm. The
// ringing runs the message loop, so the window may be closed or destroyed
// under it (the note closed, the program ending): after every pass of the
// loop it looks at its liveness token and touches nothing once it is gone.
#include <exception>
#include <memory>

#include "planner/notes/NoteWindows.h"
#include "planner/notes/TTForm_Note.h"
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/NoteFiles.h"
#include "platform/ui/Application.h"
#include "platform/ui/Panel.h"

namespace planner {

namespace ui = platform::ui;
using notes::NoteForm;
using notes::RingKind;

TTForm_Note::RingEnd TTForm_Note::RingAlarm(size_t entryIndex, int ringingSeconds,
                                            const std::string& alarmType, int tone) {
    PrepareForRing(entryIndex);
    const RingKind kind = notes::RingKindOf(alarmType);
    if (notes::IsPowerKind(kind)) return CountDown(kind);
    return RingSound(kind, alarmType, ringingSeconds, tone);
}

void TTForm_Note::PrepareForRing(size_t entryIndex) {
    // A sticky note comes back to its window, as its buttons take it back,
    // without a save.
    if (m_state.Form == NoteForm::ShortSticky) {
        if (const auto size = m_state.Resume()) ResizeTo(*size);
    }
    if (m_state.Form == NoteForm::LongStrip) {
        const ui::Size client = ClientSize();
        if (const auto size = m_state.Unstrip({client.width, client.height})) ResizeTo(*size);
    }
    // The save question gives way, as "取消" does.
    if (m_state.QuestionShowing) m_state.DismissQuestion();
    m_state.RingIndex = entryIndex;
    m_closePanel->SetCursor(ui::Cursor::HandPoint);
    RenderForm();
    SetAlphaBlend(255);
    Activate();
}

TTForm_Note::RingEnd TTForm_Note::RingSound(RingKind kind, const std::string& alarmType,
                                            int ringingSeconds, int tone) {
    // A copy: the window set may go while this one rings.
    const notes::RingDevices devices = m_windows.Ring;
    const size_t entryIndex = *m_state.RingIndex;

    std::unique_ptr<notes::AlarmMusic> music;
    if (kind == RingKind::Music && devices.NewMusic) {
        // A stored name with a folder part, or a file that does not open or
        // play, rings the tone instead.
        if (const auto path = notestore::NoteFilePath(m_windows.ProgramFolder(), m_state.Key(),
                                                      alarmType.substr(1))) {
            music = devices.NewMusic();
            if (!music->Open(*path) || !music->Play()) music.reset();
        }
    }
    const bool beep = kind == RingKind::Speaker || (kind == RingKind::Music && !music);
    const auto stopMusic = [&music] {
        if (music) music->Stop();
    };

    const int64_t start = devices.Clock();
    m_state.AlarmNotice = notes::kRingNotice;
    RenderForm();
    Update();

    const std::weak_ptr<bool> alive = m_alive;
    const auto closed = [&] { return alive.expired() || m_released; };
    // Every move is placed from where the ring began: a move the window
    // system reports late never shifts the shakes after it.
    const ui::Rect origin = Bounds();
    while (notes::StillRinging(start, devices.Clock(), ringingSeconds)) {
        for (const int offset : notes::ShakeOffsets()) {
            if (music && music->AtEnd()) music->Play();
            if (!m_state.AlarmActive()) {
                stopMusic();
                return RingEnd::Dismissed;
            }
            SetPosition({origin.left + offset, origin.top});
            devices.Pause(notes::kShakeMovePause);
            if (closed()) {
                stopMusic();
                return RingEnd::Closed;
            }
        }
        if (!m_state.AlarmActive()) {
            stopMusic();
            return RingEnd::Dismissed;
        }
        if (beep)
            devices.Tone(notes::ToneHertz(tone),
                         std::chrono::milliseconds(notes::kBeepMilliseconds));
        ui::ProcessMessages();
        if (closed()) {
            stopMusic();
            return RingEnd::Closed;
        }
    }
    stopMusic();
    if (!m_state.AlarmActive()) return RingEnd::Dismissed;
    // The text stays: a click later still dismisses the alarm and its
    // re-rings.
    m_windows.Host().AlarmRangOut(entryIndex, m_state.NoteKey, m_state.AlarmTime,
                                  m_state.RingCount);
    return RingEnd::RangOut;
}

TTForm_Note::RingEnd TTForm_Note::CountDown(RingKind kind) {
    const notes::RingDevices devices = m_windows.Ring;
    const std::weak_ptr<bool> alive = m_alive;
    const std::weak_ptr<bool> windowsAlive = m_windows.AliveToken();
    NoteWindowsHost& host = m_windows.Host();
    const std::string key = m_state.NoteKey;
    // The user asked for the machine to go down: a window closed during the
    // countdown takes only its stop button with it. The program ending
    // (every window gone with it) ends the countdown.
    const auto windowThere = [&] { return !alive.expired() && !m_released; };
    for (int left = notes::kCountdownSeconds; left >= 0; --left) {
        if (windowThere()) {
            if (left < notes::kCountdownSeconds && !m_state.AlarmActive())
                return RingEnd::Dismissed;
            m_state.AlarmNotice = notes::CountdownText(kind, left);
            RenderForm();
            Update();
        }
        ui::ProcessMessages();
        if (windowsAlive.expired()) return RingEnd::Closed;
        if (windowThere() && !m_state.AlarmActive()) return RingEnd::Dismissed;
        devices.Pause(notes::kCountdownPause);
        if (windowsAlive.expired()) return RingEnd::Closed;
    }
    if (windowThere() && !m_state.AlarmActive()) return RingEnd::Dismissed;
    host.PowerAlarmDue(key, kind == RingKind::Restart);
    // Still here: the machine could not be asked to go down. The row is
    // finished; nothing is left to stop.
    if (windowsAlive.expired()) return RingEnd::Closed;
    if (windowThere()) {
        m_state.AlarmNotice.clear();
        RenderForm();
        SetAlphaBlend(m_state.AlphaValue);
    }
    return RingEnd::PowerDue;
}

void TTForm_Note::DismissAlarm() {
    // Without the alarm's text the panel holds the save question.
    if (m_state.QuestionShowing || !m_state.AlarmActive()) return;
    m_state.AlarmRunFlag = 0;
    try {
        notestore::StoreAlarmDismissed(m_windows.Db(), m_state.Key());
    } catch (const std::exception&) {
        // The alarm stops all the same; its row keeps it armed, and the
        // next start lists it among the overdue alarms.
    }
    if (m_state.RingIndex) m_windows.Host().AlarmDismissed(*m_state.RingIndex, m_state.NoteKey);
    m_state.AlarmNotice.clear();
    RenderForm();
    SetAlphaBlend(m_state.AlphaValue);
}

}  // namespace planner
