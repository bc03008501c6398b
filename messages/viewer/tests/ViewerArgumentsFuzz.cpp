// Arbitrary bytes as the viewer's command line, split as its wWinMain
// splits it. The contract: a point argument reads as the number it
// starts with (a "+" and leading zeros aside) or 0, and the decimal form
// of any int reads as itself; the window placed beside that point keeps
// the room for its pop-up on the screen's right, whatever the point; the
// updater's command line made for the viewer always holds the viewer's
// own group intact after the two caller names.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "messages/viewer/ViewerRules.h"
#include "platform/fuzz/FuzzCheck.h"
#include "suite/CommandLine.h"

namespace {

using namespace messages::viewer;

// Whether `value` is what `text` starts with: one "+" dropped, zeros
// after the sign dropped.
bool StartsWithNumber(const std::string& text, int value) {
    if (value == 0) return true;
    std::string rest = text;
    if (!rest.empty() && rest.front() == '+') rest.erase(0, 1);
    const bool negative = !rest.empty() && rest.front() == '-';
    const size_t digits = rest.find_first_not_of('0', negative ? 1 : 0);
    if (digits == std::string::npos) return false;
    rest = (negative ? "-" : "") + rest.substr(digits);
    return rest.starts_with(std::to_string(value));
}

void CheckPlacement(ScreenPoint at, ScreenSize screen) {
    const ScreenPoint place = PlaceBeside(at, kViewerSize, screen);
    const int64_t room = int64_t{kViewerSize.width} + kPopupRoom;
    ORV_FUZZ_CHECK(place.x + room <= screen.width);
    if (at.x + room <= screen.width) ORV_FUZZ_CHECK(place.x == at.x);
    // Centred on y, or above the task bar when that would run off the bottom.
    const int64_t half = kViewerSize.height / 2;
    if (at.y + half <= screen.height)
        ORV_FUZZ_CHECK(place.y == std::max<int64_t>(at.y - half, INT32_MIN));
    else
        ORV_FUZZ_CHECK(place.y == screen.height - kViewerSize.height - 30);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> values =
        suite::SplitCommandLine({reinterpret_cast<const char*>(data), size});
    if (!values.empty()) values.erase(values.begin());
    const ViewerArguments arguments{values};

    // The decimal form of an int, with or without "+", reads as itself.
    int32_t number = 0;
    for (size_t i = 0; i < size && i < 4; ++i)
        number = static_cast<int32_t>(static_cast<uint32_t>(number) << 8 | data[i]);
    const std::string decimal = std::to_string(number);
    ORV_FUZZ_CHECK((ViewerArguments{{"x", decimal, "+" + decimal}}.Point()) ==
                   (ScreenPoint{number, number}));

    if (arguments.Attached()) {
        const ScreenPoint at = arguments.Point();
        ORV_FUZZ_CHECK(StartsWithNumber(values[1], at.x));
        ORV_FUZZ_CHECK(StartsWithNumber(values[2], at.y));
        for (const ScreenSize screen : {ScreenSize{1024, 768}, ScreenSize{1280, 1024}})
            CheckPlacement(at, screen);
    }

    // The updater's command line: the caller's names, then the viewer's own
    // group, whatever the client passed.
    const std::string folder = "C:\\Orvana\\Quenta\\";
    const std::vector<std::string> updater =
        suite::SplitCommandLine(UpdaterParameters(arguments, folder));
    ORV_FUZZ_CHECK(updater.size() >= 7);
    const std::vector<std::string> own{"OVSQU", "090723", "01", "b", folder};
    ORV_FUZZ_CHECK(std::vector<std::string>(updater.begin() + 2, updater.begin() + 7) == own);
    if (arguments.StartsHidden()) {
        ORV_FUZZ_CHECK(updater[0] == values[0]);
        ORV_FUZZ_CHECK(updater[1] == values[3]);
    }
    return 0;
}
