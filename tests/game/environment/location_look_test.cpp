/*
 * Checks that LocationEnvironmentLoader::Load puts a location's look on the scene: the profile on
 * a post-processing volume, the skybox and fog colour on RenderSettings, and colour and intensity
 * on a light. The fixture wires the loader to a volume and a light on separate nodes, so a test
 * can take either away and see what is still applied. The settings come from shipped location
 * assets or are filled in by hand.
 */
#include "log_capture.h"
#include "shipped_content.h"
#include "test_scene.h"

#include "engine/render/light.h"
#include "engine/render/post_process_volume.h"
#include "engine/render/render_settings.h"
#include "game/level/levels_set.h"
#include "game/level/location_environment_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Level::LocationEnvironmentLoader;
using Level::LocationEnvironmentSettings;

class LocationLook : public TestSupport::SceneTest {
protected:
    LocationLook() {
        loader = GetScene().CreateNode("Environment")->AddComponent<LocationEnvironmentLoader>();
        volume = GetScene().CreateNode("Volume")->AddComponent<Engine::PostProcessVolume>();
        sun = GetScene().CreateNode("Sun")->AddComponent<Engine::Light>();
        loader->postProcessing = volume;
        loader->light = sun;
    }

    Engine::RenderSettings& Render() { return GetScene().Service<Engine::RenderSettings>(); }

    LocationEnvironmentLoader* loader;
    Engine::PostProcessVolume* volume;
    Engine::Light* sun;
};

// Settings hold colour channels as bytes and the scene holds them as floats, so 0x80 is expected
// as 128 / 255, about 0.502.
void ExpectColor(Engine::ColorRGBA actual, Engine::ColorRGBA8 expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r / 255.0f);
    EXPECT_FLOAT_EQ(actual.g, expected.g / 255.0f);
    EXPECT_FLOAT_EQ(actual.b, expected.b / 255.0f);
    EXPECT_FLOAT_EQ(actual.a, expected.a / 255.0f);
}

TEST_F(LocationLook, EachShippedLocationPutsItsOwnLookOnTheScene) {
    TestSupport::ShippedContent content;
    Engine::AssetDatabase& assets = content.assets;
    std::vector<Engine::ColorRGBA> fogColors;
    for (const char* path : {"locations/forest.json", "locations/snow.json"}) {
        SCOPED_TRACE(path);
        auto* location = assets.Load<Level::LevelsSet>(path);
        // A failed load ends the test here, so the two fog colours compared after the loop are
        // there whenever that line is reached.
        ASSERT_NE(location, nullptr);
        const LocationEnvironmentSettings& look = location->environmentSettings;

        // The same loader, volume and light serve both locations, so the second pass also shows
        // that Load replaces the earlier look.
        loader->Load(look);

        EXPECT_EQ(volume->Profile(), look.postProcessingProfile);
        EXPECT_EQ(Render().SkyboxName(), look.skybox);
        ExpectColor(Render().FogColor(), look.fogColor);
        ExpectColor(sun->Color(), look.light.color);
        EXPECT_FLOAT_EQ(sun->Intensity(), look.light.intensity);
        fogColors.push_back(Render().FogColor());
    }
    EXPECT_NE(fogColors[0], fogColors[1]) << "the second location has a look of its own";
}

TEST_F(LocationLook, AMissingVolumeOrLightIsReportedAndTheRestIsApplied) {
    LocationEnvironmentSettings look;
    look.postProcessingProfile = "dusk";
    look.skybox = "sky_dusk";
    look.fogColor = {0x80, 0x40, 0x20, 0xFF};
    look.light = {0.5f, {0xFF, 0, 0, 0xFF}};
    // The two targets go missing in different ways: the volume is unlinked, while the light's node
    // is destroyed and the loader's light field is not reset by the test.
    loader->postProcessing = nullptr;
    GetScene().Destroy(&sun->GetNode());
    Frame();

    TestSupport::LogCapture log;
    loader->Load(look);

    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "Environment: LocationEnvironmentLoader has no post-processing volume",
                                "Environment: LocationEnvironmentLoader has no main light"}));
    // The volume still exists in the scene but is no longer linked, so Load must not reach it.
    EXPECT_EQ(volume->Profile(), "");
    EXPECT_EQ(Render().SkyboxName(), "sky_dusk");
    ExpectColor(Render().FogColor(), look.fogColor);
}

TEST_F(LocationLook, ALocationWithoutASkyClearsTheSky) {
    LocationEnvironmentSettings look;
    look.skybox = "sky_forest";
    // A sky is set first, so the null skybox at the end can only come from the second Load
    // clearing it.
    loader->Load(look);
    look.skybox.clear();
    loader->Load(look);
    EXPECT_EQ(Render().Skybox(), nullptr);
}

} // namespace
