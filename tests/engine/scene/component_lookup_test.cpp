#include "test_scene.h"

#include <vector>

namespace {

using Engine::Component;
using Engine::Node;

// Lookups answer as dynamic_cast does, for every shape of type a lookup asks for: the exact type, a base
// of several types, an interface that is not a component, and a type whose component part is not its
// first base (the cast then moves the pointer back).
struct Tappable {
    virtual ~Tappable() = default;
    virtual int Taps() const = 0;
};
struct Body : Component {};
struct Wheel : Body {};
struct Button : Component, Tappable {
    int Taps() const override { return 1; }
};
struct Padding {
    virtual ~Padding() = default;
    double room[3] = {};
};
struct Badge : Padding, Tappable, Component {
    int Taps() const override { return 2; }
};

class ComponentLookup : public TestSupport::SceneTest {};

TEST_F(ComponentLookup, AnswersAsDynamicCastForExactBaseInterfaceAndOffsetTypes) {
    Node* node = GetScene().CreateNode("Panel");
    auto* body = node->AddComponent<Body>();
    auto* wheel = node->AddComponent<Wheel>();
    auto* button = node->AddComponent<Button>();
    auto* badge = node->AddComponent<Badge>();
    Node* empty = GetScene().CreateNode("Empty");
    empty->AddComponent<Wheel>();

    // Twice: the second lookup of each is answered from the table the first filled.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(node->GetComponent<Body>(), body);
        EXPECT_EQ(node->GetComponent<Wheel>(), wheel);
        EXPECT_EQ(node->GetComponents<Body>(), (std::vector<Body*>{body, wheel}));
        EXPECT_EQ(node->GetComponent<Tappable>(), dynamic_cast<Tappable*>(static_cast<Component*>(button)));
        EXPECT_EQ(node->GetComponents<Tappable>().size(), 2u);
        Badge* found = node->GetComponent<Badge>();
        ASSERT_EQ(found, badge);
        EXPECT_EQ(found->Taps(), 2);
        EXPECT_EQ(node->GetComponents<Tappable>()[1]->Taps(), 2);
        EXPECT_EQ(empty->GetComponent<Button>(), nullptr);
        EXPECT_EQ(empty->GetComponent<Tappable>(), nullptr);
        EXPECT_EQ(Engine::ComponentCast<Button>(static_cast<Component*>(badge)), nullptr);
        EXPECT_EQ(Engine::ComponentCast<const Badge>(static_cast<Component*>(badge)), badge);
        EXPECT_EQ(Engine::ComponentCast<Badge>(static_cast<Component*>(nullptr)), nullptr);
    }

    // A component not attached to a node has no type id yet and is still answered.
    Badge loose;
    EXPECT_EQ(Engine::ComponentCast<Tappable>(static_cast<Component*>(&loose)),
              static_cast<Tappable*>(&loose));
}

TEST_F(ComponentLookup, PassesOverComponentsBeingDestroyed) {
    Node* node = GetScene().CreateNode("Panel");
    auto* first = node->AddComponent<Wheel>();
    auto* second = node->AddComponent<Wheel>();
    EXPECT_EQ(node->GetComponent<Body>(), first);
    GetScene().Destroy(first);
    EXPECT_EQ(node->GetComponent<Body>(), second);
    EXPECT_EQ(node->GetComponents<Wheel>(), (std::vector<Wheel*>{second}));
}

} // namespace
