/*
 * Reads the magma's energy amount from the configuration anew at each question, keeping no copy.
 */
#include "items/SceneMagma.h"

#include "core/GameEntry.h"
#include "data/ConfigKeys.h"
#include "platform/framework/ConfigManager.h"

namespace Zandrel {

int SceneMagma::IGetItemCount() {
    return GameEntry::Config().GetInt(ConfigKeys::BubbleSubEnergyMagma);
}

}  // namespace Zandrel
