/*
 * Checks the segmented health bar from the race canvas at two levels. The first two tests call the
 * bar directly: LoadHealth lays out the cells and sets both fill layers at once, and UpdateHealth
 * then drops the health layer and lets the damage layer drain. The others go through the tree
 * instead: selecting it makes the presenter load and show the bar, its hits feed the bar, and
 * deselecting cuts that link. Cells are compared as a string with one letter per cell.
 */
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/character/deal_damage_info.h"
#include "game/ui/health_bar_cell.h"
#include "game/ui/health_bar_fill.h"
#include "game/ui/snap_ui_to_world_point.h"
#include "marker_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace MarkerTests {
namespace {

using Gameplay::Character::DealDamageInfo;
using Gameplay::Obstacles::Obstacle;
using Ui::Components::HealthBarCell;
using Ui::Components::HealthBarFill;

// The shipped bar: 12 cells of 36 units with 8 units of mask padding, draining at 0.8 per second.
class CellsBar : public MarkerScene {
protected:
    CellsBar() {
        LoadCanvas();
        pine = AddTree("pine_tree", {1, 0, 6});
        fill = bar->fill.Get();
    }
    // The fixture is verified here and not in the constructor, because a fatal gtest assertion
    // needs a function it can return from. A failure here also keeps the test body from running on
    // null pointers.
    void SetUp() override {
        ASSERT_NE(pine, nullptr);
        ASSERT_NE(fill, nullptr);
        ASSERT_EQ(bar->cells.size(), 12u);
    }

    // Drawn, laid out but not drawn, or out of the row.
    std::string CellStates() const {
        // An inactive cell reads '-' whatever its images say. '#' needs both images enabled, so a
        // cell with only one of them on reads 'o'.
        std::string states;
        for (const auto& ref : bar->cells) {
            const HealthBarCell* cell = ref.Get();
            const bool drawn = cell->healthImage->Enabled() && cell->damageImage->Enabled();
            states += !cell->GetNode().ActiveSelf() ? '-' : drawn ? '#' : 'o';
        }
        return states;
    }
    float Width(const Engine::RectTransform* rect) const { return rect->Size().x; }
    void Hit(int damage) {
        // A hit of more than 1 is flagged as multiplied, which selects the damage layer's colour;
        // a hit of 1 keeps the default colour.
        pine->TakeDamage(DealDamageInfo(pine, {}, pine->GetNode().Position(), damage, damage > 1, false));
    }

    Obstacle* pine = nullptr;
    HealthBarFill* fill = nullptr;
};

TEST_F(CellsBar, LoadHealthLaysOutTheCellsAndSizesTheFillForMax) {
    struct Case {
        int current, max;
        const char* cells;
        float fraction;
    };
    const Case cases[] = {
        {5, 8, "#####ooo----", 5.0f / 8.0f},
        {12, 12, "############", 1.0f},
        {3, 14, "###ooooooooo", 3.0f / 14.0f}, // more health than cells: all shown, sized for 14
        {0, 0, "------------", 0.0f},          // a max of 0 reads as empty, not NaN
    };
    bar->Show({540, 960, 0});
    // All cases run on the same bar, so each load must also undo the layout before it: 12 cells
    // drawn, then 3, then none.
    for (const Case& c : cases) {
        bar->LoadHealth(c.current, c.max);
        const std::string what = std::to_string(c.current) + " of " + std::to_string(c.max);
        EXPECT_EQ(CellStates(), c.cells) << what;
        // For a max of 8 the bars are 36 × 8 + 8 = 296 wide and the mask 288. For 14 they are 512
        // and 504, although only 12 cells exist.
        const float width = 36.0f * static_cast<float>(c.max) + 8.0f;
        for (const auto& rect : fill->bars) {
            EXPECT_FLOAT_EQ(Width(rect.Get()), width) << what;
        }
        EXPECT_FLOAT_EQ(Width(fill->mask.Get()), width - 8.0f) << what;
        EXPECT_FLOAT_EQ(fill->healthFill->FillAmount(), c.fraction) << what;
        EXPECT_FLOAT_EQ(fill->damageFill->FillAmount(), c.fraction) << what;
        EXPECT_FALSE(fill->IsActive()) << what;
    }
}

TEST_F(CellsBar, TheDamageLayerDrainsAfterTheHealthLayerInTheHitsColour) {
    bar->Show({540, 960, 0});
    bar->LoadHealth(5, 8);
    // UpdateHealth takes a fraction of the max, not a count of cells; the flag marks a multiplied
    // hit.
    bar->UpdateHealth(3.0f / 8.0f, true);
    EXPECT_FLOAT_EQ(fill->healthFill->FillAmount(), 0.375f) << "the health layer drops at once";
    EXPECT_FLOAT_EQ(fill->damageFill->FillAmount(), 0.625f);
    EXPECT_EQ(fill->damageFill->Color(), fill->multipliedDamageColor.ToColor());
    // If the two colours were equal, the colour checks in this test would pass whichever one was
    // applied.
    EXPECT_NE(fill->multipliedDamageColor.ToColor(), fill->defaultDamageColor.ToColor());

    // (5/8 - 3/8) / 0.8 per second = 0.3125 s: 15.6 frames of 0.02 s.
    Frames(15);
    // After 0.3 s the layer has lost 0.24 and stands at 0.385. The next frame could take 0.016 but
    // only 0.01 is left, so it must stop on the target.
    EXPECT_GT(fill->damageFill->FillAmount(), 0.375f);
    EXPECT_TRUE(fill->IsActive());
    Frame();
    EXPECT_FLOAT_EQ(fill->damageFill->FillAmount(), 0.375f);
    EXPECT_FALSE(fill->IsActive());

    bar->UpdateHealth(0.25f, false);
    EXPECT_EQ(fill->damageFill->Color(), fill->defaultDamageColor.ToColor());
    bar->UpdateHealth(1.5f, false);
    // 60 frames cover 0.96 at this speed: enough to climb to 1, but not from 0.375 to 1.5. Easing
    // can end here only if the target is held to the full bar.
    Frames(60);
    EXPECT_FALSE(fill->IsActive()) << "a value beyond full still arrives";
}

TEST_F(CellsBar, SelectingATreeShowsItsHealthOverItAndFollowsItsHits) {
    Engine::Node* healthPoint = pine->HealthPoint();
    ASSERT_NE(healthPoint, nullptr);
    // Together these leave the tree at 5 of 8: the first call sets the max as well, the second
    // only the current health.
    pine->Health()->Set(8, true);
    pine->Health()->Set(5, false);
    EXPECT_FALSE(bar->GetNode().ActiveSelf()) << "hidden until a tree is selected";

    pine->Select();
    EXPECT_TRUE(bar->GetNode().ActiveInHierarchy());
    EXPECT_EQ(presenter->ShownObstacle(), pine);
    EXPECT_EQ(CellStates(), "#####ooo----");
    const Engine::Vec3 shownAt = ScreenPoint(*healthPoint);
    EXPECT_NEAR(bar->GetNode().Position().x, shownAt.x, 0.01f);
    EXPECT_NEAR(bar->GetNode().Position().y, shownAt.y, 0.01f);

    cameraNode->SetPosition({-1, 2, -9});
    Frame();
    EXPECT_NEAR(bar->GetNode().Position().x, ScreenPoint(*healthPoint).x, 0.01f)
        << "glued to the health point";
    // Shows that the camera move really shifted the projected point; otherwise a bar that never
    // moved would pass the check above.
    EXPECT_NE(bar->GetNode().Position().x, shownAt.x);

    struct HitCase {
        int damage;
        float fraction;
        bool multiplied;
    };
    // The hits add up on the same tree: 5 - 2 = 3 of 8, then 3 - 1 = 2 of 8.
    for (const HitCase& hit : {HitCase{2, 3.0f / 8.0f, true}, HitCase{1, 2.0f / 8.0f, false}}) {
        Hit(hit.damage);
        EXPECT_FLOAT_EQ(fill->healthFill->FillAmount(), hit.fraction) << hit.damage;
        const Engine::ColorRGBA8 expected =
            hit.multiplied ? fill->multipliedDamageColor : fill->defaultDamageColor;
        EXPECT_EQ(fill->damageFill->Color(), expected.ToColor()) << hit.damage;
    }

    pine->Deselect();
    EXPECT_FALSE(bar->GetNode().ActiveSelf());
    // The tree itself drops to 1 of 8 while the bar keeps the 2 of 8 it last showed.
    Hit(1);
    EXPECT_FLOAT_EQ(fill->healthFill->FillAmount(), 2.0f / 8.0f)
        << "a deselected tree no longer drives the bar";
    EXPECT_EQ(bar->GetNode().GetComponent<Ui::Components::SnapUiToWorldPoint>()->snapPoint.Get(), nullptr);

    Obstacle* birch = AddTree("birch_tree", {-1, 0, 8});
    ASSERT_NE(birch, nullptr);
    birch->Select();
    EXPECT_EQ(CellStates(), "######------") << "laid out anew for the next tree";
    // The new tree is at full health, so the damage layer must start at 1 and not drain or climb
    // from the 2 of 8 left by the previous tree.
    EXPECT_FLOAT_EQ(fill->damageFill->FillAmount(), 1.0f);
}

// The presenter stops listening for good once disabled, so it must sit on a node that stays active.
TEST_F(CellsBar, APresenterOnceDisabledNoLongerShowsTheBar) {
    presenter->SetEnabled(false);
    presenter->SetEnabled(true);
    pine->Select();
    EXPECT_FALSE(bar->GetNode().ActiveSelf());
}

} // namespace
} // namespace MarkerTests
