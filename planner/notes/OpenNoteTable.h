#pragma once
// The table of open note windows (NoteWindows holds it): 2048 slots, each
// holding a note window (not owned: a note window frees itself and then its
// slot) and the key of its note. New windows take slots round robin, so a
// slot just freed is not reused at once.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace planner {

class TTForm_Note;

struct OpenNoteSlot {
    TTForm_Note* Window = nullptr;  // not owned
    bool Free = true;
    std::string NoteKey;  // at most kMaxNoteKeyLength characters
};

class OpenNoteTable {
public:
    static constexpr size_t kSlotCount = 2048;
    static constexpr size_t kMaxNoteKeyLength = 26;
    // The running counter goes back to 0 from this value.
    static constexpr unsigned kCounterWrap = 65534;

    // The next free slot in round-robin order, advancing the counter past
    // every slot it looks at; nothing when all slots are taken.
    std::optional<size_t> ChooseFreeSlot();

    // Gives `slot` to a window. False for a slot that is out of range or
    // taken, or a key longer than kMaxNoteKeyLength.
    bool Occupy(size_t slot, TTForm_Note* window, std::string_view noteKey);
    void Release(size_t slot);
    void ReleaseAll();

    // The occupied slot of the note with this key, if its window is open.
    // Keys are compared as the notes they name, so "2009_07_23_03" finds the
    // window of 2009_7_23_3; a text that names no note matches only itself.
    std::optional<size_t> FindByKey(std::string_view noteKey) const;
    std::optional<size_t> FindByWindow(const TTForm_Note* window) const;

    const OpenNoteSlot& operator[](size_t slot) const { return m_slots.at(slot); }
    size_t OccupiedCount() const;
    unsigned Counter() const { return m_counter; }

    // Calls visit(slot, entry) for every occupied slot, in slot order. The
    // visitor may release the slot it is given.
    template <typename Visit>
    void ForEachOccupied(Visit visit) {
        for (size_t i = 0; i < kSlotCount; ++i)
            if (!m_slots[i].Free) visit(i, m_slots[i]);
    }

private:
    std::array<OpenNoteSlot, kSlotCount> m_slots{};
    unsigned m_counter = 0;
};

}  // namespace planner
