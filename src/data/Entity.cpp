/*
 * Gives a game entity its animator and its place in the world. Awake and OnInit share one search
 * for the animator, which a flag lets run a single time per object. OnShow then takes the show
 * data, places the object and, when the data names an owner that is already shown, asks the
 * manager to attach it. The manager answers through OnAttachTo, which puts the local placement in
 * place of the world one.
 */
#include "data/Entity.h"

#include <optional>
#include <string>

#include "core/GameEntry.h"
#include "data/DefaultEntityData.h"
#include "data/EntityData.h"
#include "data/EntityExtension.h"
#include "platform/engine/AnimationDescription.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorDescription.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/framework/Format.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceRoot.h"

namespace Zandrel {

namespace {

// The animator for the node that names its animation description; nullptr, logged, when the
// description cannot be read.
Animator* BuildAnimator(GameObject& node, const AnimatorDescription& described) {
    const std::string asset = Format("Assets/GameMain/Animations/{0}.anim", described.AssetName);
    std::string text;
    std::string error;
    if (!GameEntry::Resource().ReadText(asset, text, error)) {
        Log::Error("Can not read the animations of '{0}': {1}", node.Name(), error);
        return nullptr;
    }
    std::optional<AnimationDescription> description =
        AnimationDescription::Read(text, asset, error);
    if (!description) {
        Log::Error("Can not read the animations of '{0}': {1}", node.Name(), error);
        return nullptr;
    }
    // The component is added only once the description has been read, so a failure leaves the node
    // as it was.
    auto* animator = node.AddComponent<Animator>();
    animator->SetDescription(std::move(*description));
    return animator;
}

}  // namespace

// Made with its model: an entity kept ready has its animator found before its first show.
void Entity::Awake() {
    SeekAnimator();
}

void Entity::OnInit(const std::shared_ptr<EntityUserData>& userData) {
    EntityLogic::OnInit(userData);
    SeekAnimator();
}

void Entity::SeekAnimator() {
    // A kept entity shown again has the model it was made with: it was looked for then.
    if (m_AnimatorSought) {
        return;
    }
    // Set before the search, so a model that yields no animator is not searched, or its error
    // logged, again on later shows.
    m_AnimatorSought = true;
    // An animator already on the model wins; a description is read only when there is none.
    if (Animator* animator = gameObject()->GetComponentInChildren<Animator>(true)) {
        m_Animator = animator;
    } else if (auto* described = gameObject()->GetComponentInChildren<AnimatorDescription>(true)) {
        m_Animator = BuildAnimator(*described->gameObject(), *described);
    }
}

void Entity::OnShow(const std::shared_ptr<EntityUserData>& userData) {
    EntityLogic::OnShow(userData);
    // The cast also answers null for absent data, so both cases end in the error below with
    // m_EntityData unchanged.
    auto data = std::dynamic_pointer_cast<EntityData>(userData);
    if (!data) {
        Log::Error("Entity data is invalid.");
        return;
    }
    m_EntityData = std::move(data);
    transform()->SetPosition(m_EntityData->Position());
    transform()->SetLocalRotation(m_EntityData->Rotation());
    transform()->SetLocalScale(Vector3::One());
    auto owned = std::dynamic_pointer_cast<DefaultEntityData>(m_EntityData);
    // An owner that is not shown at this moment leaves the entity unattached at its Position;
    // nothing here tries again later.
    if (owned && owned->OwnerId != 0 && Manager() &&
        EntityExtension::GetGameEntity(*Manager(), owned->OwnerId)) {
        EntityExtension::AttachEntity(*Manager(), *this, owned->OwnerId, "", owned);
    }
}

void Entity::OnAttachTo(EntityLogic* parentEntity, Transform* parentTransform,
                        const std::shared_ptr<EntityUserData>& userData) {
    EntityLogic::OnAttachTo(parentEntity, parentTransform, userData);
    if (auto data = std::dynamic_pointer_cast<DefaultEntityData>(userData)) {
        transform()->SetLocalPosition(data->LocalPosition);
        transform()->SetLocalRotation(Quaternion::Euler(data->LocalEuler));
    }
}

}  // namespace Zandrel
