#include "ui/GameForms.h"

#include "core/GameEntry.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/UIManager.h"
#include "ui/CommonButton.h"
#include "ui/KeyNumCtro.h"

namespace Zandrel {

namespace {

template <typename T>
UIBehaviourFactory BehaviourOf() {
    return [](GameObject& object) -> Behaviour* { return object.AddComponent<T>(); };
}

}  // namespace

void GameForms::Register() {
    UIManager& ui = GameEntry::UI();
    ui.RegisterLayoutBehaviour("CommonButton", BehaviourOf<CommonButton>());
    ui.RegisterLayoutBehaviour("KeyNumCtro", BehaviourOf<KeyNumCtro>());
}

}  // namespace Zandrel
