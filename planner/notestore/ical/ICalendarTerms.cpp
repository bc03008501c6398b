/*
 * Translates note colours to and from category names and builds the UID that identifies a note in
 * an exported event. Both colour functions search one fixed table, so only its twelve colours keep
 * their colour through a category.
 */
#include "planner/notestore/ical/ICalendarTerms.h"

#include <charconv>

namespace notestore::ical {

namespace {

struct NamedColour {
    int Colour;  // blue × 65536 + green × 256 + red, as notes store it
    const char* Name;
};

// The twelve note colours in the order the colour menus list them.
constexpr NamedColour kColours[] = {
    {11337727, "淺黃色"}, {12635902, "淺粉紅色"}, {14811105, "淺綠色"}, {16701395, "淺藍色"},
    {16765159, "淺紫色"}, {5592575, "紅色"},      {5483007, "橙色"},    {14013696, "青色"},
    {6927540, "橄欖色"},  {15621897, "藍色"},     {7631988, "灰色"},    {6208256, "綠色"},
};
constexpr char kOtherColour[] = "其他顏色";

// Accepts decimal, or hex after "0x". The whole text must be a number from 0 to 0xFFFFFF, so a
// sign, trailing text or empty input gives none. For example, "0x005555FF" gives 5592575, which is
// a table entry.
std::optional<int> ParseColour(std::string_view text) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 ||
        value > 0xFFFFFF)
        return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

// Unparsable text and colours outside the table both fall to the other-colour name.
std::string_view ColourCategory(std::string_view formColor) {
    if (const auto colour = ParseColour(formColor))
        for (const NamedColour& named : kColours)
            if (named.Colour == *colour) return named.Name;
    return kOtherColour;
}

// Exact match only; the other-colour name gives none.
std::optional<int> CategoryColour(std::string_view category) {
    for (const NamedColour& named : kColours)
        if (category == named.Name) return named.Colour;
    return std::nullopt;
}

std::string NoteUid(const NoteKey& key, std::string_view databaseId) {
    return std::to_string(key.Year) + "-" + std::to_string(key.Month) + "-" +
           std::to_string(key.Day) + "-" + std::to_string(key.Id) + "-" + std::string(databaseId) +
           "@dorvel.orvana";
}

}  // namespace notestore::ical
