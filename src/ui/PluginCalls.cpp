#include "ui/PluginCalls.h"

namespace Zandrel {

namespace {

// The code a video closes with when no player is there to show it.
constexpr int NoVideo = -1;

PluginCalls::Handlers& Current() {
    static PluginCalls::Handlers handlers;
    return handlers;
}

}  // namespace

void PluginCalls::Set(Handlers handlers) {
    Current() = std::move(handlers);
}

void PluginCalls::PlayVideo(VideoClosed closed) {
    if (Current().PlayVideo) {
        Current().PlayVideo(std::move(closed));
    } else if (closed) {
        closed(NoVideo);
    }
}

void PluginCalls::ShowInterstitial() {
    if (Current().ShowInterstitial) {
        Current().ShowInterstitial();
    }
}

void PluginCalls::CallVendor(std::string_view method) {
    if (Current().CallVendor) {
        Current().CallVendor(method);
    }
}

void PluginCalls::VibrateNormal() {
    if (Current().VibrateNormal) {
        Current().VibrateNormal();
    }
}

}  // namespace Zandrel
