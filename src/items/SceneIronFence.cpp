#include "items/SceneIronFence.h"

#include "core/GameEntry.h"
#include "data/ConfigKeys.h"
#include "platform/framework/ConfigManager.h"

namespace Zandrel {

int SceneIronFence::IGetItemCount() {
    return GameEntry::Config().GetInt(ConfigKeys::BubbleSubEnergy);
}

void SceneIronFence::IOnShowEff() {
    // The hit (3001, body form only) comes with the effect entities.
}

}  // namespace Zandrel
