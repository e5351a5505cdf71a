#include "game/character/racer_scene.h"

#include "engine/content/container.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/fill_bar.h"
#include "game/ui/progress_bar.h"
#include "game/ui/progress_part_move.h"
#include "game/ui/units_progress_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Ui::Components::FillBar;
using Ui::Components::ProgressBar;
using Ui::Components::UnitsProgressBar;

// Three racer bars as the game panel holds them: each a 600-wide fill (range 0.1 to 0.9, 0.5 per second)
// on a bar at anchored x 10, and a marker beside it that moves from -300 to 300.
class ProgressBars : public RacerTest::RacerScene {
protected:
    ProgressBars() {
        // Built inactive so every designer field is set before the components are created.
        Engine::Node* group = GetScene().CreateNode("UnitsProgress");
        group->SetActive(false);
        group->AddComponent<Engine::RectTransform>();
        for (int i = 0; i < 3; ++i) {
            Engine::Node* row = GetScene().CreateNode("Row" + std::to_string(i), group);
            row->AddComponent<Engine::RectTransform>();
            Engine::Node* bar = GetScene().CreateNode("Bar", row);
            bar->AddComponent<Engine::RectTransform>()->SetAnchoredPosition({10, 0});
            Engine::Node* fill = GetScene().CreateNode("Fill", bar);
            fill->AddComponent<Engine::RectTransform>()->SetSizeDelta({600, 20});
            auto* fillBar = bar->AddComponent<FillBar>();
            fillBar->fillSpeed = 0.5f;
            fillBar->range = {0.1f, 0.9f};
            fillBar->fill = fill->AddComponent<Engine::Image>();
            Engine::Node* marker = GetScene().CreateNode("Marker", row);
            auto* move = marker->AddComponent<Ui::Components::ProgressPartMove>();
            move->part = marker->AddComponent<Engine::RectTransform>();
            move->widthAnchoredMoveRange = {-300, 300};
            auto* progress = bar->AddComponent<ProgressBar>();
            progress->partMove = move;
            bars.push_back(progress);
        }
        units = group->AddComponent<UnitsProgressBar>();
        for (ProgressBar* bar : bars) {
            units->progressBars.emplace_back(bar);
        }
        container.Bind(*controller);
        EXPECT_TRUE(container.Install(GetScene()));
        group->SetActive(true);
        calculator->Load(0.0f, 100.0f);
        Frame();
    }
    ~ProgressBars() override { Engine::Time::SetTimeScale(1.0f); }

    static float Fill(const ProgressBar& bar) { return bar.GetFillBar()->FillAmount(); }
    static float MarkerX(const ProgressBar& bar) { return bar.partMove->part->AnchoredPosition().x; }
    // Racer i at z (progress z / 100), the roster's progress read as the race does each frame.
    void RaceTo(const std::vector<float>& zs) {
        for (size_t i = 0; i < zs.size(); ++i) {
            Gameplay::Character::Unit* racer = controller->Units()[i].Get();
            racer->SetPosition({racer->Position().x, 0, zs[i]});
        }
        controller->UpdateProgressions();
    }

    Engine::Container container;
    std::vector<ProgressBar*> bars;
    UnitsProgressBar* units;
};

TEST_F(ProgressBars, ProgressOutsideTheCourseFillsToTheEndsOfTheRange) {
    struct Case {
        float progress;
        float fill;
    };
    for (const Case& c : {Case{-0.5f, 0.1f}, Case{1.7f, 0.9f}, Case{0.5f, 0.5f}}) {
        SCOPED_TRACE(c.progress);
        bars[0]->Reset();
        bars[0]->Tick(c.progress);
        Frames(200);
        EXPECT_FLOAT_EQ(Fill(*bars[0]), c.fill);
        EXPECT_FALSE(bars[0]->GetFillBar()->IsActive()) << "easing stops on the target";
    }
}

TEST_F(ProgressBars, AJumpIsShownAsASlideAndTheMarkerRidesOnTheVisibleFill) {
    bars[0]->Tick(1.0f);
    // The marker takes the end of the fill shown before this frame's easing: 10 - 300 + 600 × 0.1.
    EXPECT_FLOAT_EQ(MarkerX(*bars[0]), -230.0f);
    Frame();
    EXPECT_NEAR(Fill(*bars[0]), 0.11f, 1e-6f); // 0.5 per second for 0.02 s
    bars[0]->Tick(1.0f);
    EXPECT_NEAR(MarkerX(*bars[0]), -224.0f, 1e-3f);
    Frames(10);
    EXPECT_NEAR(Fill(*bars[0]), 0.21f, 1e-5f);

    bars[0]->Reset();
    EXPECT_FLOAT_EQ(Fill(*bars[0]), 0.1f);
    EXPECT_FLOAT_EQ(MarkerX(*bars[0]), -300.0f);
    EXPECT_FALSE(bars[0]->GetFillBar()->IsActive());
}

TEST_F(ProgressBars, ATimeScaleOfZeroFreezesTheBars) {
    bars[0]->Tick(1.0f);
    Frame();
    const float shown = Fill(*bars[0]);
    Engine::Time::SetTimeScale(0.0f);
    Frames(20);
    EXPECT_FLOAT_EQ(Fill(*bars[0]), shown);
    Engine::Time::SetTimeScale(1.0f);
    Frame();
    EXPECT_GT(Fill(*bars[0]), shown);
}

TEST_F(ProgressBars, EachBarShowsItsRacerAndBarsBeyondTheRosterAreLeftAlone) {
    // The third racer leaves the roster after its progress was read: its bar has no racer to show and
    // must not show the stale progress either.
    RaceTo({50, 25, 75});
    controller->units.pop_back();
    units->UpdateBars();
    Frames(200);
    EXPECT_FLOAT_EQ(Fill(*bars[0]), 0.5f);
    EXPECT_FLOAT_EQ(Fill(*bars[1]), 0.3f);
    EXPECT_FLOAT_EQ(Fill(*bars[2]), 0.1f);
    EXPECT_FALSE(bars[2]->GetFillBar()->IsActive());

    units->Reset();
    for (ProgressBar* bar : bars) {
        EXPECT_FLOAT_EQ(Fill(*bar), 0.1f);
    }
}

TEST_F(ProgressBars, AHiddenGroupIsNotFed) {
    RaceTo({80, 80, 80});
    units->Toggle(false);
    units->UpdateBars();
    units->Toggle(true);
    Frames(200);
    for (ProgressBar* bar : bars) {
        EXPECT_FLOAT_EQ(Fill(*bar), 0.1f);
    }
}

} // namespace
