/*
 * Gives engine tests readable failure messages and a way to observe callback order. The printers
 * turn vectors and quaternions into text, which the two comparison helpers put into their failure
 * results. The recording behaviour appends to a log the test owns and can then run a test-supplied
 * hook, so a test can act from inside a chosen callback.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace Zandrel {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Vector3 itself.
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

namespace TestSupport {

inline ::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    if (Vector3::Distance(actual, expected) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << ::testing::PrintToString(actual) << " is not " << ::testing::PrintToString(expected);
}

// q and -q are the same rotation.
inline ::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected) {
    if (Quaternion::Angle(actual, expected) < 0.05f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << ::testing::PrintToString(actual) << " is not " << ::testing::PrintToString(expected);
}

// Writes "name.Moment" to a shared log for every moment, then runs Hook(moment) if set.
class MomentRecorder : public Behaviour {
public:
    MomentRecorder(std::vector<std::string>& log, std::string name)
        : m_log(log), m_name(std::move(name)) {}

    std::function<void(const std::string& moment)> Hook;

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    // Logs before running the hook, so whatever the hook triggers appears after its cause: a hook
    // that destroys its own object in Update gives "b.Update", then "b.OnDisable".
    void Record(const std::string& moment) {
        m_log.push_back(m_name + "." + moment);
        if (Hook) {
            Hook(moment);
        }
    }

    // Held by reference, so the vector must be declared before the engine that owns this
    // behaviour.
    std::vector<std::string>& m_log;
    std::string m_name;
};

}  // namespace TestSupport
}  // namespace Zandrel
