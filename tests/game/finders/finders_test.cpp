/*
 * Places small bodies in a physics scene and checks which components the finders return, in what
 * order and under which keys. A finder asks the physics world for colliders by ray, sweep or
 * overlap, filters them by layer, and uses its pick place to get from a collider to the wanted
 * component. Sorted results are keyed by squared distance or by angle, while plain lists hold no
 * keys. Colliders sit on a child of the node that carries the component, so the place that is hit
 * and the place that is measured can be set apart.
 */
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/query_recorder.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene.h"
#include "game/utilities/finders/component_picker.h"
#include "game/utilities/finders/in_radius_finder.h"
#include "game/utilities/finders/in_view_finder.h"
#include "game/utilities/finders/navigation.h"
#include "game/utilities/finders/ray_direction_finder.h"
#include "game/utilities/finders/sphere_cast_finder.h"
#include "game/utilities/finders/sphere_overlap_finder.h"

#include "test_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace Utilities::Finders;
using Engine::Node;
using Engine::Vec3;

// What the finders look for: a marker component, like a tree, on the root of a small body.
class Target : public Engine::Component {};

class FindersTest : public TestSupport::SceneTest {
protected:
    // A root carrying a Target with a sphere collider on a child "Body" (offset from the root).
    Target* AddTarget(const Vec3& position, const Vec3& bodyOffset = {}, float radius = 0.4f) {
        Node* root = GetScene().CreateNode("Target");
        root->SetPosition(position);
        auto* target = root->AddComponent<Target>();
        // The collider goes on the child, so a search has to climb to the parent to reach the
        // Target, and the offset moves the body without moving the root that keys are measured
        // from.
        Node* body = root->CreateChild("Body");
        body->SetLocalPosition(bodyOffset);
        body->AddComponent<Engine::SphereCollider>(radius);
        return target;
    }
    Engine::Collider* BodyOf(Target* target) {
        // Relies on the child named Body that AddTarget creates; other nodes have no such child to
        // find.
        return target->GetNode().Find("Body")->GetComponent<Engine::Collider>();
    }
    // Sees every layer and picks the Target above the body.
    template <typename F> static void Configure(F& finder, float distance) {
        // Works for any finder that has these three fields. Finders that are given a distance with
        // each call can pass 0 here.
        finder.distance = distance;
        finder.layerMask = Engine::Physics::AllLayers;
        finder.pickPlace = PickPlace::Parent;
    }
};

TEST_F(FindersTest, PickPlacesFindTheComponentWhereTheyName) {
    Target* loose = AddTarget({0, 0, 0});
    Target* carried = AddTarget({5, 0, 0});
    // Kinematic, so physics does not move it. The rigid body sits on the root beside the Target,
    // which is where the attached-body lookup ends.
    carried->GetNode().AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    Engine::Collider& looseBody = *BodyOf(loose);
    Engine::Collider& carriedBody = *BodyOf(carried);

    EXPECT_EQ(ComponentPicker::GetElement<Target>(looseBody, PickPlace::Self), nullptr)
        << "the body has none";
    EXPECT_EQ(ComponentPicker::GetElement<Target>(looseBody, PickPlace::Parent), loose);
    EXPECT_EQ(ComponentPicker::GetElement<Target>(looseBody, PickPlace::AttachedRigidbody), nullptr)
        << "no rigid body";
    EXPECT_EQ(ComponentPicker::GetElement<Target>(carriedBody, PickPlace::AttachedRigidbody), carried);
    EXPECT_EQ(CollisionUtility::GetComponentOnRigidbody<Target>(carriedBody), carried);
    // A value outside the enum finds nothing instead of falling back to one of the named places.
    EXPECT_EQ(ComponentPicker::GetElement<Target>(looseBody, static_cast<PickPlace>(7)), nullptr);
    // Asking for a Node gives the collider's own node, although a node is not a component.
    EXPECT_EQ(ComponentPicker::GetElement<Node>(looseBody, PickPlace::Self), &looseBody.GetNode());
}

TEST_F(FindersTest, SortedRayIsNoneOnlyWhenNothingIsHit) {
    RayDirectionFinder finder;
    Configure(finder, 10);
    SortedFinds<Target> found;
    EXPECT_FALSE(finder.FindAll(Vec3{0, 0, 0}, Vec3::Forward(), found));

    GetScene().CreateNode("Rock")->AddComponent<Engine::BoxCollider>(Vec3{1, 1, 1});
    GetScene().Find("Rock")->SetPosition({0, 0, 3});
    // The return value tells whether the ray hit something, not whether a component was found, so
    // a caller still has to look at the list.
    EXPECT_TRUE(finder.FindAll(Vec3{0, 0, 0}, Vec3::Forward(), found)) << "a hit without a Target";
    EXPECT_TRUE(found.Empty());
}

TEST_F(FindersTest, SortedRayKeysByTheNodeAndMovesTakenKeysUntilFree) {
    // Three roots at the same distance from the origin (their bodies sit on the ray at different depths),
    // and one root nearer whose body lies furthest along the ray.
    Target* a = AddTarget({3, 0, 4}, {-3, 0, 0});
    // The root is (-3, 0, 4), as far from the origin as a's: 9 + 16 = 25 squared. The offset puts
    // its body on the ray at z = 6, behind a's at z = 4; c's body follows at z = 9.
    Target* b = AddTarget({-3, 0, 4}, {3, 0, 2});
    Target* c = AddTarget({0, 0, 5}, {0, 0, 4});
    Target* near = AddTarget({0, 3, 0}, {0, -3, 12});
    RayDirectionFinder finder;
    Configure(finder, 20);
    SortedFinds<Target> found;
    ASSERT_TRUE(finder.FindAll(Engine::Ray{{0, 0, 0}, Vec3::Forward()}, found));

    ASSERT_EQ(found.Size(), 4u);
    EXPECT_EQ(found[0].second, near);
    // Keys are squared distances to the root: 3 * 3 = 9. This target comes first although its
    // body, at z = 12, is the last one the ray meets.
    EXPECT_FLOAT_EQ(found[0].first, 9.0f);
    // In hit order: a's body is nearest on the ray, then b's, then c's.
    EXPECT_EQ(found[1].second, a);
    EXPECT_FLOAT_EQ(found[1].first, 25.0f);
    EXPECT_EQ(found[2].second, b);
    // Key 25 is already taken by a, so b moves up by 0.01. For c both 25 and 25.01 are taken,
    // which leaves 25.02. A key may therefore be slightly more than the true squared distance.
    EXPECT_FLOAT_EQ(found[2].first, 25.01f);
    EXPECT_EQ(found[3].second, c);
    EXPECT_FLOAT_EQ(found[3].first, 25.02f);
}

TEST_F(FindersTest, SortedSweepKeepsTheFirstOfTwoAtOneKey) {
    Target* first = AddTarget({3, 0, 4}, {-3, 0, 0});
    AddTarget({-3, 0, 4}, {3, 0, 2});
    SphereCastFinder finder;
    // The distance of 0 has no effect here, because each search below passes its own.
    Configure(finder, 0);
    finder.radius = 0.2f;
    SortedFinds<Target> sorted;
    ASSERT_TRUE(finder.FindAllSorted(Vec3{0, 0, 0}, Vec3::Forward(), 20.0f, sorted));
    // Both roots have the key 25, but unlike the ray finder the sweep drops the later one instead
    // of moving its key.
    ASSERT_EQ(sorted.Size(), 1u);
    EXPECT_EQ(sorted.First(), first);

    std::vector<Target*> all;
    EXPECT_TRUE(finder.FindAll(Vec3{0, 0, 0}, Vec3::Forward(), 20.0f, all));
    EXPECT_EQ(all.size(), 2u) << "the unsorted list keeps both";
    // A sphere of radius 0.2 swept 1 unit reaches z = 1.2, while the nearest body begins at 4 -
    // 0.4 = 3.6.
    EXPECT_FALSE(finder.FindAll(Vec3{0, 0, 0}, Vec3::Forward(), 1.0f, all)) << "the given distance counts";
    // The list held two targets from the search before, so a search that hits nothing also empties
    // it.
    EXPECT_TRUE(all.empty());
}

TEST_F(FindersTest, ViewAngleKeepsTargetsWithinHalfTheAngleByAngle) {
    // From the origin looking along +z: targets 10, 44 and 46 degrees to the right, and one behind.
    const auto at = [](float degrees) {
        // 57.29578 is the number of degrees in a radian.
        const float radians = degrees / 57.29578f;
        // Each target stands 4 units out, well within the search radius of 6, so the angle alone
        // decides who is kept.
        return Vec3{4 * std::sin(radians), 0, 4 * std::cos(radians)};
    };
    Target* ten = AddTarget(at(10));
    Target* fortyFour = AddTarget(at(44));
    AddTarget(at(46));
    AddTarget(at(180));
    InViewFinder finder;
    finder.radius = 6;
    // The full width of the view, 45 degrees to each side: 44 is inside and 46 is out.
    finder.angle = 90;
    finder.layerMask = Engine::Physics::AllLayers;
    finder.pickPlace = PickPlace::Parent;

    SortedFinds<Target> found;
    ASSERT_TRUE(finder.FindWithClosestAngle(Vec3{0, 0, 0}, Vec3::Forward(), found));
    ASSERT_EQ(found.Size(), 2u);
    EXPECT_EQ(found[0].second, ten);
    // The key is the angle in degrees, so the order is by closeness to the view's centre and not
    // by distance.
    EXPECT_NEAR(found[0].first, 10.0f, 1e-3f);
    EXPECT_EQ(found[1].second, fortyFour);

    // A new node stands at the origin facing +z, so these overloads have to agree with the search
    // above.
    Node* looker = GetScene().CreateNode("Looker");
    EXPECT_EQ(finder.FindWithClosestAngle<Target>(*looker), ten);
    std::vector<Target*> inView;
    finder.FindAll(*looker, inView);
    EXPECT_EQ(inView.size(), 2u);

    // The bound itself counts: a view exactly twice a target's angle still sees it.
    finder.angle = 2 * InViewFinder::GetAngle(fortyFour->GetNode(), *looker);
    EXPECT_TRUE(finder.IsInView(fortyFour->GetNode(), *looker));
    // This limit is in radians and counts from the centre to one side. The target at 44 degrees is
    // not seen with a limit of 44, but is with 45.
    EXPECT_FALSE(Navigation::InView(*looker, fortyFour->GetNode(), 44.0f / 57.29578f));
    EXPECT_TRUE(Navigation::InView(*looker, fortyFour->GetNode(), 45.0f / 57.29578f));
}

// The development tools draw a view finder's cone: with a recorder on the world, each search notes its
// cone (where, which way, how far, how wide) beside the overlap it asked.
TEST_F(FindersTest, ViewSearchNotesItsConeWhileTheWorldRecords) {
    InViewFinder finder;
    finder.radius = 6;
    finder.angle = 70;
    finder.layerMask = Engine::Physics::AllLayers;
    SortedFinds<Target> found;
    Engine::QueryRecorder recorder;
    // The recorder is a local of this test, so it has to be taken off the world again before the
    // test ends.
    GetScene().Service<Engine::PhysicsWorld>().SetQueryRecorder(&recorder);
    finder.FindWithClosestAngle(Vec3{1, 0, 2}, Vec3::Right(), found);
    GetScene().Service<Engine::PhysicsWorld>().SetQueryRecorder(nullptr);
    // Searched once more without the recorder; the count of two below shows that this search left
    // no note.
    finder.FindWithClosestAngle(Vec3{1, 0, 2}, Vec3::Right(), found);

    ASSERT_EQ(recorder.Queries().size(), 2u);
    // The cone is noted ahead of the overlap it belongs to.
    const Engine::RecordedQuery& cone = recorder.Queries()[0];
    EXPECT_EQ(cone.kind, Engine::RecordedQuery::Kind::ViewCone);
    EXPECT_EQ(cone.origin, Vec3(1, 0, 2));
    EXPECT_EQ(cone.direction, Vec3::Right());
    EXPECT_EQ(cone.radius, 6.0f);
    // The full width as set on the finder, not the half that targets are compared with.
    EXPECT_EQ(cone.angle, 70.0f);
    EXPECT_EQ(recorder.Queries()[1].kind, Engine::RecordedQuery::Kind::OverlapSphere);
}

TEST_F(FindersTest, AnglesOfParallelDirectionsStayDefined) {
    Target* ahead = AddTarget({0, 0, 3});
    Node* looker = GetScene().CreateNode("Looker");
    // The dot of two unit vectors may come out a hair above 1; the angle is then 0, not NaN.
    const float angle = InViewFinder::GetAngle(ahead->GetNode(), Vec3{0, 0, 0}, Vec3{0, 0, 1.0000001f});
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(InViewFinder::GetAngle(ahead->GetNode(), *looker), 0.0f);
}

TEST_F(FindersTest, NearestItemsTakeTheFirstOfEqualDistances) {
    Node* left = GetScene().CreateNode("Left");
    left->SetPosition({-2, 0, 0});
    Node* right = GetScene().CreateNode("Right");
    right->SetPosition({2, 0, 0});
    Node* far = GetScene().CreateNode("Far");
    far->SetPosition({0, 0, 9});
    // Left and right are both 2 units away. Swapping them in the list swaps the answer, so a later
    // item has to be strictly nearer to win.
    EXPECT_EQ(Navigation::GetNearest(std::vector<Node*>{far, left, right}, Vec3{0, 0, 0}), left);
    EXPECT_EQ(Navigation::GetNearest(std::vector<Node*>{far, right, left}, Vec3{0, 0, 0}), right);
    EXPECT_EQ(Navigation::GetNearest(std::vector<Node*>{}, Vec3{0, 0, 0}), nullptr);
    // The node measured from is not left out: at distance 0 it is its own nearest.
    EXPECT_EQ(Navigation::GetNearest(std::vector<Node*>{left, far}, *far), far);

    Target* a = AddTarget({0, 0, 3});
    Target* b = AddTarget({0, 0, -3});
    InRadiusFinder radius;
    radius.radius = 5;
    radius.layerMask = Engine::Physics::AllLayers;
    radius.pickPlace = PickPlace::Parent;
    EXPECT_EQ(radius.FindNearest<Target>(Vec3{0, 0, 0}), a) << "a's collider comes first in overlap order";
    // The second argument is a target to pass over, which leaves b.
    EXPECT_EQ(radius.FindFirst<Target>(Vec3{0, 0, 0}, a), b);
    EXPECT_TRUE(radius.Has(Vec3{0, 0, 0}));
    // The nearest body is centred at z = 3, 37 units from here and far outside the radius of 5.
    EXPECT_FALSE(radius.Has(Vec3{0, 0, 40}));
}

TEST_F(FindersTest, OverlapFindersUseTheirSharedSettings) {
    Target* tagged = AddTarget({1, 0, 0});
    tagged->GetNode().SetTag("Tree");
    Target* other = AddTarget({-1, 0, 0});
    // The layer goes on the body, because the mask is matched against the node that holds the
    // collider.
    BodyOf(other)->GetNode().SetLayer(3);

    SphereOverlapFinder sphere;
    sphere.radius = 3;
    // A mask with the single bit of layer 0, where the tagged target's body was left.
    sphere.settings.layerMask = 1u << 0;
    sphere.settings.pickPlace = PickPlace::Parent;
    std::vector<Target*> found;
    ASSERT_TRUE(sphere.Find(Vec3{0, 0, 0}, found));
    EXPECT_EQ(found, std::vector<Target*>{tagged}) << "layer 3 is outside the mask";
    EXPECT_FALSE(sphere.Find(Vec3{0, 0, 50}, found));

    InRadiusFinder radius;
    radius.radius = 3;
    radius.layerMask = Engine::Physics::AllLayers;
    radius.pickPlace = PickPlace::Parent;
    // With all layers open both bodies are reached, so it is the tag that leaves the other one
    // out. The tag sits on the root and not on the body that was hit.
    radius.FindAllWithTag(Vec3{0, 0, 0}, 3.0f, "Tree", found);
    EXPECT_EQ(found, std::vector<Target*>{tagged});
}

} // namespace
