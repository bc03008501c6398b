/*
 * Tests for OpenNoteTable. Slots are handed out round-robin from a counter that moves past freed
 * slots and wraps. Key lookup treats leading zeros in the numeric parts of a note key as absent.
 * Occupy refuses a taken slot, an over-long key and an out-of-range index.
 */
#include <gtest/gtest.h>

#include <memory>

#include "planner/notes/OpenNoteTable.h"

namespace planner {
namespace {

// Gives each index its own non-null pointer value. The tests only store and compare these values
// and never dereference them.
TTForm_Note* FakeWindow(size_t n) {
    return reinterpret_cast<TTForm_Note*>(0x1000 + n * 16);
}

TEST(OpenNoteTable, SlotsAreTakenRoundRobinAndFreedSlotsWaitTheirTurn) {
    auto table = std::make_unique<OpenNoteTable>();
    EXPECT_EQ(table->ChooseFreeSlot(), 0u);
    ASSERT_TRUE(table->Occupy(0, FakeWindow(0), "2009_7_23_1"));
    EXPECT_EQ(table->ChooseFreeSlot(), 1u);
    ASSERT_TRUE(table->Occupy(1, FakeWindow(1), "2009_7_23_2"));
    table->Release(0);
    // Slot 0 is free again, but the counter has moved on.
    EXPECT_EQ(table->ChooseFreeSlot(), 2u);
    // After slot 0 is released, both kinds of lookup still find the note in slot 1.
    EXPECT_EQ(table->FindByKey("2009_7_23_2"), 1u);
    EXPECT_EQ(table->FindByWindow(FakeWindow(1)), 1u);
    // The released key finds nothing, so Release also clears the key stored in the slot.
    EXPECT_EQ(table->FindByKey("2009_7_23_1"), std::nullopt);
}

TEST(OpenNoteTable, AKeyWithLeadingZerosFindsTheWindowOfItsNote) {
    auto table = std::make_unique<OpenNoteTable>();
    ASSERT_TRUE(table->Occupy(3, FakeWindow(3), "2009_7_23_3"));
    ASSERT_TRUE(table->Occupy(4, FakeWindow(4), "2009_7_3_23"));
    ASSERT_TRUE(table->Occupy(5, FakeWindow(5), "x"));  // a key that names no note
    struct Case {
        const char* key;
        std::optional<size_t> slot;
    };
    const Case cases[] = {
        {"2009_7_23_3", 3u},
        {"2009_07_23_3", 3u},
        {"2009_7_023_003", 3u},
        {"2009_07_03_23", 4u},
        {"2009_7_23_4", {}},
        {"2009_7_2_33", {}},
        {"x", 5u},
        {"0x", {}},
    };
    // Streaming the key labels the failing case in the output.
    for (const Case& c : cases) EXPECT_EQ(table->FindByKey(c.key), c.slot) << c.key;
}

TEST(OpenNoteTable, OccupiedSlotsAreSkippedAlsoAfterTheCounterWraps) {
    auto table = std::make_unique<OpenNoteTable>();
    ASSERT_TRUE(table->Occupy(0, FakeWindow(0), "a"));
    ASSERT_TRUE(table->Occupy(1, FakeWindow(1), "b"));
    // Run the counter to its wrap: 65534 is slot 2046, then 0.
    while (table->Counter() != OpenNoteTable::kCounterWrap) table->ChooseFreeSlot();
    // The call that reaches the wrap value hands out one last slot, and then the counter starts
    // again from 0.
    EXPECT_EQ(table->ChooseFreeSlot(), 2046u);
    EXPECT_EQ(table->Counter(), 0u);
    // After the wrap, slots 0 and 1 are skipped because they are occupied, so slot 2 comes next.
    EXPECT_EQ(table->ChooseFreeSlot(), 2u);  // 0 and 1 are taken
}

TEST(OpenNoteTable, AFullTableHasNoSlotAndARefusedOccupyChangesNothing) {
    auto table = std::make_unique<OpenNoteTable>();
    // Fills every slot through ChooseFreeSlot, so each choice must land on a slot that is still
    // free.
    for (size_t i = 0; i < OpenNoteTable::kSlotCount; ++i) {
        const auto slot = table->ChooseFreeSlot();
        ASSERT_TRUE(slot);
        ASSERT_TRUE(table->Occupy(*slot, FakeWindow(i), std::to_string(i)));
    }
    EXPECT_EQ(table->ChooseFreeSlot(), std::nullopt);
    // Slot 5 is taken, so Occupy fails; the next check shows the earlier key is still there.
    EXPECT_FALSE(table->Occupy(5, FakeWindow(9999), "x"));
    EXPECT_EQ((*table)[5].NoteKey, "5");

    table->Release(2047);
    EXPECT_EQ(table->ChooseFreeSlot(), 2047u);
    EXPECT_FALSE(table->Occupy(2047, FakeWindow(1), std::string(27, 'k')));  // key too long
    // Twenty-six characters are accepted, so the key limit is exactly 26.
    EXPECT_TRUE(table->Occupy(2047, FakeWindow(1), std::string(26, 'k')));
    // An index equal to kSlotCount is one past the last slot and is refused.
    EXPECT_FALSE(table->Occupy(OpenNoteTable::kSlotCount, FakeWindow(1), "x"));

    table->ReleaseAll();
    EXPECT_EQ(table->OccupiedCount(), 0u);
}

}  // namespace
}  // namespace planner
