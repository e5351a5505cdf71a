/*
 * Keeps a tree of nodes in which a parent, or the scene for roots, owns its children, and derives
 * world placement from local values on demand. Setters write the local value and mark the subtree
 * dirty; the next world read climbs to the nearest clean ancestor and recomputes downwards,
 * caching the result. A clean node therefore has clean ancestors, and a dirty one has dirty
 * descendants. Structural, layer and placement edits also bump counters on the scene, and
 * activation changes and new components are passed on to it.
 */
#include "engine/scene/node.h"

#include "engine/scene/layers.h"
#include "engine/scene/scene.h"

#include <algorithm>

namespace Engine {

namespace {
// Shared by all nodes, so no two recomputations get the same placement version.
uint64_t g_placementCounter = 1;

// An axis scaled to zero cannot be inverted; it yields 0 here instead of infinity or NaN.
float SafeDivide(float value, float divisor) {
    return divisor == 0.0f ? 0.0f : value / divisor;
}
Vec3 DivideComponents(const Vec3& value, const Vec3& divisor) {
    return {SafeDivide(value.x, divisor.x), SafeDivide(value.y, divisor.y), SafeDivide(value.z, divisor.z)};
}
} // namespace

Node::Node(Scene& scene, std::string name) : Object(std::move(name)), _scene(&scene) {}

Node::~Node() = default;

void Node::SetLayer(int layer) {
    // Out-of-range layers are clamped: 40 becomes 31 and -1 becomes 0.
    const int clamped = std::clamp(layer, 0, Layers::Count - 1);
    if (clamped != _layer) {
        _layer = clamped;
        ++_scene->_layerChanges;
    }
}

void Node::NameChanged() {
    ++_scene->_hierarchyChanges;
}

void Node::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    _scene->NodeActivationChanged(*this);
}

bool Node::ParentActive() const {
    // A root counts as having an active parent, so its own flag decides.
    return _parent ? _parent->_activeInHierarchy : true;
}

std::vector<Node*> Node::Children() const {
    std::vector<Node*> children;
    children.reserve(_children.size());
    for (const auto& child : _children) {
        children.push_back(child.get());
    }
    return children;
}

size_t Node::SiblingIndex() const {
    const auto& siblings = _parent ? _parent->_children : _scene->_roots;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    return 0;
}

void Node::SetSiblingIndex(size_t index) {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    const size_t current = SiblingIndex();
    // The index is the final position, counted after removal: moving B to 3 in A B C D first
    // leaves A C D, then gives A C D B. Larger values mean last.
    index = std::min(index, siblings.size() - 1);
    ++_scene->_hierarchyChanges;
    // Ownership is taken out first, as erasing a filled slot would destroy this node.
    auto owned = std::move(siblings[current]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(current));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

Node* Node::Root() {
    Node* node = this;
    while (node->_parent) {
        node = node->_parent;
    }
    return node;
}

// A node counts as its own child here, which lets SetParent refuse the node itself as well as its
// descendants.
bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* node = this; node; node = node->_parent) {
        if (node == ancestor) {
            return true;
        }
    }
    return false;
}

void Node::SetParent(Node* parent, bool keepWorldPlacement) {
    if (parent == _parent || (parent && parent->IsChildOf(this))) {
        // Setting the same parent again moves the node to the end of its siblings; a root set to
        // null stays where it is.
        if (parent == _parent && parent) {
            SetSiblingIndex(_parent->_children.size() - 1);
        }
        return;
    }
    // Read before the move, while the old parent still applies. The reads also leave the node
    // clean, so the marking below reaches its listeners.
    const Vec3 worldPosition = Position();
    const Quat worldRotation = Rotation();
    const Vec3 worldScale = LossyScale();

    ++_scene->_hierarchyChanges;
    auto& oldSiblings = _parent ? _parent->_children : _scene->_roots;
    auto it = std::find_if(oldSiblings.begin(), oldSiblings.end(),
                           [this](const auto& n) { return n.get() == this; });
    std::unique_ptr<Node> owned = std::move(*it);
    oldSiblings.erase(it);
    auto& newSiblings = parent ? parent->_children : _scene->_roots;
    newSiblings.push_back(std::move(owned));
    _parent = parent;

    MarkPlacementDirty();
    if (keepWorldPlacement) {
        if (!parent || parent->AtWorldOrigin()) {
            // Pooled objects move between holders at the origin: there the world placement is the local
            // one, and the world rotation is already normalized.
            _localPosition = worldPosition;
            _localRotation = worldRotation;
            _localScale = worldScale;
        } else {
            // The scale is written first because the call after it does the marking. A world scale
            // of 4 under a parent scale of 2 becomes a local 2.
            _localScale = DivideComponents(worldScale, parent->LossyScale());
            SetPositionAndRotation(worldPosition, worldRotation);
        }
    }
    // Told last, when the tree and the placement already have their new values.
    _scene->NodeActivationChanged(*this);
}

void Node::ReserveChildren(size_t count) {
    if (_children.capacity() < count) {
        // At least doubles, so requests growing by one do not reallocate each time: capacity 8
        // asked for 9 becomes 16.
        _children.reserve(std::max(count, 2 * _children.capacity()));
    }
}

Node* Node::CreateChild(std::string name) {
    return _scene->CreateNode(std::move(name), this);
}

// Walks one name per level through direct children, inactive ones included; the first match wins
// and is not backtracked from. An empty path gives this node, a missing name null.
Node* Node::Find(std::string_view path) const {
    const Node* node = this;
    while (!path.empty() && node) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& child : node->_children) {
            if (child->Name() == part) {
                next = child.get();
                break;
            }
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(node);
}

// Begins with the root's own name, whereas Find begins with a child's name.
std::string Node::Path() const {
    std::string path = Name();
    for (const Node* node = _parent; node; node = node->_parent) {
        path = node->Name() + "/" + path;
    }
    return path;
}

bool Node::AtWorldOrigin() const {
    UpdateWorldPlacement();
    return _worldPosition == Vec3::Zero() && _worldRotation == Quat::Identity() && _worldScale == Vec3::One();
}

void Node::AddPlacementListener(PlacementListener* listener) {
    // Listeners are not owned and are held once each, so one must be removed before it is
    // destroyed.
    if (std::find(_placementListeners.begin(), _placementListeners.end(), listener) ==
        _placementListeners.end()) {
        _placementListeners.push_back(listener);
    }
}

void Node::RemovePlacementListener(PlacementListener* listener) {
    std::erase(_placementListeners, listener);
}

void Node::MarkPlacementDirty() {
    ++_scene->_placementChanges;
    // A dirty node's descendants are dirty too, so the walk stops at the first one already marked.
    if (_worldDirty) {
        return;
    }
    _worldDirty = true;
    // The list is being iterated, so PlacementChanged must not add or remove listeners on this
    // node. Until the placement is read again, further changes do not notify.
    for (PlacementListener* listener : _placementListeners) {
        listener->PlacementChanged(*this);
    }
    for (auto& child : _children) {
        child->MarkPlacementDirty();
    }
}

// Const, yet it writes the cached fields, so reading a placement can modify this node and its
// ancestors.
void Node::UpdateWorldPlacement() const {
    if (!_worldDirty) {
        return;
    }
    if (_parent) {
        const Vec3& parentPosition = _parent->Position();
        const Quat& parentRotation = _parent->Rotation();
        const Vec3& parentScale = _parent->LossyScale();
        _worldRotation = parentRotation * _localRotation;
        _worldScale = Vec3::Scale(parentScale, _localScale);
        // Scale, then rotate, then offset: with an unrotated parent at x 10 and scale 2, local x 1
        // lands at 12.
        _worldPosition = parentPosition + parentRotation * Vec3::Scale(parentScale, _localPosition);
    } else {
        _worldPosition = _localPosition;
        _worldRotation = _localRotation;
        _worldScale = _localScale;
    }
    _worldDirty = false;
    _placementVersion = ++g_placementCounter;
}

void Node::SetLocalPosition(const Vec3& position) {
    _localPosition = position;
    MarkPlacementDirty();
}

void Node::SetLocalRotation(const Quat& rotation) {
    _localRotation = rotation.Normalized();
    MarkPlacementDirty();
}

void Node::SetLocalScale(const Vec3& scale) {
    _localScale = scale;
    MarkPlacementDirty();
}

const Vec3& Node::Position() const {
    UpdateWorldPlacement();
    return _worldPosition;
}

const Quat& Node::Rotation() const {
    UpdateWorldPlacement();
    return _worldRotation;
}

const Vec3& Node::LossyScale() const {
    UpdateWorldPlacement();
    return _worldScale;
}

void Node::SetPosition(const Vec3& position) {
    if (_parent && !_parent->AtWorldOrigin()) {
        // Inverts the formula of UpdateWorldPlacement: world x 12 under a parent at 10 with scale
        // 2 gives local 1.
        const Vec3 offset = _parent->Rotation().Inverse() * (position - _parent->Position());
        _localPosition = DivideComponents(offset, _parent->LossyScale());
    } else {
        _localPosition = position;
    }
    MarkPlacementDirty();
}

void Node::SetRotation(const Quat& rotation) {
    const bool underOrigin = !_parent || _parent->AtWorldOrigin();
    _localRotation = (underOrigin ? rotation : _parent->Rotation().Inverse() * rotation).Normalized();
    MarkPlacementDirty();
}

void Node::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Node::LookAt(const Vec3& worldTarget, const Vec3& up) {
    const Vec3 direction = worldTarget - Position();
    // A target at the node's own position gives no direction, so the rotation is kept.
    if (direction.SqrMagnitude() > 0.0f) {
        SetRotation(Quat::LookRotation(direction, up));
    }
}

Vec3 Node::TransformPoint(const Vec3& localPoint) const {
    return Position() + Rotation() * Vec3::Scale(LossyScale(), localPoint);
}

Vec3 Node::InverseTransformPoint(const Vec3& worldPoint) const {
    // Undoes TransformPoint in reverse order; an axis with zero scale comes back as 0.
    return DivideComponents(Rotation().Inverse() * (worldPoint - Position()), LossyScale());
}

Component* Node::AttachComponent(std::unique_ptr<Component> component, uint32_t hookMask) {
    Component* raw = component.get();
    raw->_node = this;
    raw->_hookMask = hookMask;
    raw->_typeId = ComponentCastDetail::TypeIdOf(*raw);
    _components.push_back(std::move(component));
    // The scene is told only once the node, hook mask and type id are set and the node owns the
    // component.
    _scene->ComponentAdded(*raw);
    return raw;
}

void Node::RemoveComponent(Component* component) {
    // Null and components of other nodes are ignored; the component must already be attached
    // somewhere, since GetNode dereferences its node.
    if (component && &component->GetNode() == this) {
        _scene->Destroy(component);
    }
}

} // namespace Engine
