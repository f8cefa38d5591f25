/*
 * Gives a form its own canvas, opacity group and stretched rectangle, and handles its fades and
 * sorting. OnInit sets these up and must run before OnOpen, which uses the opacity group without a
 * check. Opening and closing fades run as routines on the form's object, so each stops the earlier
 * ones before it starts.
 */
#include "ui/FormBase.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "ui/UIExtension.h"

namespace Zandrel {

namespace {

// Sorting steps between form groups: room for a hundred forms per group.
constexpr int UIGroupDepthFactor = 10000;

template <typename T>
T* GetOrAdd(GameObject& object) {
    T* found = object.GetComponent<T>();
    return found ? found : object.AddComponent<T>();
}

// Every label at or below the object, inactive ones included.
void LocaliseLabels(Transform& at) {
    // The label's own text serves as the key and is then overwritten, so this is meant for a
    // single pass on init; a second pass would look up the translated text.
    if (UIText* label = at.gameObject()->GetComponent<UIText>(); label && !label->Text().empty()) {
        UIExtension::SetLocalText(label, label->Text());
    }
    for (size_t i = 0; i < at.ChildCount(); ++i) {
        LocaliseLabels(*at.GetChild(i));
    }
}

void ShiftCanvases(Transform& at, int shift) {
    if (UICanvas* canvas = at.gameObject()->GetComponent<UICanvas>()) {
        canvas->SortingOrder += shift;
    }
    for (size_t i = 0; i < at.ChildCount(); ++i) {
        ShiftCanvases(*at.GetChild(i), shift);
    }
}

}  // namespace

int FormBase::SortingOrder() const {
    const UICanvas* canvas = m_canvas.Get();
    return canvas ? canvas->SortingOrder : m_originalDepth;
}

void FormBase::Close(bool ignoreFade) {
    // Ends a fade-in still running, which would otherwise work against the fade-out.
    StopAllCoroutines();
    if (ignoreFade) {
        UIExtension::CloseUIForm(SerialId());
        return;
    }
    StartCoroutine(UIExtension::FadeToAlpha(m_group, 0, FadeTime, [this] {
        // The form may have been closed some other way during the fade, so it is closed here only
        // if still open.
        if (IsOpen()) {
            UIExtension::CloseUIForm(SerialId());
        }
    }));
}

void FormBase::OnInit(const std::any& userData) {
    UIFormLogic::OnInit(userData);
    GameObject& object = *gameObject();
    UICanvas* canvas = GetOrAdd<UICanvas>(object);
    canvas->OverrideSorting = true;
    m_canvas = canvas;
    // Read before any depth change shifts the canvas, as OnDepthChanged counts from this value
    // each time.
    m_originalDepth = canvas->SortingOrder;
    m_group = GetOrAdd<OpacityGroup>(object);
    GetOrAdd<UIRect>(object)->Stretch();
    LocaliseLabels(*transform());
}

void FormBase::OnOpen(const std::any& userData) {
    UIFormLogic::OnOpen(userData);
    m_group->Alpha = 0;
    StopAllCoroutines();
    m_openingFade = StartCoroutine(UIExtension::FadeToAlpha(m_group, 1, FadeTime));
}

void FormBase::StopOpeningFade() {
    gameObject()->GetEngine().StopRoutine(m_openingFade);
}

void FormBase::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    const int order =
        m_originalDepth + UIGroupDepthFactor * uiGroupDepth + DepthFactor * depthInUIGroup;
    // Shifting by the difference keeps nested canvases at their distance from the form's own. With
    // original order 0, group depth 2 and place 3 the target is 20300; a form now at 20100 shifts
    // every canvas by 200, and a repeated call shifts by 0.
    ShiftCanvases(*transform(), order - SortingOrder());
}

void FormBase::StopAllCoroutines() {
    gameObject()->GetEngine().StopAllRoutines(gameObject());
}

}  // namespace Zandrel
