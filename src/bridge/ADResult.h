#pragma once

#include <functional>
#include <string>
#include <utility>

namespace Zandrel {

// What an advert's callbacks are told. A Code of 0 means the advert was watched to the end and
// its reward is due; any other code means no reward.
struct ADResult {
    ADResult(int code, std::string msg, int tag) : Tag(tag), Code(code), Msg(std::move(msg)) {}
    ADResult(int code, std::string msg, int tag, std::string scene)
        : Tag(tag), Code(code), Msg(std::move(msg)), Scene(std::move(scene)) {}

    int Tag;
    int Code;
    std::string Msg;
    std::string Scene;
};

using ADResultCallback = std::function<void(const ADResult& result)>;

// The callbacks of one advert request; each may be none. The forms set only the close
// callback, which is where a video's result arrives.
class ADResultCallbacks {
public:
    ADResultCallbacks() = default;
    explicit ADResultCallbacks(ADResultCallback close) : m_close(std::move(close)) {}
    ADResultCallbacks(ADResultCallback close, ADResultCallback click)
        : m_close(std::move(close)), m_click(std::move(click)) {}
    ADResultCallbacks(ADResultCallback show, ADResultCallback close, ADResultCallback click)
        : m_show(std::move(show)), m_close(std::move(close)), m_click(std::move(click)) {}

    const ADResultCallback& OnShowCallback() const { return m_show; }
    const ADResultCallback& OnCloseCallback() const { return m_close; }
    const ADResultCallback& OnClickCallback() const { return m_click; }

private:
    ADResultCallback m_show;
    ADResultCallback m_close;
    ADResultCallback m_click;
};

}  // namespace Zandrel
