/*
 * Measures and cuts the note's text in Big5 bytes, then converts the cut head back to UTF-8 for
 * the bubble.
 */
#include "planner/notes/StickyHint.h"

#include "platform/text/Big5.h"

namespace planner::notes {

std::string StickyHintText(std::string_view text) {
    if (text.empty()) return "　　";
    namespace text_ = platform::text;
    const std::string big5 = text_::ToBig5(text).Bytes;
    const std::string head = text_::FromBig5(text_::CutBig5(big5, kStickyHintBytes));
    const bool shortOrBroken =
        big5.size() < 4 || std::string_view(big5).substr(0, 3).find('\r') != std::string_view::npos;
    if (shortOrBroken) return "　" + head;
    if (big5.size() <= kStickyHintBytes) return head;
    return head + " ...";
}

}  // namespace planner::notes
