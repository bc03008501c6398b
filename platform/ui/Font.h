#pragma once
// Fonts as the forms describe them (face name, size in points, style,
// colour), and the cache a window draws them from: one GDI font per distinct
// description for the window's lifetime.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/win/Gdi.h"

namespace platform::ui {

enum FontStyle : unsigned {
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
    fsStrikeOut = 8,
};

inline constexpr int kDefaultCharset = DEFAULT_CHARSET;
inline constexpr int kBig5Charset = CHINESEBIG5_CHARSET;

struct Font {
    std::string name = "新細明體";
    int size = 9;  // points
    unsigned style = 0;
    TColor color = clWindowText;
    int charset = kDefaultCharset;

    Font WithSize(int points) const {
        Font copy = *this;
        copy.size = points;
        return copy;
    }
    Font WithStyle(unsigned styles) const {
        Font copy = *this;
        copy.style = styles;
        return copy;
    }
    Font WithColor(TColor c) const {
        Font copy = *this;
        copy.color = c;
        return copy;
    }
    friend bool operator==(const Font&, const Font&) = default;
};

// The forms are laid out in pixels for 96 dots per inch; sizes in points are
// turned into pixel heights at that resolution so text keeps to the layout.
inline constexpr int kLayoutDpi = 96;

// Character height in pixels for a size in points (LOGFONT lfHeight < 0).
int FontPixelHeight(int points);

class FontCache {
public:
    // The GDI font for `font` (its colour does not matter); owned by the cache.
    HFONT Get(const Font& font);
    size_t Size() const noexcept { return m_entries.size(); }

private:
    struct Entry {
        Font key;
        win::UniqueFont handle;
    };
    std::vector<Entry> m_entries;
};

}  // namespace platform::ui
