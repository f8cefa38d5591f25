#pragma once

namespace Zandrel {

class Animator;
class GameObject;

// The animator of a level scene object. A scene names only its animation description
// ("Waterpipe" for "Assets/GameMain/Animations/WaterpipeAnim.anim"); the animator is built from
// it on the first call and kept on the object. nullptr, with a logged error naming the asset,
// when the object has no description or it cannot be read.
Animator* SceneAnimator(GameObject& object);

}  // namespace Zandrel
