#pragma once

#include <any>

#include "platform/framework/UIFormLogic.h"

namespace Zandrel {

// Base of every game form. Forms override OnInit, OnOpen, OnClose and OnUpdate and call the
// base operation first.
class FormBase : public UIFormLogic {
public:
    // Sorting steps between the forms of one group.
    static constexpr int DepthFactor = 100;

    // The form's own sorting order when it was initialised.
    int OriginalDepth() const { return m_originalDepth; }
    // Where the form sorts among all open forms: its own order shifted by its group's depth
    // and its place in the group.
    int SortingOrder() const { return m_sortingOrder; }

    // Closes the form at once.
    void Close();

protected:
    void OnInit(const std::any& userData) override;
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

private:
    int m_originalDepth = 0;
    // The layout's own order until the form is placed; layouts carry none yet, so 0.
    int m_sortingOrder = 0;
};

}  // namespace Zandrel
