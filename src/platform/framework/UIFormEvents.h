/*
 * Carries the outcome of opening or closing a form to event handlers. UIManager builds these
 * objects and fires them after the fact, so they own copies of the names and the user data instead
 * of pointing into the form, which may have changed or gone by the time a handler runs.
 */
#pragma once

#include <any>
#include <string>
#include <utility>

#include "platform/engine/ObjectRef.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/UIFormLogic.h"

namespace Zandrel {

// Fired when a form has opened; UIForm goes null if the form's object is destroyed before
// delivery.
class OpenUIFormSuccessEventArgs : public GameEvent<OpenUIFormSuccessEventArgs> {
public:
    OpenUIFormSuccessEventArgs(int serialId, std::string assetName, std::string groupName,
                               std::any userData, ObjectRef<UIFormLogic> uiForm)
        : SerialId(serialId),
          UIFormAssetName(std::move(assetName)),
          UIGroupName(std::move(groupName)),
          UserData(std::move(userData)),
          UIForm(uiForm) {}

    int SerialId;
    std::string UIFormAssetName;
    std::string UIGroupName;
    std::any UserData;
    ObjectRef<UIFormLogic> UIForm;
};

// Fired when a form could not open; no serial id was given out.
class OpenUIFormFailureEventArgs : public GameEvent<OpenUIFormFailureEventArgs> {
public:
    // The group name is the one the caller asked for, and it may name a group that does not exist.
    OpenUIFormFailureEventArgs(std::string assetName, std::string groupName,
                               std::string errorMessage, std::any userData)
        : UIFormAssetName(std::move(assetName)),
          UIGroupName(std::move(groupName)),
          ErrorMessage(std::move(errorMessage)),
          UserData(std::move(userData)) {}

    std::string UIFormAssetName;
    std::string UIGroupName;
    std::string ErrorMessage;
    std::any UserData;
};

// Fired after OnClose has run and the group has been refreshed, but not when the manager itself is
// going away.
class CloseUIFormCompleteEventArgs : public GameEvent<CloseUIFormCompleteEventArgs> {
public:
    CloseUIFormCompleteEventArgs(int serialId, std::string assetName, std::string groupName,
                                 std::any userData)
        : SerialId(serialId),
          UIFormAssetName(std::move(assetName)),
          UIGroupName(std::move(groupName)),
          UserData(std::move(userData)) {}

    // The id the form had while open; the form's own is reset before OnClose runs.
    int SerialId;
    std::string UIFormAssetName;
    std::string UIGroupName;
    std::any UserData;
};

}  // namespace Zandrel
