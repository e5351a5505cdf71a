#pragma once

#include "engine/content/asset.h"
#include "engine/core/event.h"

namespace Gameplay::Character {

struct DealDamageInfo;

// The racers' shared hit channel (content/settings/unit_event_channel.json): every racer announces each
// hit it deals here, right after dealing it, and feedback listeners hold the same asset. Handlers bound
// to a component stop being called once it is destroyed, so a listener gone with its level needs no
// clean-up here.
class UnitEventChannel : public Engine::Asset {
public:
    Engine::Event<const DealDamageInfo&> DamageDealt;

    // Raises DamageDealt when anyone listens.
    void CallDamageDealt(const DealDamageInfo& info) const;
};

} // namespace Gameplay::Character
