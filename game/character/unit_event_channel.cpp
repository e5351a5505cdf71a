/*
 * Forwards each reported hit to the listeners of DamageDealt, or does nothing when there are none.
 */
#include "game/character/unit_event_channel.h"

namespace Gameplay::Character {

void UnitEventChannel::CallDamageDealt(const DealDamageInfo& info) const {
    if (DamageDealt.HasListeners()) {
        DamageDealt.Raise(info);
    }
}

} // namespace Gameplay::Character
