// The library's tables against the astronomy of tools/solarterms: every
// solar term and every new moon it listed, in China Standard Time.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lunar/LunarCalendar.h"

namespace lunar {
namespace {

std::vector<std::string> DataLines(const std::string& name) {
    const std::string path = std::string(LUNAR_DATA_DIR) + "/" + name;
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    }
    return lines;
}

GregorianDate ParseDate(const std::string& text) {
    GregorianDate date;
    char dash1 = 0, dash2 = 0;
    std::istringstream(text) >> date.Year >> dash1 >> date.Month >> dash2 >> date.Day;
    return date;
}

// One instant of the generator's lists: its date in UTC+8, and whether it
// lies so close to midnight that the tables may keep the other day.
struct Event {
    GregorianDate Date;
    int Term = 0;
    bool NearMidnight = false;
};

std::vector<Event> ReadEvents(const std::string& name, bool withTerm) {
    std::vector<Event> events;
    for (const std::string& line : DataLines(name)) {
        std::istringstream fields(line);
        std::string date, time;
        Event event;
        fields >> date >> time;
        if (withTerm) fields >> event.Term;
        event.Date = ParseDate(date);
        event.NearMidnight = line.back() == '*';
        events.push_back(event);
    }
    return events;
}

TEST(LunarTables, EveryComputedSolarTermFallsOnItsTableDay) {
    const std::vector<Event> terms = ReadEvents("solar_terms.txt", true);
    ASSERT_EQ(terms.size(), 150u * 24);
    for (const Event& term : terms) {
        EXPECT_EQ(SolarTermOf(term.Date), term.Term)
            << term.Date.Year << "-" << term.Date.Month << "-" << term.Date.Day;
    }
}

std::map<int, std::vector<unsigned>> GivenTermRows() {
    std::map<int, std::vector<unsigned>> rows;
    for (const std::string& line : DataLines("../given_term_rows.txt")) {
        std::istringstream fields(line);
        int year = 0;
        fields >> year;
        for (std::string hex; fields >> hex;) rows[year].push_back(std::stoul(hex, nullptr, 16));
    }
    return rows;
}

unsigned TableByte(int year, int month) {
    return static_cast<unsigned>(15 - SolarTermDay(year, month, 0)) << 4 |
           static_cast<unsigned>(SolarTermDay(year, month, 1) - 15);
}

TEST(LunarTables, TheFirstRowsOfTheTermTableAreKeptByteForByte) {
    const auto rows = GivenTermRows();
    ASSERT_EQ(rows.size(), 4u);
    for (const auto& [year, bytes] : rows) {
        ASSERT_EQ(bytes.size(), 12u);
        for (int month = 1; month <= 12; ++month) {
            // 2050-09 was 0x78 (白露 on the 8th); the Sun reaches 165 degrees on
            // 2050-09-07 at 18:00 UTC+8.
            const unsigned expected = year == 2050 && month == 9 ? 0x88 : bytes[month - 1];
            EXPECT_EQ(TableByte(year, month), expected) << year << "-" << month;
        }
    }
}

TEST(LunarTables, EveryLunarMonthStartsOnTheDayOfItsNewMoon) {
    const std::vector<Event> moons = ReadEvents("new_moons.txt", false);
    std::map<int, const Event*> moonByDay;
    for (const Event& moon : moons) moonByDay[DayNumber(moon.Date)] = &moon;

    // Month starts implied by the tables, from month 11 of lunar 1900 to the
    // day after lunar 2050.
    std::vector<int> starts = {DayNumber({1900, 12, 22}), DayNumber({1901, 1, 20}),
                               DayNumber({1901, 2, 19})};
    for (int year = kFirstYear; year <= kLastYear; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const MonthLengths lengths = LunarMonthLengths(year, month);
            starts.push_back(starts.back() + lengths.Month);
            if (lengths.LeapMonth) starts.push_back(starts.back() + lengths.LeapMonth);
        }
    }
    // Each start is a new moon's day, and no new moon between is skipped.
    auto moon = moonByDay.begin();
    while (moon != moonByDay.end() && moon->first < starts.front() - 1) ++moon;
    for (const int start : starts) {
        ASSERT_NE(moon, moonByDay.end());
        const GregorianDate date = DateOfDayNumber(start);
        const bool sameDay = moon->first == start;
        const bool tooCloseToCall =
            moon->second->NearMidnight && std::abs(moon->first - start) == 1;
        EXPECT_TRUE(sameDay || tooCloseToCall)
            << "a month starts on " << date.Year << "-" << date.Month << "-" << date.Day;
        ++moon;
    }
}

// Entries once wrong by a day, each decided by a new moon hours from midnight.
TEST(LunarTables, CorrectedMonthStartsFollowTheirNewMoons) {
    struct Case {
        GregorianDate Date;
        LunarDate Lunar;
    };
    const Case cases[] = {
        // New moon 1989-08-02 00:05 UTC+8: month 6 has 30 days.
        {{1989, 8, 1}, {1989, 6, 30}},
        {{1989, 8, 2}, {1989, 7, 1}},
        // New moon 2013-06-08 23:56 UTC+8: month 4 has 29 days.
        {{2013, 6, 7}, {2013, 4, 29}},
        {{2013, 6, 8}, {2013, 5, 1}},
        // New moon 2025-04-28 03:31 UTC+8: month 3 has 30 days.
        {{2025, 4, 27}, {2025, 3, 30}},
        {{2025, 4, 28}, {2025, 4, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToLunar(c.Date), c.Lunar)
            << c.Date.Year << "-" << c.Date.Month << "-" << c.Date.Day;
    }
}

}  // namespace
}  // namespace lunar
