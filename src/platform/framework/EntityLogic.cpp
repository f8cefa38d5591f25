/*
 * Turns the engine's per-frame Update into OnUpdate with the scaled and unscaled frame times, and
 * gives the hooks empty bodies so that an entity overrides just those it needs.
 */
#include "platform/framework/EntityLogic.h"

#include "platform/engine/Engine.h"

namespace Zandrel {

void EntityLogic::Update() {
    const Time& time = gameObject()->GetEngine().GetTime();
    OnUpdate(time.DeltaTime, time.UnscaledDeltaTime);
}

void EntityLogic::OnInit(const std::shared_ptr<EntityUserData>& /*userData*/) {}

void EntityLogic::OnShow(const std::shared_ptr<EntityUserData>& /*userData*/) {}

void EntityLogic::OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}

void EntityLogic::OnAttachTo(EntityLogic* /*parentEntity*/, Transform* /*parentTransform*/) {}

void EntityLogic::OnHide(bool /*isShutdown*/) {}

}  // namespace Zandrel
