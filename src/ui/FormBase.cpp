#include "ui/FormBase.h"

#include "ui/UIExtension.h"

namespace Zandrel {

namespace {

// Sorting steps between form groups: room for a hundred forms per group.
constexpr int UIGroupDepthFactor = 10000;

}  // namespace

void FormBase::Close() {
    UIExtension::CloseUIForm(SerialId());
}

void FormBase::OnInit(const std::any& userData) {
    UIFormLogic::OnInit(userData);
    m_originalDepth = m_sortingOrder;
}

void FormBase::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    m_sortingOrder =
        m_originalDepth + UIGroupDepthFactor * uiGroupDepth + DepthFactor * depthInUIGroup;
}

}  // namespace Zandrel
