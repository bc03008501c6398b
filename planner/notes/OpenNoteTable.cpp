/*
 * Keeps the fixed array of open-note slots and hands out free ones in round-robin order from a
 * wrapping counter. Occupy and Release change single slots, and every lookup scans all slots in
 * order.
 */
#include "planner/notes/OpenNoteTable.h"

#include "planner/notestore/NoteKey.h"

namespace planner {

std::optional<size_t> OpenNoteTable::ChooseFreeSlot() {
    // The full-table check is what lets the loop below end: with no free slot it would never
    // return.
    if (OccupiedCount() == kSlotCount) return std::nullopt;
    // With a free slot, the counter reaches it within two rounds of the
    // table, even across the counter's wrap (after 65534 it starts at 0
    // again, skipping slot 2047 for one round).
    for (;;) {
        const size_t candidate = m_counter % kSlotCount;
        m_counter = m_counter >= kCounterWrap ? 0 : m_counter + 1;
        if (m_slots[candidate].Free) return candidate;
    }
}

bool OpenNoteTable::Occupy(size_t slot, TTForm_Note* window, std::string_view noteKey) {
    // A taken slot is refused rather than overwritten, so each slot holds at most one window.
    if (slot >= kSlotCount || !m_slots[slot].Free || noteKey.size() > kMaxNoteKeyLength)
        return false;
    m_slots[slot].Window = window;
    m_slots[slot].Free = false;
    m_slots[slot].NoteKey = noteKey;
    return true;
}

void OpenNoteTable::Release(size_t slot) {
    if (slot >= kSlotCount) return;
    // Resetting to a default slot clears the window pointer and the key and marks the slot free.
    m_slots[slot] = OpenNoteSlot{};
}

void OpenNoteTable::ReleaseAll() {
    m_slots.fill(OpenNoteSlot{});
}

std::optional<size_t> OpenNoteTable::FindByKey(std::string_view noteKey) const {
    // When the wanted key parses, each stored key is parsed and compared as a note key, so
    // differently padded texts of one note match; otherwise plain text equality decides.
    const auto wanted = notestore::ParseNoteKey(noteKey);
    for (size_t i = 0; i < kSlotCount; ++i) {
        if (m_slots[i].Free) continue;
        if (wanted ? notestore::ParseNoteKey(m_slots[i].NoteKey) == wanted
                   : m_slots[i].NoteKey == noteKey)
            return i;
    }
    return std::nullopt;
}

std::optional<size_t> OpenNoteTable::FindByWindow(const TTForm_Note* window) const {
    for (size_t i = 0; i < kSlotCount; ++i)
        if (!m_slots[i].Free && m_slots[i].Window == window) return i;
    return std::nullopt;
}

size_t OpenNoteTable::OccupiedCount() const {
    size_t count = 0;
    for (const OpenNoteSlot& slot : m_slots) count += slot.Free ? 0 : 1;
    return count;
}

}  // namespace planner
