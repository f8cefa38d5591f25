#include "items/SceneFireFence.h"

#include "core/GameEntry.h"
#include "data/ConfigKeys.h"
#include "platform/framework/ConfigManager.h"

namespace Zandrel {

int SceneFireFence::IGetItemCount() {
    return GameEntry::Config().GetInt(ConfigKeys::BubbleSubFireFence);
}

void SceneFireFence::IOnShowEff() {
    // The flames (3009, body form only) come with the effect entities.
}

}  // namespace Zandrel
