/*
 * Checks the different ways of making and removing pooled objects: a component with a preset
 * template and holder, a creator that copies and destroys, one that goes through the pool, and a
 * manager that creates under a fixed container. Each test makes objects from the fixture's
 * templates, checks parent and placement, then removes them and looks at where they went. The pool
 * comes from the base scene, and the resting count under a template's name shows whether it took
 * part. The last test destroys the pool to see the creators fail.
 */
#include "pool_test_support.h"

#include "game/pool/default_objects_creator.h"
#include "game/pool/pool_object_creator.h"
#include "game/pool/pool_objects_creator.h"
#include "game/pool/pool_objects_manager.h"
#include "log_capture.h"
#include "math_print.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::Node;
using Engine::Quat;
using Engine::Ref;
using Engine::Vec3;
using Pool::PoolObject;
using PoolTest::RecordingObject;

class CreatorsTest : public PoolTest::PoolScene {
protected:
    CreatorsTest() {
        logTemplate = MakeTemplate<RecordingObject>("Log");
        plankTemplate = MakeTemplate<RecordingObject>("Plank");
        holder = GetScene().CreateNode("Holder");
        container = GetScene().CreateNode("Container");
        // Both parents are moved off the origin, along different axes, so a position taken as
        // local instead of world, or an object put under the wrong parent, shows up in the checks.
        holder->SetPosition({0, 0, 50});
        container->SetPosition({0, 5, 0});
    }
    RecordingObject* logTemplate;
    RecordingObject* plankTemplate;
    Node* holder;
    Node* container;
};

TEST_F(CreatorsTest, PoolObjectCreatorFormsPickTemplateParentAndPlacement) {
    Node* creatorNode = GetScene().CreateNode("Raft");
    auto* creator = creatorNode->AddComponent<Pool::PoolObjectCreator>();
    creator->poolObject = logTemplate;
    creator->holder = holder;
    const Vec3 spot{1, 2, 3};

    // One row per overload: the call, then the group, parent and world position it should give.
    // The name is printed when a row fails.
    struct Form {
        std::string name;
        std::function<PoolObject*()> create;
        std::string group;
        Node* parent;
        Vec3 position;
    };
    // A form without a container falls back to the creator's holder, and one without an item to
    // its own template. A form without a position puts the object at the world origin: under the
    // container at height 5, a local zero would read (0, 5, 0) and fail.
    const std::vector<Form> forms{
        {"container", [&] { return creator->Create(container); }, "Log", container, Vec3::Zero()},
        {"position", [&] { return creator->Create(spot); }, "Log", holder, spot},
        {"container, position", [&] { return creator->Create(container, spot); }, "Log", container, spot},
        {"item, container", [&] { return creator->Create(plankTemplate, container); }, "Plank", container,
         Vec3::Zero()},
        {"item, position", [&] { return creator->Create(plankTemplate, spot); }, "Plank", holder, spot},
        {"item, container, position", [&] { return creator->Create(plankTemplate, container, spot); },
         "Plank", container, spot},
    };
    for (const Form& form : forms) {
        PoolObject* made = form.create();
        ASSERT_NE(made, nullptr) << form.name;
        EXPECT_EQ(made->Group(), form.group) << form.name;
        EXPECT_EQ(made->GetNode().Parent(), form.parent) << form.name;
        EXPECT_TRUE(TestSupport::Near(made->Position(), form.position)) << form.name;
        EXPECT_TRUE(TestSupport::SameRotation(made->Rotation(), Quat::Identity())) << form.name;
        EXPECT_TRUE(made->GetNode().ActiveInHierarchy()) << form.name;
        // Pushing and creating again must return the same object, which proves the form draws on
        // the pool. The second push leaves it resting, so the next row does not start with an
        // extra live object.
        made->Push();
        EXPECT_EQ(form.create(), made) << form.name << ": through the pool";
        made->Push();
    }
}

TEST_F(CreatorsTest, DefaultObjectsCreatorCopiesAndDestroys) {
    ObjectCreators::DefaultObjectsCreator<RecordingObject> creator;
    // Calls go through the interface, so the test covers what a caller sees without knowing which
    // creator it holds.
    ObjectCreators::IObjectCreator<RecordingObject>& any = creator;

    // The copy keeps this offset under its parent: the container's height 5 plus 1 gives the
    // expected world height of 6.
    logTemplate->GetNode().SetLocalPosition({0, 1, 0});
    RecordingObject* local = any.Create(logTemplate, container);
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->GetNode().Name(), "Log");
    EXPECT_EQ(local->GetNode().Parent(), container);
    EXPECT_TRUE(TestSupport::Near(local->Position(), {0, 6, 0})) << "the template's local placement";
    RecordingObject* placed = any.Create(logTemplate, {4, 0, 4}, Quat::Euler(0, 90, 0), container);
    ASSERT_NE(placed, nullptr);
    EXPECT_TRUE(TestSupport::Near(placed->Position(), {4, 0, 4}));
    EXPECT_TRUE(TestSupport::SameRotation(placed->Rotation(), Quat::Euler(0, 90, 0)));
    RecordingObject* third = any.Create(logTemplate, container);
    RecordingObject* fourth = any.Create(logTemplate, container);

    Ref<RecordingObject> localRef = local;
    any.Delete(localRef);
    // Destruction is deferred: the node is only marked here and can still be read until the next
    // frame.
    EXPECT_TRUE(local->GetNode().IsDestroying());

    std::vector<Ref<RecordingObject>> list{placed, third, fourth};
    // Deleting with a list also takes the object's entry out and keeps the order of the rest.
    any.Delete(placed, &list);
    EXPECT_EQ(list, (std::vector<Ref<RecordingObject>>{third, fourth}));
    any.DeleteAll(&list);
    EXPECT_TRUE(list.empty());
    // A null list is accepted and does nothing.
    any.DeleteAll(nullptr);
    // The marked nodes really go away during this frame; only then does the reference read as
    // empty and the container have no children.
    Frame();
    EXPECT_FALSE(localRef);
    EXPECT_EQ(container->ChildCount(), 0u);
    EXPECT_EQ(pool->RestingCount("Log"), 0u) << "no pool involved";
}

TEST_F(CreatorsTest, PoolObjectsCreatorTakesFromAndGivesBackToThePool) {
    Node* creatorFree = GetScene().CreateNode("CreatorFree");
    auto* creator = GetScene().CreateNode("Creator")->AddComponent<ObjectCreators::PoolObjectsCreator>();
    // A different node from the pool's own free container, so the parent check further down can
    // tell which of the two an object ends up under.
    creator->freeContainer = creatorFree;
    EXPECT_EQ(creator->FreeContainer(), creatorFree);

    RecordingObject* a = creator->Create(logTemplate, container);
    RecordingObject* b = creator->Create(logTemplate, {3, 0, 0}, Quat::Identity(), container);
    RecordingObject* c = creator->Create(logTemplate, container);
    RecordingObject* d = creator->Create(logTemplate, container);
    ASSERT_TRUE(a && b && c && d);
    EXPECT_TRUE(TestSupport::Near(b->Position(), {3, 0, 0}));

    creator->Delete(Ref<RecordingObject>(a));
    EXPECT_TRUE(a->IsResting());
    std::vector<Ref<RecordingObject>> list{b, c, d};
    creator->Delete<RecordingObject>(b, &list);
    EXPECT_EQ(list, (std::vector<Ref<RecordingObject>>{c, d}));
    EXPECT_TRUE(b->IsResting());
    EXPECT_EQ(b->GetNode().Parent(), free) << "it passes the creator's container on the way to the pool's";
    creator->DeleteAll(&list);
    EXPECT_TRUE(list.empty());
    // The type is spelled out because nullptr gives the compiler nothing to deduce it from.
    creator->DeleteAll<RecordingObject>(nullptr);
    // All four ways in count: one deleted alone, one deleted with the list, and two by DeleteAll.
    EXPECT_EQ(pool->RestingCount("Log"), 4u);
    // They went to rest in the order a, b, c, d, so the next request gets a.
    EXPECT_EQ(creator->Create(logTemplate, container), a) << "first in, first out";
}

TEST_F(CreatorsTest, PoolObjectsManagerCreatesUnderItsContainerAndHidesFromAList) {
    Managers::PoolObjectsManager manager;
    manager.container = container;
    RecordingObject* a = manager.Create(logTemplate, {1, 0, 0}, Quat::Identity());
    RecordingObject* b = manager.Create(logTemplate, {2, 0, 0}, Quat::Identity());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetNode().Parent(), container);
    EXPECT_TRUE(TestSupport::Near(b->Position(), {2, 0, 0}));
    EXPECT_EQ(manager.Create(logTemplate, {0, 0, 0}, Quat::Identity(), Vec3::One()), nullptr)
        << "the scale form makes nothing";

    std::vector<Ref<RecordingObject>> items{a, b};
    // Hide removes the entry from the caller's list and sends the object back to the pool, while b
    // stays in use.
    manager.Hide(items, a);
    EXPECT_EQ(items, (std::vector<Ref<RecordingObject>>{b}));
    EXPECT_TRUE(a->IsResting());
    manager.Clear();
    manager.Reset();
    EXPECT_EQ(items.size(), 1u) << "Clear and Reset do nothing";
}

TEST_F(CreatorsTest, CreatorsWithoutAPoolLogAndMakeNothing) {
    auto* creator = GetScene().CreateNode("Raft")->AddComponent<Pool::PoolObjectCreator>();
    creator->poolObject = logTemplate;
    GetScene().Destroy(poolNode);
    // The pool is gone only after a frame has passed. The log capture starts after that, so it
    // counts just the errors of the two calls below.
    Frame();
    TestSupport::LogCapture capture;
    EXPECT_EQ(creator->Create(container), nullptr);
    Managers::PoolObjectsManager manager;
    EXPECT_EQ(manager.Create(logTemplate, Vec3::Zero(), Quat::Identity()), nullptr);
    // Two failed calls, two errors: neither creator may fail silently or log twice.
    EXPECT_EQ(capture.Errors().size(), 2u);
}

} // namespace
