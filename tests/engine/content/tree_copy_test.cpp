/*
 * Builds a small template in code, copies it with CopyTree, and compares the copy with its source.
 * The constructor fills the template with one case of each kind that a copy treats differently:
 * references into the tree, references out of it, null, a component that refers to itself, a
 * shared asset, an owned object and a disabled component. The tests then check where references
 * lead, when the copy comes alive, what a failed copy leaves behind, and that Clone works on an
 * owned object by itself.
 */
#include "content_test_types.h"

#include "engine/content/asset_database.h"
#include "engine/content/tree_copy.h"
#include "engine/scene/scene.h"
#include "log_capture.h"
#include "math_print.h"
#include "test_scene.h"

#include <gtest/gtest.h>

namespace {

using ContentTest::AllFields;
using ContentTest::Probe;

class TreeCopy : public TestSupport::SceneTest {
protected:
    TreeCopy() {
        ContentTest::RegisterTestTypes(Engine::TypeRegistry::Shared());
        _assets.AddSource("settings/test.json", R"({"type": "Settings"})");
        // Template/Body/Hand with references inside the tree and to "Outside".
        _outside = GetScene().CreateNode("Outside");
        _outsideProbe = _outside->AddComponent<Probe>();
        // Made for building rather than as a running node: components added below do not get
        // OnCreate, so their counters stay at zero and fields can be set at leisure.
        _template = GetScene().CreateNodeForBuild("Template");
        _template->SetTag("Obstacle");
        _template->SetLayer(7);
        _template->SetLocalScale({2, 2, 2});
        _body = _template->CreateChild("Body");
        _body->SetLocalPosition({0, 1, 0});
        _hand = _body->CreateChild("Hand");
        _rootProbe = _template->AddComponent<Probe>();
        _rootProbe->value = 7;
        // One reference into the tree and, on the next line, one out of it: the first must move to
        // the copied Hand, the second must stay.
        _rootProbe->target = _hand;
        _rootProbe->partner = _outsideProbe;
        _fields = _body->AddComponent<AllFields>();
        _fields->target = _template;
        // Mixes an inside, an outside and an empty reference in one list, so each element must be
        // handled for itself and the empty one must stay in place.
        _fields->points = {_hand, _outside, nullptr};
        _fields->peer = _fields;
        _fields->settings = _assets.Load<ContentTest::Settings>("settings/test.json");
        _fields->steps = {{0.5f, {1, 2}, {ContentTest::Side::Player}}};
        // Compared exactly later. Passing through a float would change it, since 0.1 rounds
        // differently there.
        _fields->precise = 0.1;
        // Below the range of a 32-bit integer, so a copy through one would not keep the value.
        _fields->total = -5'000'000'000;
        // Fits in an unsigned byte but not in a signed one.
        _fields->lives = 250;
        // Held by its concrete type first, so seconds can be set before ownership moves to the
        // field.
        auto wait = std::make_unique<ContentTest::Wait>();
        wait->seconds = 3;
        _fields->behaviour = std::move(wait);
        _handProbe = _hand->AddComponent<Probe>();
        // Switched off before copying, to show that a copy takes over the flag.
        _handProbe->SetEnabled(false);
        _handProbe->partner = _rootProbe;
    }

    Engine::AssetDatabase _assets{"unused"};
    Engine::Node* _outside;
    Probe* _outsideProbe;
    Engine::Node* _template;
    Engine::Node* _body;
    Engine::Node* _hand;
    Probe* _rootProbe;
    AllFields* _fields;
    Probe* _handProbe;
};

TEST_F(TreeCopy, ReferencesInsideTheTreePointIntoTheCopyAndOutsideOnesAreKept) {
    Engine::Node* copy =
        Engine::CopyTree(*_template, GetScene(), nullptr, {5, 0, 0}, Engine::Quat::Euler(0, 90, 0));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, _template);
    Engine::Node* body = copy->Find("Body");
    Engine::Node* hand = copy->Find("Body/Hand");
    ASSERT_TRUE(body && hand);
    auto* rootProbe = copy->GetComponent<Probe>();
    auto* fields = body->GetComponent<AllFields>();
    auto* handProbe = hand->GetComponent<Probe>();
    ASSERT_TRUE(rootProbe && fields && handProbe);

    // Holds although the source with the same name is in the same scene: no suffix is added to
    // tell them apart.
    EXPECT_EQ(copy->Name(), "Template") << "the copy keeps the source's name exactly";
    EXPECT_EQ(copy->Tag(), "Obstacle");
    EXPECT_EQ(copy->Layer(), 7);
    EXPECT_EQ(copy->LocalScale(), Engine::Vec3(2, 2, 2));
    EXPECT_EQ(body->LocalPosition(), Engine::Vec3(0, 1, 0));
    EXPECT_TRUE(TestSupport::Near(copy->Position(), {5, 0, 0}));

    EXPECT_EQ(rootProbe->value, 7);
    EXPECT_EQ(rootProbe->target.Get(), hand);
    EXPECT_EQ(rootProbe->partner.Get(), _outsideProbe) << "outside the tree: kept";
    // Hand is copied after its ancestors, yet its partner must be the copied root's Probe and not
    // _rootProbe.
    EXPECT_EQ(handProbe->partner.Get(), rootProbe) << "a component reference into the copy";
    EXPECT_EQ(fields->target.Get(), copy);
    ASSERT_EQ(fields->points.size(), 3u);
    EXPECT_EQ(fields->points[0].Get(), hand);
    EXPECT_EQ(fields->points[1].Get(), _outside);
    EXPECT_FALSE(fields->points[2].IsSet());
    EXPECT_EQ(fields->peer.Get(), fields) << "a self-reference points at the copy itself";
    EXPECT_EQ(fields->settings.Get(), _fields->settings.Get()) << "assets are shared";
    ASSERT_EQ(fields->steps.size(), 1u);
    EXPECT_EQ(fields->steps[0].delay.max, 2.0f);
    EXPECT_EQ(fields->precise, 0.1);
    EXPECT_EQ(fields->total, -5'000'000'000);
    EXPECT_EQ(fields->lives, 250);
    // The field holds a base pointer, so the cast shows that the copy kept the concrete type.
    auto* wait = dynamic_cast<ContentTest::Wait*>(fields->behaviour.get());
    ASSERT_NE(wait, nullptr);
    EXPECT_NE(wait, _fields->behaviour.get()) << "owned objects are copied, not shared";
    EXPECT_EQ(wait->seconds, 3.0f);

    // Writing the new targets into the source by mistake would pass the checks on the copy; these
    // two lines catch it.
    EXPECT_EQ(_rootProbe->target.Get(), _hand) << "the source is untouched";
    EXPECT_EQ(_fields->peer.Get(), _fields);
}

TEST_F(TreeCopy, ACopyOfAnActiveTemplateComesAliveInsideTheCallAfterItsFieldsAreSet) {
    Engine::Node* copy = Engine::CopyTree(*_template, GetScene());
    ASSERT_NE(copy, nullptr);
    auto* rootProbe = copy->GetComponent<Probe>();
    // Checked straight after the call with no frame in between, so the copy is already created and
    // enabled on return.
    EXPECT_EQ(rootProbe->creates, 1);
    EXPECT_EQ(rootProbe->enables, 1);
    EXPECT_EQ(rootProbe->createdWithValue, 7);
    auto* handProbe = copy->Find("Body/Hand")->GetComponent<Probe>();
    EXPECT_FALSE(handProbe->Enabled()) << "the enabled flag is copied";
    // The node is active, so only the component's own flag keeps it from being enabled.
    EXPECT_EQ(handProbe->enables, 0);
    EXPECT_EQ(_rootProbe->creates, 0) << "the template under build never ran";
}

TEST_F(TreeCopy, ACopyOfAnInactiveSourceWaitsUntilItIsActivated) {
    _template->SetActive(false);
    // Here the copy gets a parent, and that parent is active, so the copy's own flag is what holds
    // it back.
    Engine::Node* copy = Engine::CopyTree(*_template, GetScene(), _outside);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), _outside);
    EXPECT_FALSE(copy->ActiveSelf());
    auto* probe = copy->GetComponent<Probe>();
    EXPECT_EQ(probe->creates, 0);
    copy->SetActive(true);
    EXPECT_EQ(probe->creates, 1);
}

TEST_F(TreeCopy, CopyingAComponentGivesTheCopysMatchingComponent) {
    // Takes a component and returns its counterpart, but copies the whole node below it. Hand
    // becomes the top of the copy, so its partner on Template, followed into the copy in the first
    // test, now counts as outside.
    Probe* copy = Engine::CopyTree(*_handProbe, GetScene(), nullptr, {1, 2, 3}, Engine::Quat::Identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, _handProbe);
    EXPECT_EQ(copy->GetNode().Name(), "Hand");
    EXPECT_EQ(copy->partner.Get(), _rootProbe) << "the partner is outside the copied subtree";
    EXPECT_TRUE(TestSupport::Near(copy->GetNode().Position(), {1, 2, 3}));
}

TEST_F(TreeCopy, AnUnregisteredComponentTypeFailsTheCopyWithNothingLeft) {
    // Sits on the deepest node, so a copy made from the top down would already have nodes to clean
    // up when it meets this type.
    _hand->AddComponent<ContentTest::Unregistered>();
    const size_t roots = GetScene().RootCount();
    // Taken after the unregistered component is added, so it is part of the count. Live objects
    // are counted besides roots because a leftover need not be a root of the scene.
    const size_t objects = Engine::Object::LiveCount();
    TestSupport::LogCapture log;
    EXPECT_EQ(Engine::CopyTree(*_template, GetScene()), nullptr);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(
        log.Errors()[0],
        "cannot copy 'Template/Body/Hand': its component type ContentTest::Unregistered is not registered");
    EXPECT_EQ(GetScene().RootCount(), roots);
    EXPECT_EQ(Engine::Object::LiveCount(), objects);
}

TEST_F(TreeCopy, ClonesOwnedObjectsThroughTheRegistry) {
    ContentTest::Say say;
    say.text = "hello";
    say.then.push_back(std::make_unique<ContentTest::Wait>());
    static_cast<ContentTest::Wait&>(*say.then[0]).seconds = 4;
    // Sees the object only as a Behaviour; the result is still a Say, and the list of owned
    // objects inside it is cloned as well.
    std::unique_ptr<ContentTest::Behaviour> clone = Engine::Clone<ContentTest::Behaviour>(say);
    auto* copy = dynamic_cast<ContentTest::Say*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text, "hello");
    ASSERT_EQ(copy->then.size(), 1u);
    EXPECT_NE(copy->then[0].get(), say.then[0].get());
    EXPECT_EQ(static_cast<ContentTest::Wait&>(*copy->then[0]).seconds, 4.0f);
}

} // namespace
