/*
 * Turns a recorded race into a checksummed text of JSON lines and back, and computes the settings
 * and content digests stored with it. ToText writes a header, the input frames, the per-second
 * states, one end line and a checksum over the lines before it. FromText goes the other way: it
 * verifies the checksum before parsing anything, then hands the lines after the header to
 * ReadLine, which enforces their numbering. Write and Read add the file handling, and SettingsOf
 * and ContentDigest describe the conditions a race was played under.
 */
#include "apps/lumberlane/sim/race_recording.h"

#include "apps/lumberlane/sim/digest.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/posix_file.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/level/level_info.h"
#include "game/level/levels_manager.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Lumberlane {

namespace {

using Json = nlohmann::ordered_json;
using Kind = Engine::InputEvents::Kind;

// The exact opening bytes of the last line. ToText writes them and FromText searches for them, so
// a change here makes existing replays unreadable.
constexpr std::string_view ChecksumKey = R"({"checksum":")";

// Used in both directions, by kind when writing and by name when reading, so the names must stay
// distinct. A kind without a name here makes EntryToJson throw.
const std::map<Kind, std::string> KindNames{{Kind::PointerDown, "down"}, {Kind::PointerMove, "move"},
                                            {Kind::PointerUp, "up"},     {Kind::KeyDown, "key_down"},
                                            {Kind::KeyUp, "key_up"},     {Kind::Axis, "axis"}};

// The array's shape depends on the kind: a key entry has two elements, the others three, such as
// ["down",120.5,300.0] for a pointer. EntryFromJson checks for these same shapes.
Json EntryToJson(const Engine::InputEvents::Entry& entry) {
    const std::string& kind = KindNames.at(entry.kind);
    switch (entry.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
        return Json::array({kind, static_cast<int>(entry.key)});
    case Kind::Axis:
        return Json::array({kind, entry.axis, entry.value});
    // Covers the three pointer kinds, which share a position.
    default:
        return Json::array({kind, entry.position.x, entry.position.y});
    }
}

std::optional<Engine::InputEvents::Entry> EntryFromJson(const Json& json) {
    if (!json.is_array() || json.empty() || !json[0].is_string()) {
        return std::nullopt;
    }
    // The map is keyed by kind, so finding a name takes a walk through its few pairs.
    const auto kind = std::find_if(KindNames.begin(), KindNames.end(), [&](const auto& pair) {
        return pair.second == json[0].get<std::string>();
    });
    if (kind == KindNames.end()) {
        return std::nullopt;
    }
    Engine::InputEvents::Entry entry;
    entry.kind = kind->first;
    if (entry.kind == Kind::KeyDown || entry.kind == Kind::KeyUp) {
        // The number becomes an enum value below, so it has to lie from 0 up to but not including
        // Key::Count. Keys are stored by number, which ties old replays to the order of that enum.
        if (json.size() != 2 || !json[1].is_number_integer() || json[1].get<int>() < 0 ||
            json[1].get<int>() >= static_cast<int>(Engine::Key::Count)) {
            return std::nullopt;
        }
        entry.key = static_cast<Engine::Key>(json[1].get<int>());
    } else if (entry.kind == Kind::Axis) {
        if (json.size() != 3 || !json[1].is_string() || !json[2].is_number()) {
            return std::nullopt;
        }
        entry.axis = json[1].get<std::string>();
        entry.value = json[2].get<float>();
    } else {
        if (json.size() != 3 || !json[1].is_number() || !json[2].is_number()) {
            return std::nullopt;
        }
        entry.position = {json[1].get<float>(), json[2].get<float>()};
    }
    return entry;
}

// The text goes in without its length, so this is the plain hash of the bytes given.
std::string ChecksumOf(std::string_view text) {
    return Digest().Add(text).Hex();
}

// Reads one line of the body into the recording; false when it is no line ToText writes.
bool ReadLine(const Json& line, RaceRecording& recording) {
    if (!line.is_object() || line.empty()) {
        return false;
    }
    // The key present decides the type of line. The calls to at and get throw on a missing key or
    // a wrong type, and the handler in FromText turns that into a line error.
    if (line.contains("frame")) {
        Engine::RecordedInputFrame frame;
        frame.frame = line.at("frame").get<uint64_t>();
        for (const Json& entry : line.at("input")) {
            auto read = EntryFromJson(entry);
            if (!read) {
                return false;
            }
            frame.entries.push_back(std::move(*read));
        }
        // Frame numbers must rise strictly: after frame 12, another 12 or an 11 is refused. Gaps
        // are allowed.
        if (!recording.input.empty() && frame.frame <= recording.input.back().frame) {
            return false;
        }
        recording.input.push_back(std::move(frame));
        return true;
    }
    if (line.contains("second")) {
        // Seconds count from 1 without gaps: with two states already stored, the next line has to
        // say 3.
        if (line.at("second").get<size_t>() != recording.seconds.size() + 1) {
            return false;
        }
        recording.seconds.push_back(line.at("state").get<std::string>());
        return true;
    }
    if (line.contains("end")) {
        const Json& end = line.at("end");
        recording.outcome.winner = end.at("winner").get<std::string>();
        recording.outcome.placements = end.at("placements").get<std::vector<std::string>>();
        recording.outcome.hits = end.at("hits").get<uint64_t>();
        recording.outcome.felledTrees = end.at("felled_trees").get<uint64_t>();
        recording.outcome.events = end.at("events").get<std::string>();
        return true;
    }
    return false;
}

} // namespace

// The order of the lines matters to FromText: the header has to be first, and nothing but the
// checksum may follow the end line.
std::string RaceRecording::ToText() const {
    // The settings are held as text but nested here as JSON, with an empty text standing for {}.
    // Parsing throws if the text is not valid JSON.
    Json header = {{"lumberlane_replay", FormatVersion},
                   {"program", program},
                   {"content_digest", contentDigest},
                   {"seed", seed},
                   {"skill", skill},
                   {"level", level},
                   {"race", race},
                   {"frame_seconds", frameSeconds},
                   {"frames", frames},
                   {"settings", Json::parse(settings.empty() ? "{}" : settings)},
                   {"saved_values", savedValues}};
    std::string text = header.dump() + "\n";
    for (const Engine::RecordedInputFrame& frame : input) {
        Json entries = Json::array();
        for (const auto& entry : frame.entries) {
            entries.push_back(EntryToJson(entry));
        }
        text += Json{{"frame", frame.frame}, {"input", entries}}.dump() + "\n";
    }
    // States are numbered from 1, so seconds[0] is written as second 1, as ReadLine expects.
    for (size_t i = 0; i < seconds.size(); ++i) {
        text += Json{{"second", i + 1}, {"state", seconds[i]}}.dump() + "\n";
    }
    const Json end = {{"winner", outcome.winner},
                      {"placements", outcome.placements},
                      {"hits", outcome.hits},
                      {"felled_trees", outcome.felledTrees},
                      {"events", outcome.events}};
    text += Json{{"end", end}}.dump() + "\n";
    // The hash is taken of the text so far, newlines included, before this line is added to it.
    text += std::string(ChecksumKey) + ChecksumOf(text) + "\"}\n";
    return text;
}

std::optional<RaceRecording> RaceRecording::FromText(std::string_view text, std::string& error) {
    // The search runs from the end because the checksum line is the last one. A match also has to
    // begin a line, so the same bytes nested inside another object do not count.
    const size_t checksumAt = text.rfind(ChecksumKey);
    if (checksumAt == std::string_view::npos || (checksumAt != 0 && text[checksumAt - 1] != '\n')) {
        error = "not a whole replay file: it has no checksum line (cut short, or not a replay)";
        return std::nullopt;
    }
    const std::string_view body = text.substr(0, checksumAt);
    // The whole expected line is rebuilt and compared as text, so anything after the closing brace
    // fails too, apart from the single newline removed below.
    const std::string expected = std::string(ChecksumKey) + ChecksumOf(body) + "\"}";
    std::string_view last = text.substr(checksumAt);
    if (last.ends_with('\n')) {
        last.remove_suffix(1);
    }
    if (last != expected) {
        error = "the file was changed after it was recorded: its checksum does not match";
        return std::nullopt;
    }
    RaceRecording recording;
    size_t lineNumber = 0;
    bool ended = false;
    for (size_t start = 0; start < body.size();) {
        const size_t end = body.find('\n', start);
        // Without a final newline, end is npos and substr cuts the oversized length down to what
        // remains. The next statement then moves start to the end of the body, which stops the
        // loop.
        const std::string_view lineText = body.substr(start, end - start);
        start = end == std::string_view::npos ? body.size() : end + 1;
        ++lineNumber;
        const Json line = Json::parse(lineText, nullptr, false);
        try {
            if (lineNumber == 1) {
                if (line.is_discarded() || !line.contains("lumberlane_replay")) {
                    error = "not a replay file (line 1 is no replay header)";
                    return std::nullopt;
                }
                // Checked before the other header keys, so a replay of another format gets this
                // message and not a complaint about a missing key.
                if (line.at("lumberlane_replay").get<int>() != FormatVersion) {
                    error = "a replay of format " + line.at("lumberlane_replay").dump() +
                            "; this program reads format " + std::to_string(FormatVersion);
                    return std::nullopt;
                }
                recording.program = line.at("program").get<std::string>();
                recording.contentDigest = line.at("content_digest").get<std::string>();
                recording.seed = line.at("seed").get<uint32_t>();
                recording.skill = line.at("skill").get<std::string>();
                recording.level = line.at("level").get<int>();
                recording.race = line.at("race").get<int>();
                recording.frameSeconds = line.at("frame_seconds").get<float>();
                recording.frames = line.at("frames").get<uint64_t>();
                // Returned to compact text. The ordered JSON type keeps the keys in their written
                // order, so compact settings come back unchanged, while empty ones come back as
                // "{}".
                recording.settings = line.at("settings").dump();
                recording.savedValues = line.at("saved_values").get<std::map<std::string, std::string>>();
                continue;
            }
            // A line after the end line is refused even if it is well formed. Throwing here shares
            // the message used for missing keys and wrong types.
            if (line.is_discarded() || ended || !ReadLine(line, recording)) {
                throw std::invalid_argument("unexpected");
            }
            ended = line.contains("end");
        } catch (const std::exception&) {
            error = "line " + std::to_string(lineNumber) + " is not what a replay file holds there";
            return std::nullopt;
        }
    }
    // A body can match its checksum and still lack an end line, and the frame length has to be
    // above zero.
    if (!ended || !(recording.frameSeconds > 0.0f)) {
        error = "not a whole replay file: it has no outcome line";
        return std::nullopt;
    }
    return recording;
}

bool RaceRecording::Write(const std::filesystem::path& file, std::string& error) const {
    std::string problem;
    // The text is built in full before the file is replaced, and the lower-level reason is wrapped
    // with the file's name.
    if (!Engine::AtomicFile::Replace(file, ToText(), problem)) {
        error = "cannot write the replay file '" + file.string() + "': " + problem;
        return false;
    }
    return true;
}

std::optional<RaceRecording> RaceRecording::Read(const std::filesystem::path& file, std::string& error) {
    std::string text;
    std::string problem;
    switch (Engine::PosixFile::ReadAll(file, text, problem)) {
    case Engine::PosixFile::ReadOutcome::Missing:
        error = "no replay file '" + file.string() + "'";
        return std::nullopt;
    case Engine::PosixFile::ReadOutcome::Failed:
        error = "cannot read '" + file.string() + "': " + problem;
        return std::nullopt;
    case Engine::PosixFile::ReadOutcome::Read:
        break;
    }
    // FromText knows nothing of the file, so its reason goes into problem and the path is put in
    // front of it here.
    auto recording = FromText(text, problem);
    if (!recording) {
        error = file.string() + ": " + problem;
    }
    return recording;
}

// Builds one compact JSON text, with its keys in a fixed order, from the scene's clock, the
// physics file and the navigation surfaces of the current level.
std::string RaceRecording::SettingsOf(const std::filesystem::path& contentFolder, const Engine::Scene& scene,
                                      float frameSeconds) {
    Json settings = {{"frame_seconds", frameSeconds}, {"fixed_step", scene.GetClock().FixedDeltaTime()}};
    std::string physics;
    // A physics file that cannot be read is no error: the "physics" key is then left out. A file
    // that reads but holds no "fields" object member gives null.
    std::string ignored;
    if (Engine::PosixFile::ReadAll(contentFolder / "settings" / "physics.json", physics, ignored) ==
        Engine::PosixFile::ReadOutcome::Read) {
        const Json parsed = Json::parse(physics, nullptr, false);
        settings["physics"] = parsed.is_object() && parsed.contains("fields") ? parsed["fields"] : Json();
    }
    Json navigation = Json::array();
    const auto* levels = scene.FindComponent<Level::LevelsManager>(true);
    // Without a levels manager or level info the loop is skipped, and "navigation" is written as
    // an empty list.
    if (const Level::LevelInfo* info = levels != nullptr ? levels->Info() : nullptr) {
        for (const Engine::NavMeshSurface* surface :
             info->GetNode().GetComponentsInChildren<Engine::NavMeshSurface>(true)) {
            navigation.push_back({{"layer_mask", surface->layerMask},
                                  {"agent_radius", surface->agentRadius},
                                  {"agent_height", surface->agentHeight},
                                  {"agent_max_climb", surface->agentMaxClimb},
                                  {"agent_max_slope", surface->agentMaxSlope},
                                  {"cell_size", surface->cellSize},
                                  {"cell_height", surface->cellHeight},
                                  {"tile_size", surface->tileSize}});
        }
    }
    settings["navigation"] = navigation;
    return settings.dump();
}

// Hashes names and bytes together, so renaming a file changes the digest as surely as editing it.
// A folder without files gives the hash's starting value, cbf29ce484222325.
std::optional<std::string> ContentDigest(const std::filesystem::path& contentFolder, std::string& error) {
    std::error_code failed;
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(contentFolder, failed);
         !failed && it != std::filesystem::recursive_directory_iterator(); it.increment(failed)) {
        if (it->is_regular_file(failed)) {
            // Paths are kept relative to the folder, so its own location does not enter the
            // digest.
            files.push_back(std::filesystem::relative(it->path(), contentFolder, failed));
        }
    }
    if (failed) {
        error = "cannot read the content folder '" + contentFolder.string() + "': " + failed.message();
        return std::nullopt;
    }
    // Directory iteration has no set order, and the hash depends on order, so the same files could
    // otherwise give different digests.
    std::sort(files.begin(), files.end());
    Digest digest;
    for (const std::filesystem::path& file : files) {
        std::string bytes;
        std::string problem;
        if (Engine::PosixFile::ReadAll(contentFolder / file, bytes, problem) !=
            Engine::PosixFile::ReadOutcome::Read) {
            error = "cannot read " + (contentFolder / file).string() + ": " + problem;
            return std::nullopt;
        }
        // Path and contents both go in with their lengths, which keeps the end of one from running
        // into the start of the next.
        digest.AddText(file.generic_string()).AddText(bytes);
    }
    return digest.Hex();
}

} // namespace Lumberlane
