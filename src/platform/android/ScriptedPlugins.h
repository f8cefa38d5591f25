#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/PluginBackend.h"

namespace Zandrel {

// The stand-in for tests: it has the classes it is given, accepts any method of them, keeps
// every call it gets, and answers a call only as scripted: late, more than once, with any text
// (bad JSON included), or never.
class ScriptedPlugins : public PluginBackend {
public:
    struct Answer {
        PluginMessage Message;
        // Frames to wait: 0 delivers it at the next frame, 1 at the frame after, and so on.
        int Frames = 0;
    };

    void AddClass(std::string className);
    // The next call of that method gets these answers; a call with none scripted gets none.
    void AnswerNextCall(std::string className, std::string methodName, std::vector<Answer> answers);
    // Sends a message unasked, as a device may.
    void Send(Answer answer);

    const std::vector<PluginCall>& Calls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }

    bool HasClass(std::string_view className) const override;
    bool CallStatic(const PluginCall& call) override;
    void Advance(float realSeconds) override;

private:
    struct Script {
        std::string ClassName;
        std::string MethodName;
        std::vector<Answer> Answers;
    };

    std::set<std::string, std::less<>> m_classes;
    std::vector<Script> m_scripts;
    std::vector<PluginCall> m_calls;
    std::vector<Answer> m_waiting;
};

}  // namespace Zandrel
