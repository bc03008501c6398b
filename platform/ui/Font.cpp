/*
 * Turns a font description into a GDI font and keeps every font it creates, so each distinct
 * description is created only once. The cache key has its colour cleared, because a GDI font
 * carries no colour. Lookup is a linear scan that compares whole descriptions. A failed creation
 * falls back to the stock GUI font and is not cached, so the next call tries again.
 */
#include "platform/ui/Font.h"

#include <algorithm>

#include "platform/win/WideText.h"

namespace platform::ui {

int FontPixelHeight(int points) {
    // A negative height asks GDI to match the character height rather than the cell height. For
    // example, 9 points gives MulDiv(9, 96, 72) = 12, so the height is -12.
    return -MulDiv(points, kLayoutDpi, 72);
}

HFONT FontCache::Get(const Font& font) {
    Font key = font;
    // Descriptions that differ only in colour share one entry.
    key.color = clBlack;
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&](const Entry& entry) { return entry.key == key; });
    if (found != m_entries.end()) return found->handle.Get();

    LOGFONTW description{};
    description.lfHeight = FontPixelHeight(font.size);
    description.lfWeight = (font.style & fsBold) ? FW_BOLD : FW_NORMAL;
    description.lfItalic = (font.style & fsItalic) ? TRUE : FALSE;
    description.lfUnderline = (font.style & fsUnderline) ? TRUE : FALSE;
    description.lfStrikeOut = (font.style & fsStrikeOut) ? TRUE : FALSE;
    description.lfCharSet = static_cast<BYTE>(font.charset);
    description.lfOutPrecision = OUT_DEFAULT_PRECIS;
    description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    description.lfQuality = DEFAULT_QUALITY;
    description.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    const std::wstring face = win::Widen(font.name);
    // The description is zero-filled, so the face name stays terminated; a longer name is cut to
    // fit.
    face.copy(description.lfFaceName, LF_FACESIZE - 1);

    win::UniqueFont handle(CreateFontIndirectW(&description));
    HFONT result = handle.Get();
    // The stock font is not owned and not stored, so a later call retries the creation.
    if (!result) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    // The handle was read into `result` before the handle is moved into the entry.
    m_entries.push_back({std::move(key), std::move(handle)});
    return result;
}

}  // namespace platform::ui
