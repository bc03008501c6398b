/*
 * Converts between the "\n" line breaks of the Memo interface and the "\r\n" the edit box holds:
 * the writers turn breaks into "\r\n", and Text drops each "\r" that precedes a "\n".
 */
#include "platform/ui/Memo.h"

namespace platform::ui {

namespace {

// "\n" (or "\r\n") to "\r\n".
std::string WithBoxBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A "\r" before "\n" is skipped and the "\n" then emits both, so "a\r\nb" and "a\nb" both
        // become "a\r\nb"; a lone "\r" stays as it is.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\n') out += '\r';
        out += text[i];
    }
    return out;
}

}  // namespace

Memo::Memo(Host& host, Control* parent, std::string name)
    : Edit(host, parent, std::move(name),
           ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL) {}

std::string Memo::Text() const {
    std::string text = Edit::Text();
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

void Memo::SetText(std::string_view text) {
    Edit::SetText(WithBoxBreaks(text));
}

void Memo::Type(std::string_view text) {
    Edit::Type(WithBoxBreaks(text));
}

}  // namespace platform::ui
