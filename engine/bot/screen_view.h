#pragma once

#include "engine/core/vector2.h"
#include "engine/core/vector3.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class Scene;

// An interface element as a person sees it: where it stands on the screen (pixels from the bottom-left)
// and how big it is.
struct SeenElement {
    std::string name;
    Vec2 centre;
    Vec2 size;
    // Buttons: whether a press can reach it (no group above locks it or lets the pointer through, and an
    // engine Button on it is enabled and interactable).
    bool interactable = true;

    float Radius() const { return 0.5f * (size.x < size.y ? size.x : size.y); }
};

// The names of the interface elements the bot looks for. The bot knows the screen by what it shows, as a
// player learns it, not by the game's types: which buttons move the game on, the marker over the tree
// about to be chopped, the circle to aim into and the aim marker itself.
struct ScreenNames {
    std::vector<std::string> buttons;
    std::string selectedMarker;
    std::string targetCircle;
    std::string aimMarker;
    // The world direction the way ahead runs along, level.
    Vec3 ahead = Vec3::Forward();
};

// What is on the screen at one moment: the named elements that are drawn (active, not faded out to
// nothing, of a real size), read from the scene's interface model alone.
struct ScreenView {
    double time = 0.0;
    // Visible buttons among ScreenNames::buttons, in scene order: named nodes drawn with a graphic the
    // pointer can hit (whatever component answers the press).
    std::vector<SeenElement> buttons;
    std::optional<SeenElement> selectedMarker;
    std::optional<SeenElement> targetCircle;
    std::optional<SeenElement> aimMarker;
    // Where the way ahead (ScreenNames::ahead) meets the horizon in the picture, in pixels; absent
    // without a camera or while the view looks back. It sits on the middle of the screen while the view
    // looks straight ahead.
    std::optional<Vec2> aheadPoint;

    static ScreenView Read(const Scene& scene, const ScreenNames& names, double time);
};

class Node;

// Reads what ScreenView::Read reads, but finds the nodes of the wanted names once per change of the
// scene's hierarchy (a node made, removed, renamed or moved) instead of walking every node and comparing
// its name on each look; a look then visits those few nodes alone.
class ScreenReader {
public:
    struct NameMatch {
        bool button = false;
        bool selectedMarker = false;
        bool targetCircle = false;
        bool aimMarker = false;
        bool Any() const { return button || selectedMarker || targetCircle || aimMarker; }
    };
    struct Entry {
        const Node* node;
        NameMatch match;
    };

    ScreenReader(const Scene& scene, ScreenNames names);
    ScreenView Read(double time);
    const ScreenNames& Names() const { return _names; }

private:
    const Scene& _scene;
    ScreenNames _names;
    // The named nodes in walk order, valid while the scene's hierarchy count stays at _indexedAt.
    std::vector<Entry> _entries;
    uint64_t _indexedAt = 0;
    bool _indexed = false;
};

} // namespace Engine
