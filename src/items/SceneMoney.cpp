#include "items/SceneMoney.h"

#include "core/GameEntry.h"
#include "data/ConfigKeys.h"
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
    // The sparkle (3011) comes with the effect entities.
}

}  // namespace Zandrel
