/*
 * Checks a reference that follows an object through its slot and reads as null once that object is
 * destroyed, even if a new object takes the slot.
 */
#include "engine/core/ref.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Thing : Engine::Object {
    using Object::Object;
};
struct Other : Engine::Object {};

TEST(Ref, IsNullOnceItsObjectIsDestroyedAndNeverReachesTheSlotsNextOccupant) {
    auto first = std::make_unique<Thing>("first");
    Engine::Ref<Thing> ref(first.get());
    ASSERT_EQ(ref.Get(), first.get());
    const auto slot = first->Slot();
    first.reset();
    EXPECT_FALSE(ref);
    // Still set though its target is gone, which differs from a reference that was never given
    // one.
    EXPECT_TRUE(ref.IsSet());

    auto second = std::make_unique<Thing>("second");
    ASSERT_EQ(second->Slot().index, slot.index) << "the freed slot is reused";
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_NE(first.get(), second.get());
}

TEST(Ref, ChecksDowncastsAndComparesByTarget) {
    Thing thing("t");
    Engine::Ref<Engine::Object> base(&thing);
    EXPECT_EQ(base.As<Thing>().Get(), &thing);
    // A failed downcast gives an empty reference.
    EXPECT_FALSE(base.As<Other>());
    EXPECT_EQ(Engine::Ref<Engine::Object>(Engine::Ref<Thing>(&thing)), base);
    EXPECT_FALSE(Engine::Ref<Thing>());
    EXPECT_FALSE(Engine::Ref<Thing>().IsSet());
}

} // namespace
