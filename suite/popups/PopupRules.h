#pragma once
// The arithmetic and texts of the suite's pop-up windows, apart from the
// windows: progress steps and labels, the frame animation's sizes, the
// information box's place, the about window's version line and links.
#include <string>
#include <string_view>
#include <vector>

#include "suite/VersionInfo.h"

namespace suite {

// ---- progress box ----------------------------------------------------------

inline constexpr int kProgressSegments = 10;

// How many items one bar segment stands for: max / 10 rounded up, at least 1.
int ProgressStep(int max);
// text + " ... " + done × 100 / max + "%".
std::string ProgressLabel(std::string_view text, long long done, int max);
// How many segments are lit once `done` of `max` items are done: one more
// each `ProgressStep` items, at most ten, none before the first step. When
// max is a multiple of ten or below ten, all ten are lit with the last item.
int LitProgressSegments(long long done, int max);

// ---- frame animation ---------------------------------------------------------

struct FrameSize {
    int width;
    int height;
    friend bool operator==(const FrameSize&, const FrameSize&) = default;
};

// The sizes the frame takes: first its start (1 × 1 when growing, else
// width × height), then width / 10 steps that change the width by 10 and the
// height by height × 10 / width. A width of 0 or less has no steps.
std::vector<FrameSize> FrameAnimationSizes(bool grow, int width, int height);

// The animation stops once this much time has passed, however many steps
// are left.
inline constexpr int kFrameAnimationLimitMs = 500;

// ---- information box ------------------------------------------------------

struct PopupPosition {
    int left;
    int top;
    friend bool operator==(const PopupPosition&, const PopupPosition&) = default;
};

// Bottom right of the screen, `offset` pixels higher, above the task bar:
// left = screen width − width, top = screen height − height − offset − 30.
PopupPosition InfoBoxPosition(int screenWidth, int screenHeight, int width, int height, int offset);

// ---- about window ----------------------------------------------------------

// "Version   : 01.b  [Build 09.07.23]" from the build number, tag and date.
std::string EditionVersionLine(const SYSTEM_VERSION_INFO& version);
// The maker's web site for a product: "<site>?ow=<product code>".
std::string MakerSiteLink(std::string_view productCode);
// The terms page: "<site>?ow=<product code>&to=OVT&on=LAW".
std::string TermsLink(std::string_view productCode);
// A new mail to the service address about the program.
std::string SuggestionMailLink(std::string_view programName);

}  // namespace suite
