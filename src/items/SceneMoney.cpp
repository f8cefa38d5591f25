/*
 * Reads the gold amount from the configuration, shows a sparkle above the item and uses it up.
 * IOnSetActive sets the dead flag before it switches the object off.
 */
#include "items/SceneMoney.h"

#include "core/GameEntry.h"
#include "data/ConfigKeys.h"
#include "items/ShowEffect.h"
#include "platform/engine/Transform.h"
#include "platform/framework/ConfigManager.h"

namespace Zandrel {

int SceneMoney::IGetItemCount() {
    return GameEntry::Config().GetInt(ConfigKeys::SceneMoney);
}

void SceneMoney::IOnSetActive(Vector3 /*pos*/) {
    m_IsDead = true;
    Inactive();
}

void SceneMoney::IOnShowEff() {
    ShowEffectAt(EffectId::MoneySparkle, transform()->Position() + ItemEffectLift);
}

}  // namespace Zandrel
