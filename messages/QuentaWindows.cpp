/*
 * Registers a panel title once; an empty or already listed title is refused and the count stays
 * unchanged.
 */
#include "messages/QuentaWindows.h"

#include <algorithm>

namespace messages {

bool ClientRegistry::Register(std::string_view title) {
    if (title.empty() || std::find(m_titles.begin(), m_titles.end(), title) != m_titles.end())
        return false;
    m_titles.emplace_back(title);
    ++m_count;
    return true;
}

}  // namespace messages
