/*
 * Publishes one object as the level's set of view presets and fills it from files. Awake stores
 * the object in a static reference that instance() reads, while LoadPresets fills the members
 * through a table of names and member pointers. The two steps are separate, so until LoadPresets
 * has run, instance() can hand out presets that still hold their initial values.
 */
#include "items/CameraViewPortSetting.h"

#include <optional>
#include <string>

#include "core/GameEntry.h"
#include "platform/engine/ObjectRef.h"
#include "platform/framework/Format.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceRoot.h"

namespace Zandrel {

namespace {

ObjectRef<CameraViewPortSetting>& SettingInstance() {
    static ObjectRef<CameraViewPortSetting> instance;
    return instance;
}

struct Slot {
    const char* Name;
    CameraViewPortSettingSo CameraViewPortSetting::*Preset;
};

// Pairs a file name with the member it fills. A preset without a row here is never read from its
// file.
constexpr Slot Slots[] = {
    {"Move", &CameraViewPortSetting::Move},       {"Stage", &CameraViewPortSetting::Stage},
    {"Endline", &CameraViewPortSetting::Endline}, {"Dance", &CameraViewPortSetting::Dance},
    {"Shop", &CameraViewPortSetting::Shop},       {"CPI", &CameraViewPortSetting::CPI},
    {"Battle", &CameraViewPortSetting::Battle},
};

std::optional<CameraViewPortSettingSo> ReadPreset(const char* name) {
    std::string asset = Format("Assets/GameMain/ViewPorts/{0}.viewport", name);
    std::string text;
    std::string error;
    std::optional<CameraViewPortSettingSo> preset;
    // The preset stays empty if either the reading or the parsing fails; both get the same error
    // string, so one log call below covers both cases.
    if (GameEntry::Resource().ReadText(asset, text, error)) {
        preset = CameraViewPortSettingSo::Read(text, asset, error);
    }
    if (!preset) {
        Log::Error("Can not read the camera view port '{0}': {1}", name, error);
    }
    return preset;
}

}  // namespace

CameraViewPortSetting* CameraViewPortSetting::instance() {
    return SettingInstance().Get();
}

void CameraViewPortSetting::Awake() {
    // The latest object to awake replaces any earlier one.
    SettingInstance() = this;
}

void CameraViewPortSetting::LoadPresets() {
    for (const Slot& slot : Slots) {
        // Assigns in either case, so a failed reload puts back the initial values and does not
        // keep those of an earlier load.
        this->*slot.Preset = ReadPreset(slot.Name).value_or(CameraViewPortSettingSo{});
    }
}

}  // namespace Zandrel
