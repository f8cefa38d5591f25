/*
 * Turns the engine's per-frame Update into OnUpdate for forms that are open and not paused, and
 * gives every hook an empty body, so a form overrides just those it needs.
 */
#include "platform/framework/UIFormLogic.h"

#include "platform/engine/Engine.h"

namespace Zandrel {

void UIFormLogic::Update() {
    // A merely covered form still updates; only closing or pausing stops it.
    if (!IsOpen() || m_paused) {
        return;
    }
    const Time& time = gameObject()->GetEngine().GetTime();
    OnUpdate(time.DeltaTime, time.UnscaledDeltaTime);
}

void UIFormLogic::OnInit(const std::any& /*userData*/) {}

void UIFormLogic::OnOpen(const std::any& /*userData*/) {}

void UIFormLogic::OnClose(bool /*isShutdown*/, const std::any& /*userData*/) {}

void UIFormLogic::OnPause() {}

void UIFormLogic::OnResume() {}

void UIFormLogic::OnCover() {}

void UIFormLogic::OnReveal() {}

void UIFormLogic::OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}

void UIFormLogic::OnDepthChanged(int /*uiGroupDepth*/, int /*depthInUIGroup*/) {}

}  // namespace Zandrel
