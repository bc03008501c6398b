// Computes the instants of the 24 solar terms and of the new moons in China
// Standard Time (UTC+8) for 1901 to 2050 with libnova, builds the lunar
// calendar from them, and writes the data tables of the lunar library:
//
//   solarterms <source folder> <output folder>
//
// reads   given_month_table.txt, given_term_rows.txt   (from the source folder)
// writes  solar_terms.txt   every term instant, near-midnight ones marked
//         new_moons.txt     every new moon instant, near-midnight ones marked
//         LunarTables.h     the three tables the library compiles in
//         report.txt        what was checked, corrected and left as it was
//
// Astronomy: the Sun from VSOP87 and the Moon from ELP 2000-82B (libnova),
// both referred by libnova to the ecliptic and equinox of J2000; precessed here
// to the ecliptic and equinox of date, plus nutation in longitude, the Sun's
// aberration and the Moon's light time, which gives apparent geocentric
// longitudes. A solar term is the instant the Sun's apparent longitude reaches
// a multiple of 15 degrees; a new moon the instant the Moon's apparent
// longitude equals the Sun's. Dynamical time is turned into universal time
// with delta T (see DeltaTSeconds).
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <libnova/libnova.h>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double kJ2000 = 2451545.0;
constexpr double kSecondsPerDay = 86400.0;
constexpr int kFirstYear = 1901;
constexpr int kLastYear = 2050;
constexpr int kYears = kLastYear - kFirstYear + 1;
// A term this close to midnight could move to the neighbouring day with a
// small error of the theory or of delta T; it is listed for a person to judge.
constexpr double kTermMarginSeconds = 120.0;
// A new moon this close to midnight is too close to call: the given table keeps
// its value there.
constexpr double kNewMoonMarginSeconds = 60.0;

const std::array<const char*, 25> kTermNames = {
    "",     "小寒", "大寒", "立春", "雨水", "驚蟄", "春分", "清明", "谷雨",
    "立夏", "小滿", "芒種", "夏至", "小暑", "大暑", "立秋", "處暑", "白露",
    "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};

[[noreturn]] void Fail(const std::string& message) {
    throw std::runtime_error(message);
}

double Wrap180(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d > 180.0) d -= 360.0;
    if (d <= -180.0) d += 360.0;
    return d;
}

double Radians(double degrees) {
    return degrees * M_PI / 180.0;
}
double Degrees(double radians) {
    return radians * 180.0 / M_PI;
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
long DaysFromCivil(int year, int month, int day) {
    year -= month <= 2;
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yoe = year - era * 400;
    const long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    int year, month, day;
};

Civil CivilFromDays(long z) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (month <= 2)), month, day};
}

constexpr double kJulianDayOf1970 = 2440587.5;

double JulianDayOfCivil(int year, int month, int day) {
    return kJulianDayOf1970 + static_cast<double>(DaysFromCivil(year, month, day));
}

// Delta T = TT - UT in seconds. libnova interpolates the observed values up to
// 1992; past 2010 its formula runs a minute and more ahead of the observed and
// predicted values (172 s for 2050), which would move terms near midnight. From
// 1992 on we use the polynomials of Espenak and Meeus (fits of the observed
// values to 2005 and their prediction to 2050, 93 s for 2050).
double DeltaTSeconds(double julianDay) {
    const double year = 2000.0 + (julianDay - kJ2000) / 365.2425;
    if (year < 1992.0) return ln_get_dynamical_time_diff(julianDay);
    if (year < 2005.0) {
        const double t = year - 2000.0;
        return 63.86 + t * (0.3345 + t * (-0.060374 +
                                          t * (0.0017275 + t * (0.000651814 + t * 0.00002373599))));
    }
    if (year < 2050.0) {
        const double t = year - 2000.0;
        return 62.92 + t * (0.32217 + t * 0.005589);
    }
    const double u = (year - 1820.0) / 100.0;
    return -20.0 + 32.0 * u * u - 0.5628 * (2150.0 - year);
}

double UniversalFromDynamical(double jde) {
    return jde - DeltaTSeconds(jde) / kSecondsPerDay;
}

// Ecliptic coordinates referred to the ecliptic and equinox of J2000 turned
// into those of the date (Meeus, Astronomical Algorithms, 21.7) with the
// ecliptic precession angles of the IAU 2006 model (Capitaine et al. 2003).
// Its rate of precession in longitude is 0.3" a century below the older
// IAU 1976 one, which would put the terms of 1901 about 7 s late. libnova's
// own ln_get_ecl_prec is an empty stub.
void PrecessFromJ2000(double jde, double& longitude, double& latitude) {
    const double t = (jde - kJ2000) / 36525.0;
    const auto arcsec = [](double seconds) { return Radians(seconds / 3600.0); };
    const double eta = arcsec(t * (46.998973 + t * (-0.0334926 + t * -0.00012559)));
    const double pi = arcsec(629546.7936 + t * (-867.95758 + t * (0.157992 + t * -0.0005371)));
    const double p = arcsec(t * (5028.796195 + t * (1.1054348 + t * 0.00007964)));
    const double lng = Radians(longitude);
    const double lat = Radians(latitude);
    const double a =
        std::cos(eta) * std::cos(lat) * std::sin(pi - lng) - std::sin(eta) * std::sin(lat);
    const double b = std::cos(lat) * std::cos(pi - lng);
    const double c =
        std::cos(eta) * std::sin(lat) + std::sin(eta) * std::cos(lat) * std::sin(pi - lng);
    longitude = ln_range_degrees(Degrees(p + pi - std::atan2(a, b)));
    latitude = Degrees(std::asin(c));
}

double NutationInLongitude(double jde) {
    ln_nutation nutation{};
    ln_get_nutation(jde, &nutation);
    return nutation.longitude;
}

double SunApparentLongitude(double jde) {
    ln_helio_posn sun{};
    ln_get_solar_geom_coords(jde, &sun);  // VSOP87, FK5, J2000 frame
    double longitude = sun.L;
    double latitude = sun.B;
    PrecessFromJ2000(jde, longitude, latitude);
    const double aberration = 20.4898 / 3600.0 / sun.R;
    return ln_range_degrees(longitude + NutationInLongitude(jde) - aberration);
}

double MoonApparentLongitude(double jde) {
    constexpr double kKilometresPerLightDay = 299792.458 * kSecondsPerDay;
    const double lightTime = ln_get_lunar_earth_dist(jde) / kKilometresPerLightDay;
    ln_lnlat_posn moon{};
    ln_get_lunar_ecl_coords(jde - lightTime, &moon, 0.0);  // ELP 2000-82B, J2000 frame
    double longitude = moon.lng;
    double latitude = moon.lat;
    PrecessFromJ2000(jde, longitude, latitude);
    return ln_range_degrees(longitude + NutationInLongitude(jde));
}

// Newton's iteration with a mean rate: f changes by about `rate` degrees a day
// and has a simple zero near the guess.
template <typename F>
double SolveNear(double guess, double rate, F&& f) {
    double t = guess;
    for (int i = 0; i < 100; ++i) {
        const double step = Wrap180(f(t)) / rate;
        t -= step;
        if (std::fabs(step) < 1e-9) return t;
    }
    Fail("no convergence");
}

// An instant in China Standard Time: the local day (days since 1970-01-01)
// and the seconds after its midnight.
struct LocalInstant {
    double jde = 0;
    long day = 0;
    double seconds = 0;

    double SecondsFromMidnight() const { return std::min(seconds, kSecondsPerDay - seconds); }
};

LocalInstant ChinaTimeOf(double jde) {
    const double local = UniversalFromDynamical(jde) + 8.0 / 24.0 - kJulianDayOf1970;
    LocalInstant instant;
    instant.jde = jde;
    instant.day = static_cast<long>(std::floor(local));
    instant.seconds = (local - static_cast<double>(instant.day)) * kSecondsPerDay;
    return instant;
}

std::string FormatDay(long day) {
    const Civil c = CivilFromDays(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", c.year, c.month, c.day);
    return text;
}

std::string FormatInstant(const LocalInstant& instant) {
    // Whole seconds, truncated, so the printed date is always the instant's date.
    const long s = static_cast<long>(instant.seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%s %02ld:%02ld:%02ld", FormatDay(instant.day).c_str(),
                  s / 3600, s / 60 % 60, s % 60);
    return text;
}

// Seconds with one decimal, for the distances from midnight.
std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

std::string Hex(unsigned value, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", width, value);
    return text;
}

// --- solar terms ----------------------------------------------------------

struct Term {
    int year = 0, month = 0, number = 0;  // number 1..24; terms 2m-1 and 2m fall in month m
    LocalInstant instant;
};

Term ComputeTerm(int year, int number) {
    Term term;
    term.year = year;
    term.number = number;
    term.month = (number + 1) / 2;
    const double target = std::fmod(285.0 + 15.0 * (number - 1), 360.0);
    const double guess = JulianDayOfCivil(year, term.month, number % 2 ? 6 : 21);
    const double jde = SolveNear(guess, 360.0 / 365.2422,
                                 [&](double t) { return SunApparentLongitude(t) - target; });
    term.instant = ChinaTimeOf(jde);
    const Civil c = CivilFromDays(term.instant.day);
    if (c.year != year || c.month != term.month) Fail("term outside its month");
    return term;
}

// --- new moons and the lunar calendar -------------------------------------

struct Month {
    long start = 0;  // local day of its new moon
    int number = 0;  // 1..12
    bool leap = false;
};

std::vector<LocalInstant> ComputeNewMoons(long fromDay, long toDay) {
    std::vector<LocalInstant> moons;
    double guess = kJulianDayOf1970 + static_cast<double>(fromDay);
    const auto elongation = [](double t) {
        return MoonApparentLongitude(t) - SunApparentLongitude(t);
    };
    double jde = SolveNear(guess, 12.19, elongation);
    while (ChinaTimeOf(jde).day < fromDay) jde = SolveNear(jde + 29.530589, 12.19, elongation);
    for (;;) {
        const LocalInstant moon = ChinaTimeOf(jde);
        if (moon.day > toDay) break;
        if (!moons.empty() && moon.day - moons.back().day < 29) Fail("new moons too close");
        moons.push_back(moon);
        jde = SolveNear(jde + 29.530589, 12.19, elongation);
    }
    return moons;
}

// Numbers the months whose starts are given: the month holding the winter
// solstice is month 11; when 13 months run from one such month to the next,
// the first of them that holds no principal term (even-numbered term) is a
// leap month and repeats the number before it.
std::vector<Month> NumberMonths(const std::vector<long>& starts,
                                const std::map<int, long>& winterSolstice,
                                const std::set<long>& principalTermDays, int firstSolsticeYear,
                                int lastSolsticeYear, std::size_t& firstIndex) {
    const auto monthHolding = [&](long day) {
        for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
            if (starts[i] <= day && day < starts[i + 1]) return i;
        }
        Fail("no month holds day " + FormatDay(day));
    };
    const auto holdsPrincipalTerm = [&](std::size_t i) {
        const auto it = principalTermDays.lower_bound(starts[i]);
        return it != principalTermDays.end() && *it < starts[i + 1];
    };
    std::vector<Month> months;
    firstIndex = monthHolding(winterSolstice.at(firstSolsticeYear));
    for (int year = firstSolsticeYear; year < lastSolsticeYear; ++year) {
        const std::size_t from = monthHolding(winterSolstice.at(year));
        const std::size_t to = monthHolding(winterSolstice.at(year + 1));
        if (to - from != 12 && to - from != 13) Fail("odd count of months in a year");
        bool leapTaken = to - from == 12;
        int number = 11;
        for (std::size_t i = from; i < to; ++i) {
            Month month;
            month.start = starts[i];
            if (i != from && !leapTaken && !holdsPrincipalTerm(i)) {
                month.leap = true;
                leapTaken = true;
            } else if (i != from) {
                number = number % 12 + 1;
            }
            month.number = number;
            months.push_back(month);
        }
        if (number % 12 + 1 != 11) Fail("months do not close the year");
    }
    Month last;
    last.start = starts[monthHolding(winterSolstice.at(lastSolsticeYear))];
    last.number = 11;
    months.push_back(last);
    return months;
}

struct YearEntry {
    unsigned word = 0;
    unsigned leap = 0;
    bool operator==(const YearEntry&) const = default;
};

// The table entries of lunar years kFirstYear..kLastYear from numbered months
// (the last month only closes the previous one).
std::vector<YearEntry> EncodeYears(const std::vector<Month>& months, long& firstNewYear) {
    std::vector<YearEntry> entries;
    std::size_t i = 0;
    while (!(months[i].number == 1 && !months[i].leap)) ++i;
    firstNewYear = months[i].start;
    while (entries.size() < static_cast<std::size_t>(kYears)) {
        YearEntry entry;
        int k = 0;
        do {
            if (i + 1 >= months.size()) Fail("months end inside a year");
            const long length = months[i + 1].start - months[i].start;
            if (length != 29 && length != 30) Fail("month of " + std::to_string(length) + " days");
            if (length == 30) entry.word |= 1u << (15 - k);
            if (months[i].leap) entry.leap = static_cast<unsigned>(months[i].number);
            ++k;
            ++i;
        } while (!(months[i].number == 1 && !months[i].leap));
        entries.push_back(entry);
    }
    return entries;
}

// Month starts implied by table entries, from the first new year on.
std::vector<long> StartsOf(const std::vector<YearEntry>& entries, long firstNewYear) {
    std::vector<long> starts{firstNewYear};
    for (const YearEntry& entry : entries) {
        const int count = entry.leap ? 13 : 12;
        for (int k = 0; k < count; ++k) {
            starts.push_back(starts.back() + ((entry.word >> (15 - k)) & 1 ? 30 : 29));
        }
    }
    return starts;
}

// --- input ----------------------------------------------------------------

std::vector<std::string> DataLines(const std::string& path) {
    std::ifstream in(path);
    if (!in) Fail("cannot read " + path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    }
    return lines;
}

std::vector<YearEntry> ReadGivenMonthTable(const std::string& path) {
    std::vector<YearEntry> entries;
    for (const std::string& line : DataLines(path)) {
        std::istringstream fields(line);
        int year = 0;
        std::string word, leap;
        fields >> year >> word >> leap;
        if (!fields || year != kFirstYear + static_cast<int>(entries.size())) {
            Fail("bad line in " + path + ": " + line);
        }
        entries.push_back({static_cast<unsigned>(std::stoul(word, nullptr, 16)),
                           static_cast<unsigned>(std::stoul(leap, nullptr, 16))});
    }
    if (entries.size() != static_cast<std::size_t>(kYears)) Fail("incomplete " + path);
    return entries;
}

std::map<int, std::array<unsigned, 12>> ReadGivenTermRows(const std::string& path) {
    std::map<int, std::array<unsigned, 12>> rows;
    for (const std::string& line : DataLines(path)) {
        std::istringstream fields(line);
        int year = 0;
        fields >> year;
        std::array<unsigned, 12> bytes{};
        for (unsigned& b : bytes) {
            std::string text;
            fields >> text;
            b = static_cast<unsigned>(std::stoul(text, nullptr, 16));
        }
        if (!fields) Fail("bad line in " + path + ": " + line);
        rows[year] = bytes;
    }
    return rows;
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) Fail("cannot write " + path);
}

int Run(const std::string& sourceDir, const std::string& outputDir) {
    const std::vector<YearEntry> given = ReadGivenMonthTable(sourceDir + "/given_month_table.txt");
    const auto givenRows = ReadGivenTermRows(sourceDir + "/given_term_rows.txt");
    std::ostringstream report;
    report << "Solar terms and lunar months in China Standard Time (UTC+8), " << kFirstYear
           << " to " << kLastYear << ".\n"
           << "Written by tools/solarterms/generate; libnova " << ln_get_version() << ".\n\n";

    // Terms of 1900..2051: the calendar needs the solstices and principal
    // terms around the table's years.
    std::vector<Term> terms;
    std::map<int, long> winterSolstice;
    std::set<long> principalTermDays;
    for (int year = kFirstYear - 1; year <= kLastYear + 1; ++year) {
        for (int number = 1; number <= 24; ++number) {
            const Term term = ComputeTerm(year, number);
            if (number % 2 == 0) principalTermDays.insert(term.instant.day);
            if (number == 24) winterSolstice[year] = term.instant.day;
            if (year >= kFirstYear && year <= kLastYear) terms.push_back(term);
        }
    }

    // The solar-term table and its listing.
    std::vector<unsigned> termBytes(static_cast<std::size_t>(kYears) * 12);
    std::ostringstream termList;
    termList << "# Solar terms in China Standard Time (UTC+8), written by "
                "tools/solarterms/generate.\n"
                "# date time term-number name; '*' marks an instant within "
             << kTermMarginSeconds << " s of midnight.\n";
    report << "Solar terms within " << kTermMarginSeconds << " s of midnight:\n";
    int nearTerms = 0;
    for (const Term& term : terms) {
        const Civil c = CivilFromDays(term.instant.day);
        const std::size_t index =
            static_cast<std::size_t>((term.year - kFirstYear) * 12 + term.month - 1);
        if (term.number % 2) {
            if (c.day < 3 || c.day > 9) Fail("first term outside days 3..9");
            termBytes[index] |= static_cast<unsigned>(15 - c.day) << 4;
        } else {
            if (c.day < 18 || c.day > 24) Fail("second term outside days 18..24");
            termBytes[index] |= static_cast<unsigned>(c.day - 15);
        }
        const bool near = term.instant.SecondsFromMidnight() < kTermMarginSeconds;
        termList << FormatInstant(term.instant) << ' ' << term.number << ' '
                 << kTermNames[term.number] << (near ? " *" : "") << '\n';
        if (near) {
            ++nearTerms;
            report << "  " << kTermNames[term.number] << "  " << FormatInstant(term.instant)
                   << "  (" << Seconds(term.instant.SecondsFromMidnight()) << " s "
                   << (term.instant.seconds < kSecondsPerDay / 2 ? "after" : "before")
                   << " midnight)\n";
        }
    }
    if (nearTerms == 0) report << "  none\n";

    report << "\nRows of the solar-term table compared with the given rows:\n";
    bool givenRowsMatch = true;
    for (const auto& [year, bytes] : givenRows) {
        for (int m = 0; m < 12; ++m) {
            const unsigned computed =
                termBytes[static_cast<std::size_t>((year - kFirstYear) * 12 + m)];
            if (computed == bytes[m]) continue;
            report << "  " << year << "-" << (m + 1 < 10 ? "0" : "") << m + 1 << ": given "
                   << Hex(bytes[m], 2) << ", astronomy " << Hex(computed, 2) << ":";
            for (const Term& term : terms) {
                if (term.year == year && term.month == m + 1) {
                    report << "  " << kTermNames[term.number] << " " << FormatInstant(term.instant);
                }
            }
            report << '\n';
            if (year != 2050) givenRowsMatch = false;
        }
        report << "  " << year << " checked\n";
    }

    // New moons from before the 1900 winter solstice to after the 2051 one.
    const std::vector<LocalInstant> moons =
        ComputeNewMoons(DaysFromCivil(kFirstYear - 1, 11, 1), DaysFromCivil(kLastYear + 2, 2, 28));
    std::vector<long> astronomicalStarts;
    std::ostringstream moonList;
    moonList << "# New moons in China Standard Time (UTC+8), written by "
                "tools/solarterms/generate.\n"
                "# date time; '*' marks an instant within "
             << kNewMoonMarginSeconds << " s of midnight (too close to call).\n";
    for (const LocalInstant& moon : moons) {
        astronomicalStarts.push_back(moon.day);
        moonList << FormatInstant(moon)
                 << (moon.SecondsFromMidnight() < kNewMoonMarginSeconds ? " *" : "") << '\n';
    }

    // The calendar by astronomy alone.
    std::size_t firstIndex = 0;
    const std::vector<Month> astronomicalMonths =
        NumberMonths(astronomicalStarts, winterSolstice, principalTermDays, kFirstYear - 1,
                     kLastYear + 1, firstIndex);
    long newYear = 0;
    const std::vector<YearEntry> astronomical = EncodeYears(astronomicalMonths, newYear);
    if (newYear != DaysFromCivil(1901, 2, 19)) Fail("lunar 1901 does not start on 1901-02-19");
    const Month& month11 = astronomicalMonths[0];
    const Month& month12 = astronomicalMonths[1];
    if (month11.start != DaysFromCivil(1900, 12, 22) ||
        month12.start != DaysFromCivil(1901, 1, 20)) {
        Fail("months 11 and 12 of lunar 1900 do not start on 1900-12-22 and 1901-01-20");
    }

    // Where the given table starts a month on another day than its new moon,
    // astronomy wins unless the new moon lies too close to midnight to call.
    const std::vector<long> givenStarts = StartsOf(given, newYear);
    std::size_t moonIndex = 0;
    while (astronomicalStarts[moonIndex] != newYear) ++moonIndex;
    std::vector<long> adoptedStarts = astronomicalStarts;
    std::vector<std::string> keptNotes;
    std::map<std::size_t, std::string> decidingMoon;  // month index -> note
    for (std::size_t k = 0; k < givenStarts.size(); ++k) {
        const std::size_t i = moonIndex + k;
        if (i >= moons.size()) Fail("too few new moons");
        if (givenStarts[k] == astronomicalStarts[i]) continue;
        const LocalInstant& moon = moons[i];
        if (moon.SecondsFromMidnight() < kNewMoonMarginSeconds &&
            std::labs(givenStarts[k] - astronomicalStarts[i]) == 1) {
            adoptedStarts[i] = givenStarts[k];
            keptNotes.push_back("new moon " + FormatInstant(moon) + " (" +
                                Seconds(moon.SecondsFromMidnight()) +
                                " s from midnight): the given table starts the month on " +
                                FormatDay(givenStarts[k]) + "; kept");
        } else {
            decidingMoon[i] = "new moon " + FormatInstant(moon) +
                              ", the given table starts the month on " + FormatDay(givenStarts[k]);
        }
    }
    const std::vector<Month> adoptedMonths =
        NumberMonths(adoptedStarts, winterSolstice, principalTermDays, kFirstYear - 1,
                     kLastYear + 1, firstIndex);
    long adoptedNewYear = 0;
    const std::vector<YearEntry> adopted = EncodeYears(adoptedMonths, adoptedNewYear);

    report << "\nNew moons within " << kNewMoonMarginSeconds << " s of midnight:\n";
    int nearMoons = 0;
    for (const LocalInstant& moon : moons) {
        if (moon.SecondsFromMidnight() >= kNewMoonMarginSeconds) continue;
        ++nearMoons;
        report << "  " << FormatInstant(moon) << "  (" << Seconds(moon.SecondsFromMidnight())
               << " s from midnight)\n";
    }
    if (nearMoons == 0) report << "  none\n";
    for (const std::string& note : keptNotes) report << "  " << note << '\n';

    // Corrections: entries where the adopted calendar differs from the given
    // table, each with the new moons that start its months on other days.
    std::ostringstream corrections;
    int corrected = 0;
    std::size_t firstMonthOfYear = moonIndex;
    for (int y = 0; y < kYears; ++y) {
        const int count = adopted[y].leap ? 13 : 12;
        const std::size_t next = firstMonthOfYear + static_cast<std::size_t>(count);
        if (!(adopted[y] == given[y])) {
            ++corrected;
            corrections << "  " << kFirstYear + y << ": " << Hex(given[y].word, 4) << "/"
                        << Hex(given[y].leap, 1) << " -> " << Hex(adopted[y].word, 4) << "/"
                        << Hex(adopted[y].leap, 1) << ";";
            // The month starts that decide it: new moons of this year and the
            // first of the next whose day the given table misses.
            for (std::size_t i = firstMonthOfYear; i <= next; ++i) {
                const auto it = decidingMoon.find(i);
                if (it != decidingMoon.end()) corrections << " " << it->second << ";";
            }
            if (adopted[y].leap != given[y].leap) {
                corrections << " leap month by the principal terms: " << Hex(adopted[y].leap, 1)
                            << ";";
            }
            corrections << '\n';
        }
        firstMonthOfYear = next;
    }
    report << "\nMonth-length and leap-month table entries corrected (year: given -> "
              "corrected):\n"
           << (corrected ? corrections.str() : "  none\n");

    // The tables.
    std::ostringstream header;
    header << "#pragma once\n"
              "// The lunar library's data tables, written by tools/solarterms/generate from\n"
              "// libnova's astronomy and tools/solarterms/given_month_table.txt. Do not edit:\n"
              "// run tools/solarterms/generate. See tools/solarterms/generated/report.txt.\n"
              "#include <cstdint>\n\n"
              "namespace lunar::tables {\n\n"
              "// Lunar years 1901..2050: one bit per month from bit 15 down in calendar order\n"
              "// (the leap month right after the month it follows), set for 30 days.\n";
    if (corrected) {
        header << "// Corrected against the new moons in UTC+8 (year: old -> new; the new moons\n"
                  "// that decide it):\n";
        std::istringstream lines(corrections.str());
        for (std::string line; std::getline(lines, line);) {
            // Wrap the long notes at 100 columns.
            std::string text = line.substr(2);
            std::string prefix = "//   ";
            while (text.size() + prefix.size() > 100) {
                std::size_t cut = text.rfind(' ', 100 - prefix.size());
                if (cut == std::string::npos || cut == 0) break;
                header << prefix << text.substr(0, cut) << '\n';
                text = text.substr(cut + 1);
                prefix = "//     ";
            }
            header << prefix << text << '\n';
        }
    }
    if (!keptNotes.empty()) {
        header << "// Kept as given, too close to call:\n";
        for (const std::string& note : keptNotes) header << "//   " << note << '\n';
    }
    header << "inline constexpr std::uint16_t kMonthLengthWords[" << kYears << "] = {\n";
    for (int y = 0; y < kYears; y += 10) {
        header << "   ";
        for (int k = y; k < y + 10; ++k) header << " 0x" << Hex(adopted[k].word, 4) << ",";
        header << "  // " << kFirstYear + y << "\n";
    }
    header << "};\n\n"
              "// Lunar years 1901..2050, two a byte, the earlier year in the high nibble: 0, or\n"
              "// the month a leap month follows.\n"
              "inline constexpr std::uint8_t kLeapMonthNibbles["
           << kYears / 2 << "] = {\n";
    for (int y = 0; y < kYears; y += 20) {
        header << "   ";
        for (int k = y; k < y + 20 && k < kYears; k += 2) {
            header << " 0x" << Hex(adopted[k].leap << 4 | adopted[k + 1].leap, 2) << ",";
        }
        header << "  // " << kFirstYear + y << "\n";
    }
    header << "};\n\n"
              "// Gregorian 1901-01..2050-12, a byte a month: high nibble h, the first term on\n"
              "// day 15 - h; low nibble l, the second term on day 15 + l (UTC+8).\n"
              "inline constexpr std::uint8_t kSolarTermBytes["
           << termBytes.size() << "] = {\n";
    for (int y = 0; y < kYears; ++y) {
        header << "   ";
        for (int m = 0; m < 12; ++m) {
            header << " 0x" << Hex(termBytes[static_cast<std::size_t>(y * 12 + m)], 2) << ",";
        }
        header << "  // " << kFirstYear + y << "\n";
    }
    header << "};\n\n}  // namespace lunar::tables\n";

    WriteFile(outputDir + "/solar_terms.txt", termList.str());
    WriteFile(outputDir + "/new_moons.txt", moonList.str());
    WriteFile(outputDir + "/LunarTables.h", header.str());
    WriteFile(outputDir + "/report.txt", report.str());
    std::fputs(report.str().c_str(), stdout);
    if (!givenRowsMatch) {
        std::fputs("error: a given row of 1901, 2000 or 2023 differs from astronomy\n", stderr);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: solarterms <source folder> <output folder>\n", stderr);
        return 2;
    }
    try {
        return Run(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
}
