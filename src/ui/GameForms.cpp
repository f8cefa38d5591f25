#include "ui/GameForms.h"

#include "core/GameEntry.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/UIManager.h"
#include "ui/CellView.h"
#include "ui/CommonButton.h"
#include "ui/Controller.h"
#include "ui/KeyNumCtro.h"
#include "ui/RowCellView.h"
#include "ui/ShopForm.h"
#include "ui/UIExtension.h"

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
    // The shop and its paged grid.
    UIExtension::RegisterFormLogic<ShopForm>(UIFormId::ShopForm);
    ui.RegisterLayoutBehaviour("Controller", BehaviourOf<Controller>());
    ui.RegisterLayoutBehaviour("CellView", BehaviourOf<CellView>());
    ui.RegisterLayoutBehaviour("RowCellView", BehaviourOf<RowCellView>());
}

}  // namespace Zandrel
