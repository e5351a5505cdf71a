#include "test_scene.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using Engine::Node;

struct HeardNames : Engine::PlacementListener {
    void PlacementChanged(Node& node) override { heard.push_back(node.Name()); }
    std::vector<std::string> heard;
};

class PlacementListening : public TestSupport::SceneTest {};

// A listener hears a node go stale once, through a move of the node or of an ancestor, and again only
// after the placement was read; SetParent counts as a move.
TEST_F(PlacementListening, ANodeTellsItsListenerOncePerStalePlacement) {
    Node* parent = GetScene().CreateNode("parent");
    Node* child = GetScene().CreateNode("child", parent);
    Node* other = GetScene().CreateNode("other");
    HeardNames listener;
    child->AddPlacementListener(&listener);
    other->AddPlacementListener(&listener);
    child->PlacementVersion(); // new nodes start stale: read them first
    other->PlacementVersion();

    parent->SetLocalPosition({1, 0, 0});
    parent->SetLocalRotation(Engine::Quat::Euler(0, 90, 0));
    child->SetLocalScale({2, 2, 2});
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"child"}));

    EXPECT_EQ(child->Position().x, 1.0f);
    parent->SetLocalPosition({2, 0, 0});
    other->SetLocalPosition({0, 1, 0});
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"child", "child", "other"}));

    child->PlacementVersion();
    child->SetParent(other);
    EXPECT_EQ(listener.heard.back(), "child");
    EXPECT_EQ(listener.heard.size(), 4u);

    child->RemovePlacementListener(&listener);
    other->RemovePlacementListener(&listener);
    child->PlacementVersion();
    other->PlacementVersion();
    other->SetLocalPosition({0, 2, 0});
    EXPECT_EQ(listener.heard.size(), 4u);
}

// Two services watching one node (a tree's collider and its obstacle) are both told, in the order they
// began to watch; one that stops is no longer told, and the other still is.
TEST_F(PlacementListening, EveryListenerOfANodeIsToldAndEachStopsOnItsOwn) {
    Node* tree = GetScene().CreateNode("tree");
    std::vector<std::string> heard;
    struct Named : Engine::PlacementListener {
        Named(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
        void PlacementChanged(Node&) override { log.push_back(name); }
        std::vector<std::string>& log;
        std::string name;
    };
    Named physics(heard, "physics");
    Named navigation(heard, "navigation");
    tree->AddPlacementListener(&physics);
    tree->AddPlacementListener(&navigation);
    tree->AddPlacementListener(&physics);
    tree->PlacementVersion();

    tree->SetLocalPosition({0, 0, 1});
    EXPECT_EQ(heard, (std::vector<std::string>{"physics", "navigation"}));

    tree->RemovePlacementListener(&physics);
    tree->PlacementVersion();
    tree->SetLocalPosition({0, 0, 2});
    EXPECT_EQ(heard, (std::vector<std::string>{"physics", "navigation", "navigation"}));
    tree->RemovePlacementListener(&navigation);
}

} // namespace
