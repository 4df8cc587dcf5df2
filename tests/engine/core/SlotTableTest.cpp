// The generational table behind object refs, GPU handles and voice ids.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "engine/core/SlotTable.h"
#include "engine/render/MeshHandle.h"

namespace yc {
namespace {

TEST(SlotTable, AStaleHandleFindsNothingEvenWhenItsSlotIsReused) {
    SlotTable<int, MeshHandle> table;
    const MeshHandle first = table.Insert(1);
    ASSERT_TRUE(first);
    ASSERT_NE(table.Get(first), nullptr);
    EXPECT_EQ(*table.Get(first), 1);
    EXPECT_EQ(table.Remove(first), 1);
    const MeshHandle second = table.Insert(2);  // takes the freed slot
    EXPECT_EQ(second.index, first.index);
    EXPECT_EQ(table.Get(first), nullptr);
    EXPECT_EQ(table.Remove(first), std::nullopt);  // releasing twice is harmless
    EXPECT_EQ(*table.Get(second), 2);
    EXPECT_EQ(table.Get(MeshHandle{}), nullptr);
    EXPECT_EQ(table.Get(MeshHandle{99, 1}), nullptr);
}
// Handles packed into few bits wrap their generation, but never to 0, and never collide with a live handle.
TEST(SlotTable, PackedGenerationsWrapPastZeroAndClearStalesEveryHandle) {
    SlotTable<int, MeshHandle, 4, 3> table;
    std::set<std::uint32_t> seen;
    for (int i = 0; i < 7; ++i) {
        const MeshHandle h = table.Insert(i);
        EXPECT_EQ(h.index, 1u);
        EXPECT_NE(h.generation, 0u);
        seen.insert(h.generation);
        table.Remove(h);
    }
    EXPECT_EQ(seen, (std::set<std::uint32_t>{1, 2, 3}));

    const MeshHandle a = table.Insert(10), b = table.Insert(20);
    EXPECT_EQ(table.Size(), 2u);
    table.Clear();
    EXPECT_EQ(table.Size(), 0u);
    EXPECT_EQ(table.Get(a), nullptr);
    EXPECT_EQ(table.Get(b), nullptr);
    EXPECT_EQ(table.At(a.index), nullptr);
    const MeshHandle c = table.Insert(30);
    EXPECT_TRUE(c.index == a.index || c.index == b.index);  // freed slots are taken again
    EXPECT_EQ(*table.At(c.index), 30);
}

}  // namespace
}  // namespace yc
