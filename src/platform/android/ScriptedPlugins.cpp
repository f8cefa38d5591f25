/*
 * Plays the plug-ins' side from memory. CallStatic records a call and moves the answers of its
 * first matching script to m_waiting, where Send puts its own directly; Advance counts the waiting
 * answers down and replies with those that are due.
 */
#include "platform/android/ScriptedPlugins.h"

#include <algorithm>

namespace Zandrel {

void ScriptedPlugins::AddClass(std::string className) {
    m_classes.insert(std::move(className));
}

void ScriptedPlugins::AnswerNextCall(std::string className, std::string methodName,
                                     std::vector<Answer> answers) {
    m_scripts.push_back({std::move(className), std::move(methodName), std::move(answers)});
}

void ScriptedPlugins::Send(Answer answer) {
    m_waiting.push_back(std::move(answer));
}

bool ScriptedPlugins::HasClass(std::string_view className) const {
    return m_classes.contains(className);
}

bool ScriptedPlugins::CallStatic(const PluginCall& call) {
    // Tested before recording, so Calls() holds accepted calls only.
    if (!HasClass(call.ClassName)) {
        return false;
    }
    m_calls.push_back(call);
    // Scripts are searched in the order they were added and used up once: two for the same method
    // answer its first and second call.
    auto script = std::find_if(m_scripts.begin(), m_scripts.end(), [&](const Script& s) {
        return s.ClassName == call.ClassName && s.MethodName == call.MethodName;
    });
    if (script != m_scripts.end()) {
        m_waiting.insert(m_waiting.end(), script->Answers.begin(), script->Answers.end());
        m_scripts.erase(script);
    }
    return true;
}

void ScriptedPlugins::Advance(float /*realSeconds*/) {
    std::vector<Answer> stillWaiting;
    for (Answer& answer : m_waiting) {
        // Compares the count before lowering it: an answer with 1 is kept as 0 by the first
        // Advance and sent by the second.
        if (answer.Frames-- <= 0) {
            Reply(std::move(answer.Message));
        } else {
            stillWaiting.push_back(std::move(answer));
        }
    }
    m_waiting = std::move(stillWaiting);
}

}  // namespace Zandrel
