#pragma once
// A timer owned by a form, ticking on the form's window (WM_TIMER) on the
// user-interface thread. As in the class library, an interval of 0 never
// ticks, and changing the interval of a running timer starts it afresh.
#include <windows.h>

#include <functional>
#include <string>

#include "platform/ui/Component.h"

namespace platform::ui {

class Host;

class Timer : public Component {
public:
    Timer(Host& host, std::string name, UINT_PTR id, unsigned intervalMs);
    ~Timer() override;

    unsigned Interval() const noexcept { return m_interval; }
    void SetInterval(unsigned intervalMs);
    bool Enabled() const noexcept { return m_enabled; }
    void SetEnabled(bool enabled);
    void Start() { SetEnabled(true); }
    void Stop() { SetEnabled(false); }

    // What a tick does: tests call it as the window's WM_TIMER would.
    void Fire();

    std::function<void()> OnTimer;

private:
    void Apply();

    Host& m_host;  // not owned
    UINT_PTR m_id;
    unsigned m_interval;
    bool m_enabled = false;
    bool m_running = false;
};

}  // namespace platform::ui
