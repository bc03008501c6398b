#pragma once
// The feature tips shown at start-up while the tips counter lasts, and from
// the "？" button.
#include <string>

namespace planner::mainwindow {

// The whole tips text. `counter` is the tips counter as read at start-up;
// it is shown only when `fromStartUp`.
std::string FeatureTipsText(bool fromStartUp, int counter);

// The counter stored when the program ends: one less while it is above
// zero. Nothing is stored otherwise (an absent counter stays absent).
bool TipsCounterToStore(int counter, int& stored);

}  // namespace planner::mainwindow
