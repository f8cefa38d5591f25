/*
 * Gives a scene object its animator on demand: an existing one is returned, otherwise the
 * description the object names is read as text, parsed and handed to a new Animator. Each step
 * that fails logs the object's name and returns nullptr.
 */
#include "items/SceneAnimator.h"

#include <optional>
#include <string>

#include "core/GameEntry.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorDescription.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/Format.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceRoot.h"

namespace Zandrel {

Animator* SceneAnimator(GameObject& object) {
    if (auto* animator = object.GetComponent<Animator>()) {
        return animator;
    }
    const auto* described = object.GetComponent<AnimatorDescription>();
    if (!described) {
        Log::Error("The scene object '{0}' names no animation description.", object.Name());
        return nullptr;
    }
    std::string asset = Format("Assets/GameMain/Animations/{0}Anim.anim", described->AssetName);
    std::string text;
    std::string error;
    if (!GameEntry::Resource().ReadText(asset, text, error)) {
        Log::Error("Can not read the animations of '{0}': {1}", object.Name(), error);
        return nullptr;
    }
    std::optional<AnimationDescription> description =
        AnimationDescription::Read(text, asset, error);
    if (!description) {
        Log::Error("Can not read the animations of '{0}': {1}", object.Name(), error);
        return nullptr;
    }
    // Added only after the description has parsed. A failed call therefore leaves no empty
    // Animator behind for the lookup above to return, and a later call tries the read again.
    auto* animator = object.AddComponent<Animator>();
    animator->SetDescription(std::move(*description));
    return animator;
}

}  // namespace Zandrel
