/*
 * Drives a two-layer bar straight from a health component: the health layer jumps to the new
 * fraction and the damage layer eases down to it. One test walks a single bar through a whole
 * life, so each step starts from the health the last one left: 6, 4, 3, then a hit that ends it.
 * The bar follows nothing until Initialize is given the health.
 */
#include "engine/ui/image.h"
#include "game/character/health.h"
#include "game/ui/health_bar.h"
#include "test_scene.h"

#include <gtest/gtest.h>

namespace MarkerTests {
namespace {

using Gameplay::Character::Health;
using Ui::Components::HealthBar;

// A bar of fillSpeed 1 bound to a health of 10.
class TwoLayerBar : public TestSupport::SceneTest {
protected:
    TwoLayerBar() {
        Engine::Node* owner = GetScene().CreateNodeForBuild("Racer");
        health = owner->AddComponent<Health>();
        health->max = 10;
        Engine::Node* barNode = GetScene().CreateNode("Bar", owner);
        bar = barNode->AddComponent<HealthBar>();
        bar->fillSpeed = 1.0f;
        healthImage = GetScene().CreateNode("Health", barNode)->AddComponent<Engine::Image>();
        damageImage = GetScene().CreateNode("Damage", barNode)->AddComponent<Engine::Image>();
        bar->healthImage = healthImage;
        bar->damageImage = damageImage;
        GetScene().CompleteBuild(owner);
    }

    Health* health;
    HealthBar* bar;
    Engine::Image* healthImage;
    Engine::Image* damageImage;
};

TEST_F(TwoLayerBar, FollowsItsHealthAndHidesWhenItEnds) {
    health->Set(6, false);
    bar->Initialize(*health);
    EXPECT_FLOAT_EQ(healthImage->FillAmount(), 0.6f);
    EXPECT_FLOAT_EQ(damageImage->FillAmount(), 0.6f) << "starts without animating";

    health->TakeDamage(2);
    EXPECT_FLOAT_EQ(healthImage->FillAmount(), 0.4f);
    EXPECT_GT(damageImage->FillAmount(), 0.4f);
    // The gap from 0.6 to 0.4 takes 0.2 s, or 10 frames of 0.02 s; the eleventh absorbs rounding.
    Frames(11); // 0.2 at 1 per second
    EXPECT_FLOAT_EQ(damageImage->FillAmount(), 0.4f);

    bar->Hide();
    health->TakeDamage(1);
    EXPECT_FLOAT_EQ(damageImage->FillAmount(), 0.3f) << "a hidden bar takes the change at once";

    bar->Show({100, 200, 0});
    EXPECT_EQ(bar->GetNode().Position(), (Engine::Vec3{100, 200, 0}));
    health->TakeDamage(5);
    EXPECT_FALSE(bar->GetNode().ActiveSelf()) << "the end of its health hides it";

    bar->Show({100, 200, 0});
    // The last fraction drawn was 3 of 10, before the final hit. A bar still subscribed would jump
    // to full on the Reset below.
    bar->Unsubscribe(*health);
    health->Reset();
    EXPECT_FLOAT_EQ(healthImage->FillAmount(), 0.3f) << "no longer following";
}

} // namespace
} // namespace MarkerTests
