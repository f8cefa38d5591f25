#pragma once

#include <any>

#include "platform/engine/ObjectRef.h"
#include "platform/engine/Routine.h"
#include "platform/framework/UIFormLogic.h"

namespace Zandrel {

class OpacityGroup;
class UICanvas;

// Base of every game form. It gives the form a canvas of its own, so the form sorts as one
// layer among the open forms, and one opacity group over the whole form, which fades in on
// every open. Static labels of a layout hold dictionary keys: on init each non-empty label is
// replaced by its key's text. Forms override OnInit, OnOpen, OnClose and OnUpdate and call the
// base operation first.
class FormBase : public UIFormLogic {
public:
    // Sorting steps between the forms of one group.
    static constexpr int DepthFactor = 100;
    // Seconds of the fade on open and of a fading close.
    static constexpr float FadeTime = 0.3f;

    // The form's own sorting order when it was initialised.
    int OriginalDepth() const { return m_originalDepth; }
    // Where the form sorts among all open forms: its own order shifted by its group's depth
    // and its place in the group.
    int SortingOrder() const;
    // The opacity over the whole form; nullptr before init.
    OpacityGroup* GroupAlpha() const { return m_group.Get(); }

    // Stops the form's routines and closes it: at once with ignoreFade, else after fading it
    // out over FadeTime.
    void Close(bool ignoreFade = false);
    // Leaves the opacity where it is now if the form is still fading in, so a form that hides
    // this one soon after it opened keeps it hidden.
    void StopOpeningFade();

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

    // Stops the routines the form started on itself.
    void StopAllCoroutines();

private:
    int m_originalDepth = 0;
    ObjectRef<UICanvas> m_canvas;
    ObjectRef<OpacityGroup> m_group;
    RoutineHandle m_openingFade;
};

}  // namespace Zandrel
