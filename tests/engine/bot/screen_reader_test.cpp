/*
 * Checks a reader that remembers the nodes it found against a fresh walk of the scene, through a
 * series of edits to one small hierarchy. The fixture sets up a canvas, a screen of known size and
 * the node names to look for. The test makes one reader before the edits and keeps it throughout;
 * after each edit it runs a frame and compares the reader's view with a newly read one, both
 * turned to text.
 */
#include "engine/bot/screen_view.h"
#include "engine/camera/screen.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "test_scene.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Engine::Node;
using Engine::ScreenView;
using Engine::SeenElement;
using Engine::Vec2;

// What a view shows, as text, so two views compare in one expectation that prints both.
std::string Describe(const ScreenView& view) {
    // std::to_string writes a float with six decimals, so positions and sizes are compared to that
    // precision, and a failed expectation shows them.
    const auto element = [](const SeenElement& seen) {
        return seen.name + "@" + std::to_string(seen.centre.x) + "," + std::to_string(seen.centre.y) + " " +
               std::to_string(seen.size.x) + "x" + std::to_string(seen.size.y) +
               (seen.interactable ? "" : " locked");
    };
    const auto slot = [&](const char* what, const std::optional<SeenElement>& seen) {
        return std::string(what) + ": " + (seen ? element(*seen) : "none") + "\n";
    };
    std::string text = "buttons:";
    for (const SeenElement& button : view.buttons) {
        text += " " + element(button);
    }
    return text + "\n" + slot("marker", view.selectedMarker) + slot("circle", view.targetCircle) +
           slot("aim", view.aimMarker);
}

class ScreenReaderTest : public TestSupport::SceneTest {
protected:
    ScreenReaderTest() {
        Engine::Screen::SetSize(1000, 500);
        canvas = GetScene().CreateNode("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        names.buttons = {"StartButton"};
        names.selectedMarker = "HealthBar";
        names.targetCircle = "TargetCircle";
        names.aimMarker = "Aim";
    }
    // The screen size is global, so it goes back to the defaults here; otherwise later tests would
    // start with 1000 x 500.
    ~ScreenReaderTest() override {
        Engine::Screen::SetSize(Engine::Screen::DefaultWidth, Engine::Screen::DefaultHeight);
    }
    Node* MakeElement(const std::string& name, Vec2 centre, Node* parent = nullptr) {
        Node* node = GetScene().CreateNode(name, parent != nullptr ? parent : canvas);
        node->AddComponent<Engine::Image>()->GetRectTransform().SetSizeDelta({40, 40});
        node->SetPosition({centre.x, centre.y, 0});
        return node;
    }

    Engine::ScreenNames names;
    Node* canvas = nullptr;
};

// The reader keeps the nodes it found until the hierarchy changes; after every kind of change (and after
// a change of activity, which is no change of the hierarchy) it must see what a walk of the whole scene
// sees.
TEST_F(ScreenReaderTest, SeesWhatAWalkOfTheSceneSeesAfterEveryChange) {
    Node* group = GetScene().CreateNode("Group", canvas);
    Node* firstAim = MakeElement("Aim", {100, 100}, group);
    Node* plain = MakeElement("Plain", {200, 100});
    Node* marker = MakeElement("HealthBar", {300, 100});
    Node* hidden = GetScene().CreateNode("Hidden", canvas);
    hidden->SetActive(false);
    MakeElement("StartButton", {400, 100});
    Engine::ScreenReader reader(GetScene(), names);
    // Filled by the third change and used by later ones, so it lives outside the list and is
    // captured by reference.
    Node* secondAim = nullptr;

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // Each change starts from the state the previous ones left, so the order matters. The marker,
    // for instance, goes under a switched-off node, and the next change switches that node on,
    // which tests the same marker both ways.
    const std::vector<Change> changes{
        {"nothing", [] {}},
        {"a plain node renamed to a wanted name", [&] { plain->SetName("TargetCircle"); }},
        {"a second aim made after the first",
         [&] {
             secondAim = MakeElement("Aim", {500, 100});
         }},
        {"the group of the first aim switched off", [&] { group->SetActive(false); }},
        {"the group switched on again", [&] { group->SetActive(true); }},
        {"the second aim moved before the group", [&] { secondAim->SetSiblingIndex(0); }},
        {"the marker moved under a switched-off node", [&] { marker->SetParent(hidden); }},
        {"the switched-off node switched on", [&] { hidden->SetActive(true); }},
        {"the second aim destroyed",
         [&] {
             GetScene().Destroy(secondAim);
             GetScene().FlushDestroyed();
         }},
        {"the circle renamed away", [&] { plain->SetName("Plain"); }},
        {"the first aim renamed away", [&] { firstAim->SetName("Pointer"); }},
    };
    for (const Change& change : changes) {
        change.apply();
        Frame(1.0f / 60.0f);
        EXPECT_EQ(Describe(reader.Read(0.0)), Describe(ScreenView::Read(GetScene(), names, 0.0)))
            << change.what;
    }
    // The changes above reach every slot at least once: a check that the comparison is not of two empties.
    EXPECT_TRUE(reader.Read(0.0).selectedMarker.has_value());
    // One start button was made and no change touches it, so exactly one must be left at the end.
    EXPECT_EQ(reader.Read(0.0).buttons.size(), 1u);
}

} // namespace
