/*
 * Tests the row of segments that shows progress through a location, first alone and then fed from
 * the saved level. Load takes a level index, a number of steps and two icons; it colours one
 * segment per level, hides the surplus and sizes the container to the visible ones. Segments are
 * copied from a template and kept between loads. In the loader tests a saved level number passes
 * through the levels manager to the loader, which works out the location and the index within it
 * and loads the same row.
 */
#include "game/levels/level_catalogue.h"
#include "game/levels/saved_store.h"
#include "test_scene.h"

#include "engine/app/engine_types.h"
#include "engine/content/container.h"
#include "engine/content/type_registry.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/composition/game_types.h"
#include "game/pool/pool_manager.h"
#include "game/ui/location_progress_part.h"
#include "game/ui/locations_progress_bar.h"
#include "game/ui/locations_progress_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::ColorRGBA8;
using Ui::Components::LocationProgressInfo;
using Ui::Components::LocationProgressPart;
using Ui::Components::LocationsProgressBar;

// The location row with its segment template (80 wide) and a container spacing its segments 10 apart,
// over the scene's pool.
class LocationRow : public TestSupport::SceneTest {
protected:
    LocationRow() {
        // Segments are copies of their template.
        Engine::RegisterEngineTypes(Engine::TypeRegistry::Shared());
        // Both sets of types are needed: the template carries engine components such as the image
        // as well as the game's own segment component.
        Game::RegisterGameTypes(Engine::TypeRegistry::Shared());
        GetScene().CreateNode("Pool")->AddComponent<Pool::PoolManager>();
        Engine::Node* templateNode = GetScene().CreateNode("Segment");
        templateNode->SetActive(false);
        templateNode->AddComponent<Engine::RectTransform>()->SetSizeDelta({80, 20});
        auto* part = templateNode->AddComponent<LocationProgressPart>();
        part->image = templateNode->AddComponent<Engine::Image>();

        Engine::Node* rowNode = GetScene().CreateNode("Row");
        // The row stays inactive until its colours, container and template are set, so it first
        // becomes active fully configured.
        rowNode->SetActive(false);
        rowNode->AddComponent<Engine::RectTransform>();
        Engine::Node* current = GetScene().CreateNode("Current", rowNode);
        Engine::Node* next = GetScene().CreateNode("Next", rowNode);
        Engine::Node* parts = GetScene().CreateNode("Parts", rowNode);
        row = rowNode->AddComponent<LocationsProgressBar>();
        row->currentLocationImage = current->AddComponent<Engine::Image>();
        row->nextLocationImage = next->AddComponent<Engine::Image>();
        row->completedColor = ColorRGBA8{0, 200, 0, 255};
        row->currentColor = ColorRGBA8{255, 210, 0, 255};
        row->lockedColor = ColorRGBA8{90, 90, 90, 255};
        row->partsContainer = parts->AddComponent<Engine::RectTransform>();
        row->horizontalLayout = parts->AddComponent<Engine::HorizontalLayoutGroup>();
        row->horizontalLayout->SetSpacing(10);
        row->partPrefab = part;
        rowNode->SetActive(true);
        Frame();
    }

    // The row's segments as letters: C completed, > current, L locked, - hidden.
    std::string Shown() const {
        // Hidden segments are recognised before the colour is read, because one left over from a
        // longer location may still carry an old colour. 'L' stands for any colour that is neither
        // completed nor current.
        std::string letters;
        for (const auto& part : row->Parts()) {
            if (!part->GetNode().ActiveSelf()) {
                letters += '-';
                continue;
            }
            // The image holds its colour in another form, so it is converted back to 8 bits per
            // channel to compare exactly with the row's colours.
            const Engine::ColorRGBA8 color = part->image->Color().ToColor8();
            letters += color == row->completedColor ? 'C' : color == row->currentColor ? '>' : 'L';
        }
        return letters;
    }
    float ContainerWidth() const { return row->partsContainer->Size().x; }

    LocationsProgressBar* row;
};

TEST_F(LocationRow, FiveLevelsWithTheThirdCurrent) {
    // The index counts from 0: index 2 of 5 means two levels completed, the third current and two
    // locked.
    row->Load(LocationProgressInfo(2, 5, {"forest", "snow"}));
    EXPECT_EQ(Shown(), "CC>LL");
    // Five segments and the four gaps between them: 400 + 40 = 440.
    EXPECT_FLOAT_EQ(ContainerWidth(), 5 * 80 + 4 * 10);
    EXPECT_EQ(row->currentLocationImage->Sprite(), "forest");
    EXPECT_EQ(row->nextLocationImage->Sprite(), "snow");
    for (const auto& part : row->Parts()) {
        EXPECT_EQ(part->GetNode().Parent(), &row->partsContainer->GetNode());
    }
}

TEST_F(LocationRow, AShorterLocationReusesTheFirstSegmentsAndHidesTheRest) {
    row->Load(LocationProgressInfo(5, 6, {"a", "b"}));
    EXPECT_EQ(Shown(), "CCCCC>");
    // The pointers are kept to prove identity: later loads must show these same objects, not
    // equal-looking copies.
    std::vector<LocationProgressPart*> made;
    for (const auto& part : row->Parts()) {
        made.push_back(part.Get());
    }

    row->Load(LocationProgressInfo(0, 4, {"b", "c"}));
    // The two surplus segments stay in the list but inactive, so the string still has six letters.
    EXPECT_EQ(Shown(), ">LLL--");
    ASSERT_EQ(row->Parts().size(), made.size());
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(row->Parts()[i].Get(), made[i]) << i;
    }
    // Only the four visible segments count: 320 + 30 = 350, not the 530 that six would need.
    EXPECT_FLOAT_EQ(ContainerWidth(), 4 * 80 + 3 * 10);

    // Seven levels exceed the six segments made so far: the hidden ones come back and one more is
    // added at the end.
    row->Load(LocationProgressInfo(6, 7, {"c", "a"}));
    EXPECT_EQ(Shown(), "CCCCCC>");
    EXPECT_EQ(row->Parts()[5].Get(), made[5]);
}

// The loader reads the level progression: two locations of 5 and 3 levels.
class LocationLoader : public LocationRow {
protected:
    LocationLoader() : catalogue(GetScene(), {5, 3}) {
        catalogue.Set(0)->icon = "forest";
        catalogue.Set(1)->icon = "snow";
    }

    // Prepares a loader for a given saved level. The level is stored before the manager is
    // created, and the container is installed only once the manager is bound and the loader exists
    // with its bar set, so the loader can be given the manager. Load is left to the test.
    Ui::Components::LocationsProgressLoader* Start(const std::string& savedLevel) {
        saved.Put("LevelKey", savedLevel);
        auto* manager =
            GetScene().CreateNode("Levels")->AddComponent<Level::LevelsManager>(catalogue.settings);
        auto* loader =
            GetScene().CreateNode("Loader")->AddComponent<Ui::Components::LocationsProgressLoader>();
        loader->bar = row;
        container.Bind(*manager);
        EXPECT_TRUE(container.Install(GetScene()));
        return loader;
    }

    LevelsTest::SavedStore saved;
    LevelsTest::LevelCatalogue catalogue;
    Engine::Container container;
};

TEST_F(LocationLoader, TheFirstLocationShowsItsLevelsAndTheNextLocationsIcon) {
    // Saved levels count from 1, so "3" becomes index 2 in the first location.
    auto* loader = Start("3");
    loader->Load();
    EXPECT_EQ(loader->Info().Steps, 5);
    EXPECT_EQ(loader->Info().LevelIndex, 2);
    EXPECT_EQ(Shown(), "CC>LL");
    EXPECT_EQ(row->currentLocationImage->Sprite(), "forest");
    EXPECT_EQ(row->nextLocationImage->Sprite(), "snow");
}

TEST_F(LocationLoader, InTheLastLocationTheNextIconIsTheFirstLocations) {
    // The first location takes levels 1 to 5, so level 7 is the second of the three in the next:
    // one completed, one current, one locked.
    auto* loader = Start("7");
    loader->Load();
    EXPECT_EQ(loader->Info().Steps, 3);
    EXPECT_EQ(Shown(), "C>L");
    EXPECT_EQ(row->currentLocationImage->Sprite(), "snow");
    // No location follows the last one, so the next icon wraps round to the first.
    EXPECT_EQ(row->nextLocationImage->Sprite(), "forest");
}

} // namespace
