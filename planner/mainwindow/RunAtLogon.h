#pragma once
// Starting at log-on: the registry value "Velkor_Orvana_Dorvel" under
// HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Run holds the
// program's path while the option is on and "*" once the user switched it
// off. The tray menu item "常駐 Dorvel" shows the state.
#include <optional>
#include <string>
#include <string_view>

namespace planner::mainwindow {

inline constexpr char kRunKeyPath[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr char kRunValueName[] = "Velkor_Orvana_Dorvel";
inline constexpr char kRunSwitchedOff[] = "*";

struct RunAtLogonAction {
    bool writePath = false;  // store the program's path (the option is on)
    bool ticked = false;     // the menu item's tick afterwards
};

// The check made at start-up. A new install (no value), a tick already set,
// or a value naming another program's path all switch the option on for
// this program; otherwise the value decides the tick.
RunAtLogonAction DecideRunAtLogon(const std::optional<std::string>& stored, bool alreadyTicked,
                                  std::string_view programPath);

}  // namespace planner::mainwindow
