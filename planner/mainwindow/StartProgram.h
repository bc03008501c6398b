#pragma once
// Dorvel from its start to its end: the companion check, the hand-over to
// a running program, the splash, the windows in their order, the message
// loop, and the end.
#include <string>

namespace planner::mainwindow {

inline constexpr char kMsgMissingComponents[] = "遺失 Orvana 重要元件，請重新安裝 Dorvel！";

// True when the updater and the message viewer named by the suite's "Path"
// values both exist.
bool CompanionsInstalled();

// Runs the program; returns its exit code.
int StartProgram();

}  // namespace planner::mainwindow
