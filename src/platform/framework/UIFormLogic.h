#pragma once

#include <any>
#include <string>

#include "platform/engine/Behaviour.h"

namespace Zandrel {

// The behaviour that carries a form's logic. The UIManager attaches it to the form's object
// and calls the hooks: OnInit once per instance, OnOpen on every open, OnUpdate every frame
// while open and not paused, OnClose on every close (isShutdown when the manager goes away).
// A form covered by a later one in its group is told OnCover (OnReveal when it is on top
// again); one below a form that pauses covered forms is told OnPause (OnResume).
class UIFormLogic : public Behaviour {
public:
    // 0 while the form is closed.
    int SerialId() const { return m_serialId; }
    bool IsOpen() const { return m_serialId != 0; }
    const std::string& UIFormAssetName() const { return m_assetName; }
    // The group it is open in (or was last open in).
    const std::string& UIGroupName() const { return m_groupName; }
    bool PauseCoveredUIForm() const { return m_pauseCoveredUIForm; }
    bool IsPaused() const { return m_paused; }
    bool IsCovered() const { return m_covered; }
    // Whether the instance was built from a layout asset.
    bool HasLayout() const { return m_hasLayout; }

    // Forms use OnUpdate; this feeds it the engine's frame times.
    void Update() final;

protected:
    virtual void OnInit(const std::any& userData);
    virtual void OnOpen(const std::any& userData);
    virtual void OnClose(bool isShutdown, const std::any& userData);
    virtual void OnPause();
    virtual void OnResume();
    virtual void OnCover();
    virtual void OnReveal();
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds);
    // Depth 0 is the bottom of the group; a group's depth orders it among the groups.
    virtual void OnDepthChanged(int uiGroupDepth, int depthInUIGroup);

private:
    friend class UIManager;

    int m_serialId = 0;
    std::string m_assetName;
    std::string m_groupName;
    bool m_pauseCoveredUIForm = false;
    bool m_paused = false;
    bool m_covered = false;
    bool m_hasLayout = false;
    // -1 until the manager first places the form.
    int m_groupDepth = -1;
    int m_depthInGroup = -1;
};

}  // namespace Zandrel
