/*
 * Turns the frame's pointer transitions into handler calls on nodes. In the UI phase each down,
 * move or up raycasts the canvases for the topmost graphic, updates the set of hovered nodes, then
 * calls the handlers found on the hit node or its ancestors. A press stores the nodes that will
 * receive the later drag, release and click, so those events depend on where the press began. The
 * stored nodes are held by Ref and looked up again before use, because handlers run in between and
 * may change the tree.
 */
#include "engine/ui/event_system.h"

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout_system.h"

#include <algorithm>

namespace Engine {

namespace {

// A disabled component does not count, so the search for a handler passes on to the ancestors of a
// node whose only handler is switched off.
template <typename Handler> bool HasHandler(const Node& node) {
    for (size_t i = 0; i < node.ComponentCount(); ++i) {
        Component* component = node.ComponentAt(i);
        if (ComponentCast<Handler>(component) && component->IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

// The node itself or its nearest ancestor with a live handler.
template <typename Handler> Node* FindHandler(Node* from) {
    for (Node* node = from; node; node = node->Parent()) {
        if (HasHandler<Handler>(*node)) {
            return node;
        }
    }
    return nullptr;
}

// Calls every live handler on the node; the list is taken first since handlers may change the node.
template <typename Handler, typename Call> void Execute(Node* node, Call&& call) {
    if (!node) {
        return;
    }
    std::vector<Ref<Component>> targets;
    for (size_t i = 0; i < node->ComponentCount(); ++i) {
        Component* component = node->ComponentAt(i);
        if (ComponentCast<Handler>(component) && component->IsActiveAndEnabled()) {
            targets.emplace_back(component);
        }
    }
    for (const Ref<Component>& target : targets) {
        Component* component = target.Get();
        // Checked again just before the call: an earlier handler in this list may have disabled or
        // destroyed this component.
        if (component && component->IsActiveAndEnabled()) {
            call(*ComponentCast<Handler>(component));
        }
    }
}

// Visits the node's components of a type that are not being destroyed, in place: hit tests walk every node
// of every canvas on each pointer move, so they build no lists.
template <typename T, typename Visit> void ForEachComponent(const Node& node, Visit&& visit) {
    // The count is read again on each pass and the visitor gets live components, so it must not
    // add or remove any. It also sees disabled ones and has to filter them itself.
    for (size_t i = 0; i < node.ComponentCount(); ++i) {
        if (auto* typed = ComponentCast<T>(node.ComponentAt(i)); typed && !typed->IsDestroying()) {
            visit(*typed);
        }
    }
}

// Depth-first in drawing order; the last hit is the topmost.
void RaycastTree(Node& node, Vec2 point, bool blocked, Graphic*& top) {
    // An inactive node hides its whole subtree from the pointer.
    if (!node.ActiveInHierarchy() || node.IsDestroying()) {
        return;
    }
    ForEachComponent<CanvasGroup>(node, [&](const CanvasGroup& group) {
        if (group.IsActiveAndEnabled()) {
            // The flag is passed by value, so it reaches the children but not the siblings. Below
            // a blocking group, a group that ignores its parents and blocks raycasts itself turns
            // blocked from true to false, making its subtree hittable again.
            blocked = (group.IgnoreParentGroups() ? false : blocked) || !group.BlocksRaycasts();
        }
    });
    if (!blocked) {
        ForEachComponent<Graphic>(node, [&](Graphic& graphic) {
            const RectTransform* rect = node.GetComponent<RectTransform>();
            if (rect && graphic.IsActiveAndEnabled() && graphic.RaycastTarget() &&
                rect->ContainsScreenPoint(point)) {
                // Overwritten by each later hit: children win over their parent, and later
                // siblings over earlier ones.
                top = &graphic;
            }
        });
    }
    // Children are visited even when blocked, since a group further down may ignore the groups
    // above it.
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        RaycastTree(*node.Child(i), point, blocked, top);
    }
}

// The tree walk starts at the canvas node and sees only the groups from there down, so those on
// its ancestors have to be folded into the starting value.
bool BlockedAbove(const Node& canvasNode) {
    return canvasNode.Parent() && !CanvasGroup::AllowsRaycasts(*canvasNode.Parent());
}

} // namespace

EventSystem::EventSystem(Scene& scene) : SceneService(scene) {
    // Layout registers for the UI phase first, so hits are tested against this frame's layout.
    scene.Service<UiLayoutSystem>();
    scene.Service<InputSystem>();
    scene.RegisterPhase(FramePhase::Ui, this);
}

EventSystem::~EventSystem() {
    GetScene().UnregisterPhase(FramePhase::Ui, this);
}

Graphic* EventSystem::Raycast(Vec2 screenPoint) const {
    Graphic* top = nullptr;
    const UiLayoutSystem* layout = GetScene().FindService<UiLayoutSystem>();
    if (!layout) {
        return nullptr;
    }
    layout->RootCanvasesBottomToTop(_roots);
    // The same result variable runs through all canvases from bottom to top, so a hit on a higher
    // canvas replaces one below.
    for (Canvas* canvas : _roots) {
        if (canvas->IsActiveAndEnabled()) {
            RaycastTree(canvas->GetNode(), screenPoint, BlockedAbove(canvas->GetNode()), top);
        }
    }
    return top;
}

bool EventSystem::IsPointerOverUi() const {
    const Vec3 pointer = Input::MousePosition();
    return Raycast({pointer.x, pointer.y}) != nullptr;
}

PointerEventData EventSystem::MakeData(Vec2 position, Node* hit) {
    PointerEventData data;
    data.position = position;
    data.pressPosition = _pressPosition;
    // Measured from the last recorded position, which is then moved on, so build the data once per
    // event. From (100, 50) to (104, 53) gives (4, 3), and a second call at the same place would
    // give zero.
    data.delta = position - _lastPosition;
    data.pressTarget = _press.Get();
    data.hovered = hit;
    _lastPosition = position;
    return data;
}

// The hovered set is the hit node plus all its ancestors. Going from one button to another in the
// same panel exits the first and enters the second, while the panel gets neither call. A null hit
// exits everything.
void EventSystem::Hover(Node* hit, PointerEventData& data) {
    std::vector<Node*> chain;
    for (Node* node = hit; node; node = node->Parent()) {
        chain.push_back(node);
    }
    // Exit what is no longer under the pointer, nearest first.
    std::vector<Ref<Node>> stillHovered;
    for (const Ref<Node>& ref : _hovered) {
        Node* node = ref.Get();
        if (!node) {
            continue;
        }
        if (std::find(chain.begin(), chain.end(), node) == chain.end()) {
            Execute<IPointerExitHandler>(node,
                                         [&](IPointerExitHandler& handler) { handler.OnPointerExit(data); });
        } else {
            stillHovered.push_back(ref);
        }
    }
    // Enter what newly is, nearest first.
    for (Node* node : chain) {
        const bool known = std::any_of(stillHovered.begin(), stillHovered.end(),
                                       [node](const Ref<Node>& ref) { return ref.Get() == node; });
        if (!known) {
            Execute<IPointerEnterHandler>(
                node, [&](IPointerEnterHandler& handler) { handler.OnPointerEnter(data); });
        }
    }
    // Rebuilt from the chain rather than patched, which keeps it ordered nearest first for the
    // next round of exits.
    _hovered.clear();
    for (Node* node : chain) {
        _hovered.emplace_back(node);
    }
}

void EventSystem::Press(Vec2 position) {
    Graphic* graphic = Raycast(position);
    Node* hit = graphic ? &graphic->GetNode() : nullptr;
    _pressed = true;
    _pressPosition = position;
    // Set before the data is built, so a press reports a delta of zero instead of the jump from
    // the previous pointer position.
    _lastPosition = position;
    // Enter handlers run before the new press target is known; clearing it keeps them from seeing
    // the one of an earlier press.
    _press = nullptr;
    PointerEventData data = MakeData(position, hit);
    Hover(hit, data);

    // Destruction waits for the end of the frame, so the hit node is still there after the enters.
    _click = FindHandler<IPointerClickHandler>(hit);
    // Click, drag and down targets are searched separately, so one press may give three different
    // nodes, such as a button inside a draggable list.
    _drag = FindHandler<IDragHandler>(hit);
    Node* press = FindHandler<IPointerDownHandler>(hit);
    // With no down handler on the path, the click node stands in as press target and can still
    // receive the pointer up.
    _press = press ? press : _click.Get();
    data.pressTarget = _press.Get();
    if (press) {
        Execute<IPointerDownHandler>(press,
                                     [&](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
    }
}

void EventSystem::Move(Vec2 position) {
    // Without a press only the position is tracked: no raycast, no hover changes, no drag.
    if (!_pressed) {
        _lastPosition = position;
        return;
    }
    Graphic* graphic = Raycast(position);
    Node* hit = graphic ? &graphic->GetNode() : nullptr;
    PointerEventData data = MakeData(position, hit);
    Hover(hit, data);
    // Goes to the node caught at the press, even when the pointer has since left it.
    Execute<IDragHandler>(_drag.Get(), [&](IDragHandler& handler) { handler.OnDrag(data); });
}

void EventSystem::Release(Vec2 position) {
    if (!_pressed) {
        return;
    }
    Graphic* graphic = Raycast(position);
    Node* hit = graphic ? &graphic->GetNode() : nullptr;
    PointerEventData data = MakeData(position, hit);
    _pressed = false;
    // The up call goes to the pressed node wherever the pointer is now, so a control can end its
    // pressed state.
    Execute<IPointerUpHandler>(_press.Get(), [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
    Node* clickAtRelease = FindHandler<IPointerClickHandler>(hit);
    // Handler nodes are compared, not the graphics hit: pressing a button's label and releasing on
    // its icon still clicks, because both lead up to the button. Releasing over nothing gives null
    // and no click.
    if (clickAtRelease && clickAtRelease == _click.Get()) {
        Execute<IPointerClickHandler>(clickAtRelease,
                                      [&](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
    }
    // A lifted touch is over nothing.
    Hover(nullptr, data);
    // Cleared last, after the up, click and exit handlers have run.
    _press = nullptr;
    _click = nullptr;
    _drag = nullptr;
}

void EventSystem::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Ui) {
        return;
    }
    using Kind = Input::PointerTransition::Kind;
    // Copied, so a handler that feeds the input cannot change the list under the loop.
    const auto transitions = Input::PointerTransitions();
    _transitions.assign(transitions.begin(), transitions.end());
    // Played in order, so a down and an up within the same frame still produce a full click.
    for (const Input::PointerTransition& event : _transitions) {
        switch (event.kind) {
        case Kind::Down:
            Press(event.position);
            break;
        case Kind::Move:
            Move(event.position);
            break;
        case Kind::Up:
            Release(event.position);
            break;
        }
    }
}

} // namespace Engine
