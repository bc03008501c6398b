/*
 * Wraps a Win32 timer on the host's window: SetInterval and SetEnabled both go through Apply,
 * which kills any running timer and starts a new one only when enabled, the interval is above 0
 * and the window exists. m_running records whether SetTimer succeeded, so the destructor kills
 * only a live timer.
 */
#include "platform/ui/Timer.h"

#include "platform/ui/Host.h"

namespace platform::ui {

Timer::Timer(Host& host, std::string name, UINT_PTR id, unsigned intervalMs)
    : Component(std::move(name)), m_host(host), m_id(id), m_interval(intervalMs) {}

Timer::~Timer() {
    if (m_running && m_host.Handle()) KillTimer(m_host.Handle(), m_id);
}

void Timer::SetInterval(unsigned intervalMs) {
    m_interval = intervalMs;
    Apply();
}

void Timer::SetEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    Apply();
}

void Timer::Fire() {
    if (m_enabled && OnTimer) OnTimer();
}

void Timer::Apply() {
    HWND window = m_host.Handle();
    if (m_running) {
        if (window) KillTimer(window, m_id);
        m_running = false;
    }
    if (m_enabled && m_interval > 0 && window) {
        m_running = SetTimer(window, m_id, m_interval, nullptr) != 0;
    }
}

}  // namespace platform::ui
