/*
 * Makes a loaded level scene playable. Calling init activates the root objects and creates one
 * reader, whose Awake runs Bind; Bind first checks the required objects, then attaches behaviours,
 * counts the items, builds the labels and applies the theme. The item counts give the bounds on
 * the player's cloud and effects, which KeepEntitiesReady uses at load and KeepRunReady uses again
 * once the player is shown. A missing required object ends as a reason text that init returns,
 * while a missing theme or label text only logs a warning.
 */
#include "flow/LevelReader.h"

#include <algorithm>

#include "bridge/NativeComponent.h"
#include "core/GameEntry.h"
#include "data/ConfigKeys.h"
#include "data/EntityDataFactory.h"
#include "data/EntityExtension.h"
#include "data/UserComponent.h"
#include "flow/Game.h"
#include "flow/Utils.h"
#include "items/CameraFollower.h"
#include "items/CameraViewPortSetting.h"
#include "items/Effect.h"
#include "items/SceneBarrier.h"
#include "items/SceneBattleLine.h"
#include "items/SceneBoss.h"
#include "items/SceneBubble.h"
#include "items/SceneButton.h"
#include "items/SceneDialog.h"
#include "items/SceneEndLine.h"
#include "items/SceneFan.h"
#include "items/SceneFireFence.h"
#include "items/SceneIronFence.h"
#include "items/SceneMagma.h"
#include "items/SceneMeshFence.h"
#include "items/SceneMoney.h"
#include "items/SceneNpc.h"
#include "items/ScenePricks.h"
#include "items/SceneSping.h"
#include "items/SceneTube.h"
#include "items/SceneWarningBar.h"
#include "items/SceneWaterpipe.h"
#include "items/ShowEffect.h"
#include "platform/engine/BlockPool.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FindChildByChild.h"
#include "platform/engine/Presets.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TextMesh.h"
#include "platform/engine/Transform.h"
#include "platform/framework/AssetUtility.h"
#include "platform/framework/ConfigManager.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/Format.h"
#include "platform/framework/Log.h"
#include "platform/spline/Spline.h"
#include "player/BubbleEntity.h"
#include "player/PlayerEntity.h"
#include "player/PlayerEntityData.h"

namespace Zandrel {

namespace {

// Held as an ObjectRef, so it reads as null once the reader is destroyed with its scene, and the
// next init creates a new one.
ObjectRef<LevelReader>& ReaderInstance() {
    static ObjectRef<LevelReader> instance;
    return instance;
}

// The level id whose scene carries the hold/release dialog boxes.
constexpr int TutorialLevelId = 1;

// Notes what is missing, so one message can list everything the author must add.
GameObject* Required(GameObject* found, const std::string& what, std::string& missing) {
    // With no light and no end object the text becomes: no "Light", no "END". Bind puts "it has "
    // in front of it.
    if (!found) {
        missing += (missing.empty() ? "no " : ", no ") + what;
    }
    return found;
}

Spline* FindSpline(GameObject* track) {
    // A spline on the track object itself wins over one on its children.
    if (Spline* own = track->GetComponent<Spline>()) {
        return own;
    }
    return track->GetComponentInChildren<Spline>(true);
}

}  // namespace

LevelReader* LevelReader::instance() {
    return ReaderInstance().Get();
}

std::optional<std::string> LevelReader::init() {
    Engine& engine = *Engine::Current();
    Scene* scene = engine.ActiveScene();
    // Lookups by name only see active objects, so activation comes first.
    for (GameObject* root : scene->RootObjects()) {
        root->SetActive(true);
    }
    // A second init for the same scene finds the reader and returns the stored outcome without
    // binding again, so no behaviour is attached and no label is copied twice.
    if (!ReaderInstance().Get()) {
        engine.CreateGameObject(ObjectName)->AddComponent<LevelReader>();
    }
    // Awake has to have run inside AddComponent, as its outcome is read straight away.
    return ReaderInstance().Get()->m_unplayable;
}

void LevelReader::Awake() {
    // Set before Bind, so that code run while the items are being bound can already reach the
    // reader through instance().
    ReaderInstance() = this;
    m_unplayable = Bind();
}

Transform* LevelReader::LightTransform() const {
    GameObject* light = m_Light.Get();
    return light ? light->transform() : nullptr;
}

Transform* LevelReader::Slice() const {
    GameObject* slice = m_Slice.Get();
    return slice ? slice->transform() : nullptr;
}

std::optional<std::string> LevelReader::Bind() {
    Engine& engine = *Engine::Current();
    std::string missing;
    GameObject* follower = Required(engine.FindActiveObjectWithTag(CameraFollowerTag),
                                    Format("object tagged {0}", CameraFollowerTag), missing);
    GameObject* light = Required(engine.FindActiveObject("Light"), "\"Light\"", missing);
    GameObject* track = Required(engine.FindActiveObjectWithTag(SplineTag),
                                 Format("object tagged {0}", SplineTag), missing);
    GameObject* end = Required(engine.FindActiveObject("END"), "\"END\"", missing);
    // Looked up only when END exists; otherwise the message names END alone and not its child as
    // well.
    GameObject* numList =
        end ? Required(FindChildByChild(end, "NumList"), "\"NumList\" below END", missing)
            : nullptr;
    // From here to the label count check each failure returns before a behaviour is attached, so
    // an unplayable level gets no items.
    if (!missing.empty()) {
        return "it has " + missing;
    }
    Spline* spline = FindSpline(track);
    if (!spline) {
        return "its track has no spline";
    }
    if (!spline->Refresh()) {
        return Format("it has a track the game cannot build: {0}", spline->Problem());
    }
    Transform* list = numList->transform();
    // BuildMultiplierLabels takes child 0 without a check and relies on this one.
    if (list->ChildCount() == 0) {
        return "its \"NumList\" has no label to copy";
    }
    // A rig that already carries the component keeps it, with its authored values; one is added
    // only when it is absent.
    CameraFollower* camera = follower->GetComponent<CameraFollower>();
    m_CameraFollower = camera ? camera : follower->AddComponent<CameraFollower>();
    auto* viewPorts = follower->GetComponent<CameraViewPortSetting>();
    (viewPorts ? viewPorts : follower->AddComponent<CameraViewPortSetting>())->LoadPresets();
    m_Light = light;
    Game::GetInstance();
    m_Spline = spline;
    // Comes after the camera, light and spline are stored, so an item that asks the reader for
    // them while being attached finds them.
    BindItems(end);
    // Optional: a level without a slice still plays, and Slice() then returns null.
    m_Slice = FindChildByChild(end, "Slice");
    BuildMultiplierLabels(list);
    ApplyTheme(follower);
    return std::nullopt;
}

void LevelReader::BindItems(GameObject* end) {
    Utils::AddComponentToSingleGoInScene<SceneEndLine>("EndLine", end);
    Utils::AddComponentToSingleGoInScene<SceneBattleLine>("BattleLine", end);
    Utils::AddComponentToSingleGoInScene<SceneBoss>("Boss1", end);
    // Only items that show a kept effect or add to the cloud are counted; the others are just
    // bound. A new item type that does either needs a count here, or its entities are not built
    // ahead.
    LevelItemCounts items;
    items.Bubbles = Utils::AddComponentToGrounpGoInScene<SceneBubble>("Bubble").size();
    items.Tubes = Utils::AddComponentToGrounpGoInScene<SceneTube>("Tube").size();
    // Barriers and iron fences are summed because they draw on the same BarrierHit effect.
    items.Barriers = Utils::AddComponentToGrounpGoInScene<SceneBarrier>("Barrier").size() +
                     Utils::AddComponentToGrounpGoInScene<SceneIronFence>("IronFence").size();
    Utils::AddComponentToGrounpGoInScene<SceneMeshFence>("MeshFence");
    Utils::AddComponentToGrounpGoInScene<SceneMagma>("Magma");
    items.Npcs = Utils::AddComponentToGrounpGoInScene<SceneNpc>("Npc").size();
    if (GameEntry::User().GetLevelIndexForGame(0) == TutorialLevelId) {
        Utils::AddComponentToGrounpGoInScene<SceneDialog>("DialogBox");
    }
    Utils::AddComponentToGrounpGoInScene<SceneWarningBar>("Warningbar");
    Utils::AddComponentToGrounpGoInScene<SceneButton>("Press");
    Utils::AddComponentToGrounpGoInScene<SceneFan>("Fan");
    Utils::AddComponentToGrounpGoInScene<SceneSping>("Spring");
    Utils::AddComponentToGrounpGoInScene<ScenePricks>("Pricks");
    Utils::AddComponentToGrounpGoInScene<SceneWaterpipe>("Waterpipe");
    items.FireFences = Utils::AddComponentToGrounpGoInScene<SceneFireFence>("FireFence").size();
    items.Money = Utils::AddComponentToGrounpGoInScene<SceneMoney>("Money").size();
    KeepEntitiesReady(items);
}

// Each item shows its effect once at most, and each gain adds to the cloud, so the level's
// items bound what its run shows; built now, a show in play takes a kept one.
void LevelReader::KeepEntitiesReady(const LevelItemCounts& items) {
    EntityManager& entities = GameEntry::Entity();
    // With 10 bubbles, 5 tubes and 3 npcs there are 15 pick-ups, and 18 effects may hang on the
    // player.
    const int pickUps = static_cast<int>(items.Bubbles + items.Tubes);
    EntityExtension::KeepReady<Effect>(entities, EffectId::BubbleBurst,
                                       static_cast<int>(items.Bubbles));
    EntityExtension::KeepReady<Effect>(entities, EffectId::PickUpGlow, pickUps);
    m_EffectsOnPlayer = pickUps + static_cast<int>(items.Npcs);
    EntityExtension::KeepReady<Effect>(entities, EffectId::BarrierHit,
                                       static_cast<int>(items.Barriers));
    EntityExtension::KeepReady<Effect>(entities, EffectId::NpcSplash, static_cast<int>(items.Npcs));
    EntityExtension::KeepReady<Effect>(entities, EffectId::FireBurn,
                                       static_cast<int>(items.FireFences));
    EntityExtension::KeepReady<Effect>(entities, EffectId::MoneySparkle,
                                       static_cast<int>(items.Money));
    // The player's first cloud and its first gain come with it, then one gain per pick-up.
    auto player =
        EntityDataFactory::PlayerEntityData(GameEntry::User().GetPlayerIdSelectedOrDefault());
    const int toBubble = GameEntry::Config().GetInt(ConfigKeys::EnergyToBubble);
    // With 4 starting bubbles, 2 per gain and 15 pick-ups the bound is 4 + 2 * (1 + 15) = 36.
    // Without player data the starting number counts as 0.
    m_CloudBound = (player ? player->InitBubbleNum : 0) + toBubble * (1 + pickUps);
    EntityExtension::KeepReady<BubbleEntity>(entities, PlayerEntity::BubbleTypeId, m_CloudBound);
}

// A change of form fades every bubble with its callbacks, a routine and a timed action, and
// the finger may change form again before those end; pick-ups add tweens, events and effect
// data. Measured over the shipped levels, a run holds at most about this many blocks a bubble
// beyond what its load left out. The plug-in its pick-ups vibrate through is found now too.
void LevelReader::KeepRunReady(PlayerEntity& player) const {
    constexpr int SmallBlocksPerBubble = 8;
    constexpr int MiddleBlocksPerBubble = 5;
    constexpr int LargeBlocksPerBubble = 3;
    // The item lists of the pop-ups' sequences as they grow.
    constexpr int SequenceBlocksPerBubble = 1;
    // A negative bound is raised to 0 first, since the cast to size_t would turn it into a huge
    // count. A bound of 36 gives 288 blocks of size 64, 180 of 128, 36 of 192, 108 of 256 and 36
    // of 320.
    const auto blocks = [this](int perBubble) {
        return static_cast<size_t>(perBubble * std::max(m_CloudBound, 0));
    };
    BlockPool::Reserve(64, blocks(SmallBlocksPerBubble));
    BlockPool::Reserve(128, blocks(MiddleBlocksPerBubble));
    BlockPool::Reserve(192, blocks(SequenceBlocksPerBubble));
    BlockPool::Reserve(256, blocks(LargeBlocksPerBubble));
    BlockPool::Reserve(320, blocks(SequenceBlocksPerBubble));
    // A fade and a timed action for each bubble, twice over.
    constexpr int RoutinesPerBubble = 4;
    // The routines already running are added, so the reserve is room on top of them: 144 more for
    // a bound of 36.
    Engine::Current()->ReserveRoutines(Engine::Current()->RoutineCount() +
                                       blocks(RoutinesPerBubble));
    // The list can then grow to the bound without reallocating during play. The fades are sized by
    // its capacity, which is at least the bound.
    player.BubbleEntityIds.reserve(static_cast<size_t>(std::max(m_CloudBound, 0)));
    BubbleEntity::KeepFadesReady(player.BubbleEntityIds.capacity());
    Transform* own = player.transform();
    // Counts the children present now, so the player's first cloud must already be shown when this
    // is called.
    own->ReserveChildren(own->ChildCount() + static_cast<size_t>(m_EffectsOnPlayer));
    GameEntry::Native().FindPlugin();
}

// The camera rig carries the level's theme, a SceneTheme row id.
void LevelReader::ApplyTheme(GameObject* follower) {
    // A rig without the preset leaves the level playable, so this warns instead of giving a reason
    // to refuse it.
    const Presets* presets = follower->GetComponent<Presets>();
    if (!presets || !presets->Has("SceneTheme")) {
        Log::Warning("The level's camera rig names no scene theme; the default look stays.");
        return;
    }
    // The preset is stored as a float and cut to a whole row id, so 3.0 selects row 3.
    Game::GetInstance()->SetSceneTheme(static_cast<int>(presets->GetFloat("SceneTheme")));
}

// Copies of the first label stand every 1.5 units along world z, reading x1.1, x1.2, ...
void LevelReader::BuildMultiplierLabels(Transform* list) {
    GameObject* label = list->GetChild(0)->gameObject();
    // Checked once before copying, as each clone below uses its text without a check.
    if (!label->GetComponentInChildren<TextMesh>(true)) {
        Log::Warning("The level scene's multiplier label '{0}' has no text; no labels are made.",
                     label->Name());
        return;
    }
    // The original label stays where it is and each copy is placed from this one origin, so the
    // spacing does not pile up rounding errors.
    Vector3 origin = label->transform()->Position();
    Quaternion rotation = label->transform()->Rotation();
    // Copy 1 stands 1.5 units on and reads x1.1; copy 99 stands 148.5 units on and reads 1.1 + 0.1
    // * 98, which is x10.9.
    for (int k = 1; k <= MultiplierLabelCount; ++k) {
        GameObject* copy = label->Clone(list);
        copy->transform()->SetPosition(
            origin + Vector3{0, 0, MultiplierLabelSpacing * static_cast<float>(k)});
        copy->transform()->SetRotation(rotation);
        copy->GetComponentInChildren<TextMesh>(true)->Text =
            Format("x{0:F1}", 1.1f + 0.1f * static_cast<float>(k - 1));
    }
}

}  // namespace Zandrel
