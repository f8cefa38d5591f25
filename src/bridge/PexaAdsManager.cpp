/*
 * Sends calls to the vendor's ad plug-in and hands its video answers to the subscribed handlers.
 * Awake publishes the object as Instance and looks the plug-in class up, which Call needs. An
 * answer enters at OnPluginMessage, is parsed to a code text, and ends in NotifyVideoPlayOver.
 */
#include "bridge/PexaAdsManager.h"

#include <algorithm>

#include "bridge/Util.h"
#include "platform/engine/Engine.h"
#include "platform/framework/Log.h"

namespace Zandrel::PexaSDK {

void PexaAdsManager::Awake() {
    Instance = this;
    javaClass = gameObject()->GetEngine().Plugins().FindClass(JavaClassName);
    if (!javaClass) {
        Debug::LogError("初始化安卓对象[com.pexasdk.PexaSDKPlug]失败");
    }
}

void PexaAdsManager::OnDestroy() {
    // If another manager has since become Instance, destroying this one must not clear it.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void PexaAdsManager::Call(std::string methodName) const {
    if (!javaClass) {
        Log::Warning("Plug-in call {0}.{1} not made: the class is missing", JavaClassName,
                     methodName);
        return;
    }
    javaClass->CallStatic(std::move(methodName));
}

int PexaAdsManager::AddVideoPlayOver(VideoPlayOverHandler handler) {
    int id = m_nextHandlerId++;
    m_VideoPlayOver.push_back({id, std::move(handler)});
    return id;
}

void PexaAdsManager::RemoveVideoPlayOver(int id) {
    std::erase_if(m_VideoPlayOver, [id](const Handler& handler) { return handler.Id == id; });
}

bool PexaAdsManager::OnPluginMessage(std::string_view methodName, const std::string& text) {
    if (methodName != "onVideoRewardedCallback") {
        // Tells the caller that this object does not handle the message.
        return false;
    }
    onVideoRewardedCallback(text);
    return true;
}

void PexaAdsManager::onVideoRewardedCallback(const std::string& data) {
    Debug::Log("获取安卓回调数据: " + data);
    DataParse(Util::DataParse(data));
}

void PexaAdsManager::DataParse(const std::optional<Json>& map) {
    Debug::Log("解析的dic为:" + (map ? DumpJson(*map) : std::string()));
    std::string code;
    if (map && map->contains(VideoCallBackCode)) {
        code = Util::TextOf(map->at(std::string(VideoCallBackCode)));
    }
    Debug::Log("广告回调Code: " + code);
    // Util::DataParse has already said why a text that is no map pays nothing.
    if (map && code.empty()) {
        Debug::LogWarning("callback data invalid");
    }
    // Handlers are told even when the code is empty, so a waiting request ends without a reward
    // instead of waiting on.
    NotifyVideoPlayOver(code);
}

void PexaAdsManager::NotifyVideoPlayOver(const std::string& code) {
    if (m_VideoPlayOver.empty()) {
        Log::Info("A video answer came while no video request was waiting; it pays nothing.");
        return;
    }
    // A handler may remove itself or others; those removed are not called.
    std::vector<int> ids;
    for (const Handler& handler : m_VideoPlayOver) {
        ids.push_back(handler.Id);
    }
    for (int id : ids) {
        // Looked up afresh each time, since a handler may have changed the list; one added
        // meanwhile is not in ids and misses this answer.
        auto found = std::find_if(m_VideoPlayOver.begin(), m_VideoPlayOver.end(),
                                  [id](const Handler& handler) { return handler.Id == id; });
        if (found != m_VideoPlayOver.end()) {
            // Called through a copy, because a handler that unsubscribes itself, as PexaADHelper's
            // does, erases the stored function while it is running.
            VideoPlayOverHandler call = found->Call;
            call(code);
        }
    }
}

}  // namespace Zandrel::PexaSDK
