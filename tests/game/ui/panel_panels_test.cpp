/*
 * Covers what the menu, shared and game panels do when shown, hidden or updated, each on a
 * hand-built node. A panel toggles the node it cached in Initialize, so Show and Hide have an
 * effect only after that call. The game panel also controls two bars that it is handed through its
 * fields.
 */
#include "test_scene.h"

#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "game/ui/game_panel.h"
#include "game/ui/health_cells_bar.h"
#include "game/ui/menu_panel.h"
#include "game/ui/shared_panel.h"
#include "game/ui/units_progress_bar.h"

#include <gtest/gtest.h>

namespace {

class PanelsTest : public TestSupport::SceneTest {};

TEST_F(PanelsTest, ShowAndHideToggleTheCachedNodeOnlyAfterInitialize) {
    Engine::Node* node = GetScene().CreateNode("MenuPanel");
    auto* panel = node->AddComponent<Ui::Panels::MenuPanel>();
    // The node starts active, so a Hide that worked without Initialize would show up here as an
    // inactive node.
    panel->Hide();
    EXPECT_TRUE(node->ActiveSelf()) << "nothing cached yet";
    panel->Initialize();
    panel->Hide();
    EXPECT_FALSE(node->ActiveSelf());
    EXPECT_FALSE(panel->IsShown());
    panel->Show();
    EXPECT_TRUE(node->ActiveSelf());
}

TEST_F(PanelsTest, TheSharedCaptionShowsTheLevelCounter) {
    Engine::Node* node = GetScene().CreateNode("SharedPanel");
    auto* panel = node->AddComponent<Ui::Panels::SharedPanel>();
    panel->UpdateLevel(7); // no text element yet: nothing to write, nothing breaks
    auto* text = GetScene().CreateNode("LevelText", node)->AddComponent<Engine::Text>();
    panel->levelText = text;
    panel->UpdateLevel(12);
    EXPECT_EQ(text->GetText(), "LEVEL 12");
}

TEST_F(PanelsTest, TheGamePanelTakesTheHealthCellsDownWithItAndTogglesTheRacersBars) {
    Engine::Node* node = GetScene().CreateNode("GamePanel");
    auto* panel = node->AddComponent<Ui::Panels::GamePanel>();
    Engine::Node* barsNode = GetScene().CreateNode("UnitsProgress", node);
    panel->bar = barsNode->AddComponent<Ui::Components::UnitsProgressBar>();
    // This node is deliberately not a child of the panel. Deactivating the panel would not reach
    // it through the hierarchy, so Hide has to turn it off itself.
    Engine::Node* cellsNode = GetScene().CreateNode("HealthCellsBar");
    panel->healthBar = cellsNode->AddComponent<Ui::Components::HealthCellsBar>();
    panel->Initialize();
    Frame();

    // The progress bars are switched on their own node, while the panel around them stays shown.
    panel->EnableEnemiesProgression(false);
    EXPECT_FALSE(barsNode->ActiveSelf());
    panel->EnableEnemiesProgression(true);
    EXPECT_TRUE(barsNode->ActiveSelf());

    panel->Hide();
    EXPECT_FALSE(node->ActiveSelf());
    EXPECT_FALSE(cellsNode->ActiveSelf()) << "the selected tree's bar goes with the race screen";
}

} // namespace
