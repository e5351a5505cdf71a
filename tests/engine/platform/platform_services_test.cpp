/*
 * Checks the process-wide set of platform services, first with the app's defaults installed and
 * then with nothing installed. The services are static state shared by the whole test program, so
 * the fixture resets them around each test.
 */
#include "engine/platform/platform_services.h"
#include "engine/platform/recording_vibrator_bridge.h"
#include "support/log_capture.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class Platform : public ::testing::Test {
protected:
    // Resetting on both sides means that neither an earlier suite's services nor this test's can
    // leak. The destructor runs after the test body's locals are gone, so the temporary folder has
    // already been removed by then.
    Platform() { Engine::PlatformServices::Reset(); }
    ~Platform() override { Engine::PlatformServices::Reset(); }
};

TEST_F(Platform, TheAppsDefaultsWriteAnalyticsToTheDataFolderAndTestsReplaceAnInstance) {
    PlatformTests::TempFolder folder;
    Engine::PlatformServices::InstallDefaults(folder.Path());
    Engine::PlatformServices::Analytics().ReportEvent("level_start", {{"level_number", 1}});
    // The file is read after Send, once the event has been written out as one JSON line.
    Engine::PlatformServices::Analytics().Send();
    EXPECT_EQ(PlatformTests::ReadFile(folder.Path() / "analytics.jsonl"),
              "{\"event\":\"level_start\",\"params\":{\"level_number\":1}}\n");
    EXPECT_EQ(std::get<bool>(Engine::PlatformServices::Vibrator().Call("hasVibrator")), true);

    auto vibrator = std::make_unique<Engine::RecordingVibratorBridge>();
    // Taken before the move, which leaves the unique_ptr null. The services own the bridge from
    // then on, so this pointer is good until the vibrator is replaced or reset.
    Engine::RecordingVibratorBridge* recording = vibrator.get();
    Engine::PlatformServices::SetVibrator(std::move(vibrator));
    Engine::PlatformServices::Vibrator().Call("vibrate", {int64_t{50}});
    ASSERT_EQ(recording->Calls().size(), 1u);
    EXPECT_EQ(recording->Calls()[0].method, "vibrate");
}

TEST_F(Platform, WithNothingInstalledTheDefaultsStayInMemory) {
    PlatformTests::TempFolder folder;
    Engine::PlatformServices::Analytics().ReportEvent("level_finish", {});
    Engine::PlatformServices::Analytics().Send();
    EXPECT_EQ(Engine::PlatformServices::Analytics().PendingCount(), 0u);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    Engine::PlatformServices::Mixer().SetFloat("SoundVolume", -80);
    EXPECT_EQ(Engine::PlatformServices::Mixer().GetFloat("SoundVolume"), -80.0f);
}

} // namespace
