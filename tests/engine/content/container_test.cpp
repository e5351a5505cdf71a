/*
 * Checks a container that hands bound objects to the fields declared as dependencies and then
 * initializes them. Objects are bound first, either existing components or plain objects the
 * container creates; Install then fills the bound objects and the components of the scene, and
 * calls Initialize only if nothing is missing. Trees created after Install are filled by a
 * separate Inject. The types note in a shared list when they were initialized, so the tests can
 * compare the order or show that nothing ran.
 */
#include "engine/content/container.h"

#include "engine/scene/scene.h"
#include "log_capture.h"
#include "test_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Wiring {

// Filled by the Initialize methods in the order they run; the fixture clears it before each test.
inline std::vector<std::string> g_initialized;

// Needed because the types refer to each other: Progression points to Manager, and Manager refers
// to PanelBase, before those are defined.
class Manager;
class PanelBase;

// A plain object the container creates: depends on a scene component, initializes.
class Progression : public Engine::IInitializable {
public:
    Manager* manager = nullptr;
    bool managerSetAtInitialize = false;
    // Not an override, unlike the Reflect methods of the components: Progression is a plain object
    // and does not derive from Component.
    void Reflect(Engine::FieldVisitor& v) { v.Dependency("manager", manager); }
    void Initialize() override {
        // Records whether the dependency was already there at the time of the call; looking at the
        // pointer after Install could not show that.
        managerSetAtInitialize = manager != nullptr;
        g_initialized.push_back("Progression");
    }
};

// A plain object without dependencies or initialization.
struct Creator {
    int made = 0;
};

class Manager : public Engine::Component, public Engine::IInitializable {
public:
    // Manager and Progression depend on each other. This works because the pointers are filled
    // before either is initialized; no order of Initialize calls alone could satisfy both.
    Progression* progression = nullptr;
    Engine::Ref<PanelBase> panel;
    bool ready = false;
    void Reflect(Engine::FieldVisitor& v) override {
        v.Dependency("progression", progression);
        v.Dependency("panel", panel);
    }
    void Initialize() override {
        // True only if both dependencies were filled before this call, the panel included,
        // although the panel is bound last.
        ready = progression && panel;
        g_initialized.push_back("Manager");
    }
};

class PanelBase : public Engine::Component, public Engine::IInitializable {
public:
    void Initialize() override { g_initialized.push_back("Panel"); }
};
class MenuPanel : public PanelBase {};

// A scene component that is not bound but depends on bound objects.
class Consumer : public Engine::Component {
public:
    int speed = 3; // a designer field, untouched by the container
    Engine::Ref<Manager> manager;
    Creator* creator = nullptr;
    Engine::Ref<PanelBase> panel;
    void Reflect(Engine::FieldVisitor& v) override {
        v.Field("speed", speed);
        v.Dependency("manager", manager);
        v.Dependency("creator", creator);
        v.Dependency("panel", panel);
    }
};

} // namespace Wiring

namespace {

using namespace Wiring;

class ContainerTest : public TestSupport::SceneTest {
protected:
    ContainerTest() {
        g_initialized.clear();
        Engine::Node* game = GetScene().CreateNode("Game");
        _manager = game->AddComponent<Manager>();
        _panel = GetScene().CreateNode("Menu", game)->AddComponent<MenuPanel>();
        Engine::Node* hidden = GetScene().CreateNode("Hidden");
        // Consumer sits below an inactive node, so the tests also cover filling components that
        // are not active.
        hidden->SetActive(false);
        _consumer = GetScene().CreateNode("Consumer", hidden)->AddComponent<Consumer>();
    }

    Manager* _manager;
    MenuPanel* _panel;
    Consumer* _consumer;
};

TEST_F(ContainerTest, FillsEveryDependencyThenInitializesInBindingOrder) {
    Engine::Container container;
    // Binding order sets the order of Initialize: Manager, Progression, Panel. Creator is bound
    // between the last two but has no Initialize, so it leaves no entry.
    container.Bind(*_manager);
    Progression& progression = container.BindNew<Progression>();
    Creator& creator = container.BindNew<Creator>();
    container.Bind(*_panel);

    TestSupport::LogCapture log;
    ASSERT_TRUE(container.Install(GetScene()));
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(g_initialized, (std::vector<std::string>{"Manager", "Progression", "Panel"}));
    EXPECT_TRUE(_manager->ready) << "every dependency is filled before the first Initialize";
    EXPECT_TRUE(progression.managerSetAtInitialize);
    EXPECT_EQ(progression.manager, _manager);
    EXPECT_EQ(_manager->progression, &progression);
    EXPECT_EQ(_manager->panel.Get(), _panel)
        << "a dependency on a base type takes the bound derived component";
    EXPECT_EQ(_consumer->manager.Get(), _manager) << "components of the scene are filled, inactive ones too";
    EXPECT_EQ(_consumer->creator, &creator);
    EXPECT_EQ(_consumer->speed, 3);
    EXPECT_EQ(container.Resolve<Creator>(), &creator);
    // Resolving by the base type finds the panel, though it was bound as MenuPanel.
    EXPECT_EQ(container.Resolve<PanelBase>(), _panel);
}

TEST_F(ContainerTest, AMissingBindingNamesTheFieldAndTypeAndNothingIsInitialized) {
    Engine::Container container;
    // Neither a panel nor a Creator is bound. Manager therefore lacks one dependency and Consumer
    // two, and the log must list the three together instead of stopping at the first.
    container.Bind(*_manager);
    container.BindNew<Progression>();
    TestSupport::LogCapture log;
    EXPECT_FALSE(container.Install(GetScene()));
    EXPECT_EQ(
        log.Errors(),
        (std::vector<std::string>{
            "dependency 'panel' of Wiring::Manager on 'Game': nothing bound as Wiring::PanelBase",
            "dependency 'creator' of Wiring::Consumer on 'Hidden/Consumer': nothing bound as Wiring::Creator",
            "dependency 'panel' of Wiring::Consumer on 'Hidden/Consumer': nothing bound as Wiring::PanelBase",
            "container: dependencies are missing; nothing is initialized"}));
    // Progression has what it needs, but it is not initialized either: a single gap holds back the
    // rest.
    EXPECT_TRUE(g_initialized.empty());
}

TEST_F(ContainerTest, ASecondBindingOfATypeIsRefused) {
    Engine::Container container;
    Creator& first = container.BindNew<Creator>();
    TestSupport::LogCapture log;
    // BindNew returns a reference, so even a refused binding must give back a usable object.
    // Resolve keeps returning the first one.
    Creator& second = container.BindNew<Creator>();
    second.made = 1; // still a live object, owned by the container
    EXPECT_EQ(log.Errors(), std::vector<std::string>{
                                "container: Wiring::Creator is already bound; the second one is ignored"});
    EXPECT_EQ(container.Resolve<Creator>(), &first);
    EXPECT_EQ(container.BindingCount(), 1u);

    // Drops the message about the second Creator, so the next comparison sees only the error for
    // the null pointer.
    log.Clear();
    // The pointer form of Bind returns the pointer it was given. For null it logs an error and
    // returns null.
    EXPECT_EQ(container.Bind(GetScene().FindComponent<MenuPanel>(true)), _panel);
    EXPECT_EQ(container.Bind(static_cast<Manager*>(nullptr)), nullptr);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"container: nothing to bind as Wiring::Manager"});
}

TEST_F(ContainerTest, TreesMadeLaterAreFilledOnRequest) {
    Engine::Container container;
    container.Bind(*_manager);
    container.BindNew<Progression>();
    container.BindNew<Creator>();
    container.Bind(*_panel);
    ASSERT_TRUE(container.Install(GetScene()));
    Engine::Node* later = GetScene().CreateNode("Later");
    auto* consumer = GetScene().CreateNode("Child", later)->AddComponent<Consumer>();
    // The node was created after Install, so its dependencies are still empty until Inject is
    // called on the root of its tree.
    EXPECT_FALSE(consumer->manager);
    EXPECT_TRUE(container.Inject(*later));
    EXPECT_EQ(consumer->manager.Get(), _manager);
}

} // namespace
