/*
 * Registers the game's form logic and layout behaviours in one call. A form is tied to its logic
 * by form id, whereas a behaviour is tied to a text name and a factory that adds the component to
 * the object it is given. The names have to match those the layouts use.
 */
#include "ui/GameForms.h"

#include "core/GameEntry.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/UIManager.h"
#include "ui/BattleForm.h"
#include "ui/CellView.h"
#include "ui/CommonButton.h"
#include "ui/Controller.h"
#include "ui/FailForm.h"
#include "ui/GameForm.h"
#include "ui/HomeForm.h"
#include "ui/KeyNumCtro.h"
#include "ui/RowCellView.h"
#include "ui/ShopForm.h"
#include "ui/SuccessForm.h"
#include "ui/UIExtension.h"

namespace Zandrel {

namespace {

// Makes the factory for one component type. T has to derive from Behaviour, since the added
// component is returned as one; the object it is added to is chosen at call time.
template <typename T>
UIBehaviourFactory BehaviourOf() {
    return [](GameObject& object) -> Behaviour* { return object.AddComponent<T>(); };
}

}  // namespace

void GameForms::Register() {
    UIManager& ui = GameEntry::UI();
    ui.RegisterLayoutBehaviour("CommonButton", BehaviourOf<CommonButton>());
    ui.RegisterLayoutBehaviour("KeyNumCtro", BehaviourOf<KeyNumCtro>());
    UIExtension::RegisterFormLogic<GameForm>(UIFormId::GameForm);
    UIExtension::RegisterFormLogic<BattleForm>(UIFormId::BattleForm);
    UIExtension::RegisterFormLogic<HomeForm>(UIFormId::HomeForm);
    UIExtension::RegisterFormLogic<SuccessForm>(UIFormId::SuccessForm);
    UIExtension::RegisterFormLogic<FailForm>(UIFormId::FailForm);
    // The shop and its paged grid.
    UIExtension::RegisterFormLogic<ShopForm>(UIFormId::ShopForm);
    ui.RegisterLayoutBehaviour("Controller", BehaviourOf<Controller>());
    ui.RegisterLayoutBehaviour("CellView", BehaviourOf<CellView>());
    ui.RegisterLayoutBehaviour("RowCellView", BehaviourOf<RowCellView>());
}

}  // namespace Zandrel
