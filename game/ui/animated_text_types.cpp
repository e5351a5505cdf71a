/*
 * Makes the text, counter and hint types known to the registry, each under an explicit string
 * equal to its class name. Content refers to these strings, so changing one breaks the content
 * that uses it.
 */
#include "game/ui/animated_text_types.h"

#include "engine/content/type_registry.h"
#include "game/ui/animated_text.h"
#include "game/ui/animated_tween_text.h"
#include "game/ui/counter.h"
#include "game/ui/counter_spawner.h"
#include "game/ui/counter_view.h"
#include "game/ui/lemniscate_of_bernoulli.h"
#include "game/ui/multiplier_counter.h"
#include "game/ui/perfect_animated_text.h"
#include "game/ui/perfect_scale_animation.h"

namespace Ui {

void RegisterAnimatedTextTypes(Engine::TypeRegistry& registry) {
    using namespace Packages::AnimatedText::Scripts;
    using namespace Ui::Components;
    registry.Register<AnimatedText>("AnimatedText");
    // AnimatedTweenText holds this one through an asset reference, as the recipe it plays.
    registry.Register<PerfectScaleAnimation>("PerfectScaleAnimation");
    registry.Register<AnimatedTweenText>("AnimatedTweenText");
    registry.Register<PerfectAnimatedText>("PerfectAnimatedText");
    registry.Register<CounterView>("CounterView");
    registry.Register<MultiplierCounter>("MultiplierCounter");
    // A Counter writes its number through a CounterView, and CounterSpawner shows and recycles
    // Counters.
    registry.Register<Counter>("Counter");
    registry.Register<CounterSpawner>("CounterSpawner");
    registry.Register<LemniscateOfBernoulli>("LemniscateOfBernoulli");
}

} // namespace Ui
