/*
 * Covers two separate services: the callback for rewarded videos and the lookup of a service key.
 * A video result is held when it is reported and handed to the waiting callback on the next frame,
 * after which that callback is gone. A key is looked up in the environment first and then in a
 * JSON file in the data folder, and its text must not appear in the log. The key tests pass their
 * own environment lookup, except the last, which sets up the process environment for a real
 * component.
 */
#include "game/analytics/advertising_manager.h"
#include "game/analytics/service_keys.h"
#include "game/analytics/tenjin_controller.h"

#include "log_capture.h"
#include "test_scene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace {

using Services::AdvertisingManager;
using Services::ServiceKeys;

class Advertising : public TestSupport::SceneTest {
protected:
    Advertising() { ads = GetScene().CreateNode("Ads")->AddComponent<AdvertisingManager>(); }

    // The callback keeps a reference to the vector, so the vector must outlive any result still to
    // come.
    void Wait(std::vector<bool>& results) {
        ads->WatchRewardedVideo([&results](bool result) { results.push_back(result); });
    }

    AdvertisingManager* ads;
};

TEST_F(Advertising, ARewardedResultReachesTheWaitingCallbackOnceOnTheNextFrame) {
    struct Case {
        // Lambdas without captures convert to this plain function pointer, so one table can hold
        // the different reports.
        void (*report)(AdvertisingManager&);
        bool expected;
    };
    const Case cases[] = {
        {[](AdvertisingManager& a) { a.OnRewardedVideoFailedToLoad(); }, false},
        {[](AdvertisingManager& a) { a.OnRewardedVideoClosed(true); }, true},
        {[](AdvertisingManager& a) { a.OnRewardedVideoClosed(false); }, false},
    };
    for (const Case& c : cases) {
        std::vector<bool> results;
        Wait(results);
        c.report(*ads);
        EXPECT_TRUE(results.empty()) << "not inside the service's call";
        Frame();
        EXPECT_EQ(results, std::vector<bool>{c.expected});

        // The same report again, with two frames to arrive in, must not call the used callback a
        // second time.
        c.report(*ads);
        Frames(2);
        EXPECT_EQ(results, std::vector<bool>{c.expected}) << "no callback waits any more";
    }
    // Still true although the first case reported a failed load, so that report does not change
    // this answer.
    EXPECT_TRUE(ads->IsRewardedLoaded());
}

TEST_F(Advertising, ACallbackThatAsksForTheNextVideoKeepsWaiting) {
    std::vector<bool> results;
    ads->WatchRewardedVideo([&](bool first) {
        results.push_back(first);
        // Registers a new callback while the old one is running. The manager has to let go of the
        // old one before calling it, or the new one would be lost.
        Wait(results);
    });
    ads->OnRewardedVideoClosed(true);
    Frame();
    // This result goes to the second callback, so the list ends as true, then false.
    ads->OnRewardedVideoFailedToLoad();
    Frame();
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
}

// A data folder of its own, removed afterwards.
class KeysFolder : public ::testing::Test {
protected:
    KeysFolder() {
        std::string pattern = "/tmp/lumberlane-keys-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "mkdtemp failed";
        }
        folder = pattern;
    }
    ~KeysFolder() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next Read. Writing again replaces the earlier file.
    void WriteFile(const std::string& text) { std::ofstream(folder / ServiceKeys::FileName) << text; }
    std::optional<std::string> Read(const std::map<std::string, std::string>& environment) {
        return ServiceKeys::Read("TenjinApiKey", "LUMBERLANE_TENJIN_API_KEY", folder,
                                 [&environment](const char* name) -> const char* {
                                     auto it = environment.find(name);
                                     // Null stands for an unset variable, as with getenv. The
                                     // pointer refers to the map's own string and is valid while
                                     // the map lives.
                                     return it == environment.end() ? nullptr : it->second.c_str();
                                 });
    }

    std::filesystem::path folder;
};

TEST_F(KeysFolder, TheEnvironmentComesFirstThenTheLocalFile) {
    // Neither a variable nor a file exists yet, and that gives no key.
    EXPECT_EQ(Read({}), std::nullopt);
    WriteFile(R"({"TenjinApiKey": "from-file"})");
    EXPECT_EQ(Read({}), "from-file");
    EXPECT_EQ(Read({{"LUMBERLANE_TENJIN_API_KEY", "from-env"}}), "from-env");
    EXPECT_EQ(Read({{"LUMBERLANE_TENJIN_API_KEY", ""}}), "from-file") << "an empty variable is not a key";
}

TEST_F(KeysFolder, ABadFileIsNoKeyAndTheWarningNeverQuotesTheFile) {
    // In turn: broken JSON, an array instead of an object, a value that is not text, and an empty
    // key.
    const char* files[] = {
        R"({"TenjinApiKey": secret-value)",
        R"(["secret-value"])",
        R"({"TenjinApiKey": ["secret-value"]})",
        R"({"TenjinApiKey": ""})",
    };
    for (const char* text : files) {
        WriteFile(text);
        TestSupport::LogCapture log;
        EXPECT_EQ(Read({}), std::nullopt) << text;
        // Asserted, not just expected, because the next line reads the first warning.
        ASSERT_EQ(log.Warnings().size(), 1u) << text;
        // The file texts with a key in them contain "secret", so finding that word would mean the
        // warning had quoted the file.
        EXPECT_EQ(log.Warnings()[0].find("secret"), std::string::npos) << log.Warnings()[0];
    }
}

TEST_F(KeysFolder, TheControllerHoldsTheKeyWithoutLoggingIt) {
    const std::filesystem::path data = folder / "data";
    // The data folder lies inside the fixture's folder, so the destructor removes it along with
    // the rest.
    std::filesystem::create_directories(data);
    std::ofstream(data / ServiceKeys::FileName) << R"({"TenjinApiKey": "secret-value"})";
    ::setenv("LUMBERLANE_DATA_DIR", data.c_str(), 1);
    ::unsetenv("LUMBERLANE_TENJIN_API_KEY");

    TestSupport::LogCapture log;
    {
        // The scene ends with this block, so anything logged while it is torn down is also among
        // the lines checked below.
        Engine::Scene scene;
        auto* controller = scene.CreateNode("Tenjin")->AddComponent<Services::TenjinController>();
        // The key is optional, so its presence is asserted before it is dereferenced.
        ASSERT_TRUE(controller->HasApiKey());
        EXPECT_EQ(*controller->ApiKey(), "secret-value");
    }
    ::unsetenv("LUMBERLANE_DATA_DIR");
    // Looks through all captured lines, not just warnings, since a key could leak at any level.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
    }
}

} // namespace
