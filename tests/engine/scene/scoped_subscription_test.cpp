/*
 * Checks that subscriptions made through a component's Subscribe follow its enabled state: they go
 * on disable or destruction, return once on enable and survive the loss of their event. Each test
 * toggles or destroys the listener or the channel, then reads the event's listener count or what
 * the listener heard.
 */
#include "test_scene.h"

#include "engine/core/event.h"

#include <memory>
#include <string>
#include <vector>

namespace {

struct Channel : Engine::Component {
    Engine::Event<int> Damaged;
};

// Subscribes on being enabled and never removes anything itself.
struct DamageListener : Engine::Component {
    Channel* channel = nullptr;
    std::vector<int> seen;
    int lambdaCalls = 0;
    void OnEnable() override {
        Subscribe(channel->Damaged, &DamageListener::OnDamaged);
        Subscribe(channel->Damaged, [this](int) { ++lambdaCalls; });
    }
    void OnDamaged(int amount) { seen.push_back(amount); }
};

class ScopedSubscriptions : public TestSupport::SceneTest {
protected:
    ScopedSubscriptions() {
        channel = GetScene().CreateNode("channel")->AddComponent<Channel>();
        node = GetScene().CreateNode("listener");
        // OnEnable dereferences channel, so the node stays inactive until the pointer is set
        // below; activating it is left to each test.
        node->SetActive(false);
        listener = node->AddComponent<DamageListener>();
        listener->channel = channel;
    }
    Channel* channel;
    Engine::Node* node;
    DamageListener* listener;
};

TEST_F(ScopedSubscriptions, AreRemovedOnDisableAndAddedOnceOnEachEnable) {
    node->SetActive(true);
    EXPECT_EQ(channel->Damaged.ListenerCount(), 2u);
    channel->Damaged.Raise(1);

    node->SetActive(false);
    EXPECT_FALSE(channel->Damaged.HasListeners());
    channel->Damaged.Raise(2);

    node->SetActive(true);
    listener->SetEnabled(false);
    listener->SetEnabled(true);
    listener->OnEnable(); // a second subscription while subscribed adds nothing
    EXPECT_EQ(channel->Damaged.ListenerCount(), 2u);
    channel->Damaged.Raise(3);
    // The listener hears 1, misses 2 while inactive and hears 3 once, despite two more enables and
    // a direct OnEnable call.
    EXPECT_EQ(listener->seen, (std::vector<int>{1, 3}));
    EXPECT_EQ(listener->lambdaCalls, 2);
}

TEST_F(ScopedSubscriptions, AreRemovedWhenTheSubscriberIsDestroyed) {
    node->SetActive(true);
    GetScene().Destroy(node);
    Frame();
    EXPECT_FALSE(channel->Damaged.HasListeners());
}

TEST_F(ScopedSubscriptions, OutlivingTheEventIsHarmless) {
    node->SetActive(true);
    GetScene().Destroy(&channel->GetNode());
    // Carries out the destruction now, so the event is really gone before the listener is
    // disabled.
    GetScene().FlushDestroyed();
    node->SetActive(false); // the removal finds its event gone and does nothing
    EXPECT_EQ(listener->ScopedSubscriptionCount(), 0u);
}

} // namespace
