/*
 * Shapes the player's body through blend shape weights, the scale of ScaleBody and a dissolve
 * value in the material. InitBodyPartial has to succeed first, since it finds the parts and
 * records the values that later changes start from and ResetBodyPartial restores. A gain or loss
 * enters through AddBlendShapes, which starts the scale, pulse and fullness fades together. The
 * fades run on Game and may outlast the body, so their callbacks hold ObjectRefs and test them on
 * use.
 */
#include "player/PlayerBody.h"

#include <algorithm>

#include "core/GameEntry.h"
#include "data/ConfigKeys.h"
#include "flow/Game.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FindChildByChild.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/framework/ConfigManager.h"
#include "platform/framework/Log.h"

namespace Zandrel {

namespace {

constexpr float ReshapeSeconds = 0.2f;
constexpr float PulseSeconds = 0.5f;
constexpr float PulseBackSeconds = 0.3f;
constexpr float DissolveSeconds = 0.5f;
constexpr float DissolveCompleteDelay = 0.1f;
constexpr float DeathCollapseSeconds = 0.5f;

// The entity asset can only name a plain mesh; the body needs blend shapes, so the plain
// renderer is swapped for a skinned one with the same look.
SkinnedMeshRenderer* EnsureSkinned(GameObject& mesh) {
    if (auto* skinned = mesh.GetComponent<SkinnedMeshRenderer>()) {
        return skinned;
    }
    auto* skinned = mesh.AddComponent<SkinnedMeshRenderer>();
    // The lookup for a plain renderer can also return the skinned one just added, which is a
    // renderer of that kind too. Without the comparison the new renderer would be destroyed.
    if (MeshRenderer* plain = mesh.GetComponent<MeshRenderer>(); plain && plain != skinned) {
        skinned->Kind = plain->Kind;
        skinned->Material = plain->Material;
        skinned->CastShadows = plain->CastShadows;
        mesh.GetEngine().Destroy(plain);
    }
    skinned->BlendShapeCount = PlayerBody::ShapeCount;
    return skinned;
}

void SetLocalY(Transform* transform, float y) {
    Vector3 position = transform->LocalPosition();
    position.y = y;
    transform->SetLocalPosition(position);
}

float StageValue(std::string_view format, int level) {
    return GameEntry::Config().GetFloat(ConfigKeys::StageKey(format, level));
}

}  // namespace

bool PlayerBody::InitBodyPartial(Transform* hudTop) {
    Transform* scaleBody = transform()->Find("ScaleBody");
    Transform* body = scaleBody ? scaleBody->Find("Body") : nullptr;
    GameObject* manMesh = body ? FindChildByChild(body->gameObject(), "ManMesh") : nullptr;
    // All parts are checked before any field is written, so a failed call leaves the earlier
    // references and values in place.
    if (!manMesh || !hudTop) {
        Log::Error("The player's body is incomplete (ScaleBody/Body/ManMesh and hudTop).");
        return false;
    }
    m_ScaleBody = scaleBody->gameObject();
    m_Body = body->gameObject();
    m_ManMesh = manMesh;
    m_HudTop = hudTop->gameObject();
    m_SkinMeshRender = EnsureSkinned(*manMesh);
    // Only x is read and it is later written to all three axes, so ScaleBody is expected to be
    // scaled evenly.
    m_OrginScaleNum = scaleBody->LocalScale().x;
    m_OriginY = scaleBody->LocalPosition().y;
    m_OriginHudY = hudTop->LocalPosition().y;
    m_PNum = 0;
    m_AddScaleNum = 0;
    // Zero is the fully shown end of the dissolve, where a fade in finishes.
    SetDissolve(0);
    // Each shape the fades move is given its weight once, so that they set it in place.
    if (SkinnedMeshRenderer* mesh = m_SkinMeshRender.Get()) {
        for (int shape : {FullnessShape, GainPulseShape, LossPulseShape}) {
            mesh->SetBlendShapeWeight(shape, mesh->GetBlendShapeWeight(shape));
        }
    }
    return true;
}

// Puts scale, heights and weights back at once, without a fade. The dissolve value is left alone;
// InitBodyPartial is what sets it to 0.
void PlayerBody::ResetBodyPartial() {
    if (Transform* scaleBody = ScaleBody()) {
        scaleBody->SetLocalScale(Vector3::One() * m_OrginScaleNum);
        SetLocalY(scaleBody, m_OriginY);
    }
    if (GameObject* hud = m_HudTop.Get()) {
        SetLocalY(hud->transform(), m_OriginHudY);
    }
    if (SkinnedMeshRenderer* mesh = m_SkinMeshRender.Get()) {
        for (int shape = 0; shape < ShapeCount; ++shape) {
            mesh->SetBlendShapeWeight(shape, 0);
        }
    }
    m_PNum = 0;
    m_AddScaleNum = 0;
}

Transform* PlayerBody::ScaleBody() const {
    GameObject* object = m_ScaleBody.Get();
    return object ? object->transform() : nullptr;
}

Transform* PlayerBody::Body() const {
    GameObject* object = m_Body.Get();
    return object ? object->transform() : nullptr;
}

// The count decides how much the scale changes, while the level picks the fullness and pulse
// amounts from the config.
void PlayerBody::AddBlendShapes(bool isAdd, int count, int level) {
    float amount = StageValue(isAdd ? ConfigKeys::BlendPLevel : ConfigKeys::BlendPSLevel, level);
    float scale = GameEntry::Config().GetFloat(ConfigKeys::BodyAddScale);
    AddBodyScale((isAdd ? scale : -scale) * static_cast<float>(count));
    BlendShapesAni(isAdd, level);
    // Fullness stays between 0 and 100: with an amount of 10, a gain at 95 ends at 100 and a loss
    // at 5 ends at 0.
    float target = std::clamp(isAdd ? m_PNum + amount : m_PNum - amount, 0.0f, 100.0f);
    SkinnedMeshRenderer* mesh = m_SkinMeshRender.Get();
    if (!mesh) {
        return;
    }
    ObjectRef<SkinnedMeshRenderer> renderer = mesh;
    ObjectRef<PlayerBody> self = this;
    // Starts from the committed value: a reshape still fading is overtaken and lost.
    Game::GetInstance()->FadeValue(
        m_PNum, target, ReshapeSeconds,
        [renderer](float value) {
            if (SkinnedMeshRenderer* alive = renderer.Get()) {
                alive->SetBlendShapeWeight(FullnessShape, value);
            }
        },
        [self, target] {
            if (PlayerBody* body = self.Get()) {
                // Committed only when the fade ends. Two gains of 10 from 20 within 0.2 s
                // therefore both aim at 30.
                body->m_PNum = target;
            }
        });
}

void PlayerBody::BlendShapesAni(bool isAdd, int level) {
    int shape = isAdd ? GainPulseShape : LossPulseShape;
    float target = StageValue(isAdd ? ConfigKeys::BlendP1Level : ConfigKeys::BlendP2Level, level);
    ObjectRef<PlayerBody> self = this;
    // The weight rises for 0.5 s and its completion starts the 0.3 s way back to 0, so a pulse
    // lasts about 0.8 s.
    FadeShape(shape, target, PulseSeconds, [self, shape] {
        if (PlayerBody* body = self.Get()) {
            body->FadeShape(shape, 0, PulseBackSeconds);
        }
    });
}

void PlayerBody::AddBodyScale(float change) {
    float max = GameEntry::Config().GetFloat(ConfigKeys::BodyAddScaleMax);
    float old = m_AddScaleNum;
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    // With an original scale of 1, a maximum of 1.5 and 0.4 already added, a change of 0.2 stops
    // at 0.5 and the scale fades from 1.4 to 1.5. The sum is stored at once, so quick changes add
    // up, unlike m_PNum.
    m_AddScaleNum = std::clamp(old + change, 0.0f, std::max(0.0f, max - m_OrginScaleNum));
    GameObject* hud = m_HudTop.Get();
    float hudY = hud ? hud->transform()->LocalPosition().y : 0;
    ObjectRef<GameObject> scaleBody = m_ScaleBody;
    ObjectRef<GameObject> hudTop = m_HudTop;
    Game::GetInstance()->FadeValue(
        old + m_OrginScaleNum, m_AddScaleNum + m_OrginScaleNum, ReshapeSeconds,
        [scaleBody](float value) {
            if (GameObject* object = scaleBody.Get()) {
                object->transform()->SetLocalScale(Vector3::One() * value);
            }
        },
        [hudTop, hudY] {
            // The height read before the fade is written back when it ends, so growth leaves the
            // HUD anchor where it was.
            if (GameObject* object = hudTop.Get()) {
                SetLocalY(object->transform(), hudY);
            }
        });
}

void PlayerBody::PlayMatAni2(bool isShow, PooledFunction<void()> onComplete) {
    if (!RepeatsLastFade(isShow)) {
        StartDissolveFade(isShow);
    }
    // Scheduled even when the fade itself was skipped as a repeat, so each caller still gets its
    // completion.
    if (onComplete) {
        Game::GetInstance()->DelayToDo(DissolveCompleteDelay, std::move(onComplete));
    }
}

// Every bubble's completion asks for the body's fade in the same frame: a fade like the last
// one, started this frame and still running, would only write its values again after it.
bool PlayerBody::RepeatsLastFade(bool isShow) const {
    // An Id of 0 means no fade has been started yet. A request in the other direction or in a
    // later frame does not count as a repeat and starts afresh.
    return m_DissolveFade.Id != 0 && m_DissolveFadeShows == isShow &&
           m_DissolveFadeFrame == gameObject()->GetEngine().GetTime().FrameCount &&
           gameObject()->GetEngine().IsRoutineRunning(m_DissolveFade);
}

void PlayerBody::StartDissolveFade(bool isShow) {
    // The start value is written right away, so the body does not show its old value until the
    // fade's first step. Showing runs from 1 to 0, hiding from 0 to 1.
    SetDissolve(isShow ? 1.0f : 0.0f);
    float target = isShow ? 0.0f : 1.0f;
    ObjectRef<PlayerBody> self = this;
    m_DissolveFadeShows = isShow;
    m_DissolveFadeFrame = gameObject()->GetEngine().GetTime().FrameCount;
    m_DissolveFade = Game::GetInstance()->FadeValue(
        isShow ? 1.0f : 0.0f, target, DissolveSeconds,
        [self](float value) {
            if (PlayerBody* body = self.Get()) {
                body->SetDissolve(value);
            }
        },
        [self, target, isShow] {
            if (PlayerBody* body = self.Get()) {
                body->SetDissolve(target);
                if (SkinnedMeshRenderer* mesh = body->m_SkinMeshRender.Get()) {
                    // Shadows change only at the end of the fade: a body fading out casts one
                    // until it is gone, and one fading in gets it when fully shown.
                    mesh->CastShadows = isShow;
                }
            }
        });
}

// The gain pulse is cleared at once so it does not mix with the collapse. The loss shape goes to
// 100 and stays there, as no fade back follows.
void PlayerBody::DeadBlendShapesAni() {
    if (SkinnedMeshRenderer* mesh = m_SkinMeshRender.Get()) {
        mesh->SetBlendShapeWeight(GainPulseShape, 0);
    }
    FadeShape(FullnessShape, 0, ReshapeSeconds);
    FadeShape(LossPulseShape, 100, DeathCollapseSeconds);
}

void PlayerBody::FadeShape(int shape, float to, float seconds, PooledFunction<void()> onComplete) {
    SkinnedMeshRenderer* mesh = m_SkinMeshRender.Get();
    // Without a mesh nothing is faded and onComplete is not run.
    if (!mesh) {
        return;
    }
    ObjectRef<SkinnedMeshRenderer> renderer = mesh;
    Game::GetInstance()->FadeValue(
        mesh->GetBlendShapeWeight(shape), to, seconds,
        [renderer, shape](float value) {
            if (SkinnedMeshRenderer* alive = renderer.Get()) {
                alive->SetBlendShapeWeight(shape, value);
            }
        },
        std::move(onComplete));
}

void PlayerBody::SetDissolve(float value) {
    if (SkinnedMeshRenderer* mesh = m_SkinMeshRender.Get()) {
        mesh->Material.SetFloat(DissolveValue, value);
    }
}

}  // namespace Zandrel
