/*
 * Window-free helpers behind the pop-ups: progress step and percentage arithmetic, the frame sizes
 * of a grow or shrink animation, the info box's corner position, and the about window's version
 * line and link addresses.
 */
#include "suite/popups/PopupRules.h"

#include <algorithm>
#include <cstring>

#include "suite/SuiteConstants.h"

namespace suite {

// Rounds max / kProgressSegments up and never goes below 1; a non-positive max gives 1, so
// LitProgressSegments never divides by zero.
int ProgressStep(int max) {
    if (max <= 0) return 1;
    return std::max(1, (max + kProgressSegments - 1) / kProgressSegments);
}

std::string ProgressLabel(std::string_view text, long long done, int max) {
    std::string label(text);
    label += " ... ";
    // A truncated whole percentage, computed in long long; done 1 of max 3 gives 33.
    label += std::to_string(max > 0 ? done * 100 / max : 0);
    label += "%";
    return label;
}

// Lit count is done divided by the step, capped at kProgressSegments; a zero or negative input
// lights none.
int LitProgressSegments(long long done, int max) {
    if (max <= 0 || done <= 0) return 0;
    const long long lit = done / ProgressStep(max);
    return static_cast<int>(std::min<long long>(lit, kProgressSegments));
}

std::vector<FrameSize> FrameAnimationSizes(bool grow, int width, int height) {
    std::vector<FrameSize> sizes;
    FrameSize size = grow ? FrameSize{1, 1} : FrameSize{width, height};
    sizes.push_back(size);
    if (width <= 0) return sizes;
    // Height changes in proportion to width on each 10-pixel step. For example, 200x100 grows from
    // 1x1 in 20 steps of +10 and +5, ending at 201x101.
    const int heightStep = static_cast<int>(1LL * height * 10 / width);
    const int steps = width / 10;
    sizes.reserve(static_cast<size_t>(steps) + 1);
    for (int i = 0; i < steps; ++i) {
        if (grow) {
            size.width += 10;
            size.height += heightStep;
        } else {
            size.width -= 10;
            size.height -= heightStep;
        }
        sizes.push_back(size);
    }
    return sizes;
}

PopupPosition InfoBoxPosition(int screenWidth, int screenHeight, int width, int height,
                              int offset) {
    // Flush with the right edge and offset plus 30 pixels above the bottom: a 1920x1080 screen, a
    // 219x87 box and offset 0 give (1701, 963).
    return {screenWidth - width, screenHeight - height - offset - 30};
}

std::string EditionVersionLine(const SYSTEM_VERSION_INFO& version) {
    // yymmdd becomes yy.mm.dd; a shorter date keeps what it has.
    const std::string_view date(version.BuildDate, std::strlen(version.BuildDate));
    std::string dotted;
    // Characters are taken in pairs joined by dots; an odd length leaves a one-character last
    // group, so 12345 becomes 12.34.5.
    for (size_t i = 0; i < date.size(); i += 2) {
        if (!dotted.empty()) dotted += ".";
        dotted += date.substr(i, 2);
    }
    return std::string("Version   : ") + version.BuildNumber + "." + version.BuildTag +
           "  [Build " + dotted + "]";
}

std::string MakerSiteLink(std::string_view productCode) {
    return std::string(kMakerWebSite) + "?" + kQueryOwner + std::string(productCode);
}

std::string TermsLink(std::string_view productCode) {
    // Extends the maker-site address with the group and page query parts.
    return MakerSiteLink(productCode) + "&" + kQueryGroup + kToolsIdPrefix + "&" + kQueryPage +
           kCodeTerms;
}

std::string SuggestionMailLink(std::string_view programName) {
    return std::string("mailto:") + kServiceMail +
           "?att:filename=&subject=" + std::string(programName) + " 建議事項";
}

}  // namespace suite
