/*
 * Reads the spikes' energy amount from the configuration anew at each question, keeping no copy.
 */
#include "items/ScenePricks.h"

#include "core/GameEntry.h"
#include "data/ConfigKeys.h"
#include "platform/framework/ConfigManager.h"

namespace Zandrel {

int ScenePricks::IGetItemCount() {
    return GameEntry::Config().GetInt(ConfigKeys::BubbleSubPricks);
}

}  // namespace Zandrel
