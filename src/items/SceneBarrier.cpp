#include "items/SceneBarrier.h"

#include "core/GameEntry.h"
#include "data/ConfigKeys.h"
#include "platform/framework/ConfigManager.h"

namespace Zandrel {

int SceneBarrier::IGetItemCount() {
    return GameEntry::Config().GetInt(ConfigKeys::BubbleSubEnergy);
}

void SceneBarrier::IOnShowEff() {
    // The hit (3001, in either form) comes with the effect entities.
}

}  // namespace Zandrel
