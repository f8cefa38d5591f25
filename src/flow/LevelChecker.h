#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/SceneFile.h"

namespace Zandrel {

enum class LevelProblemSeverity { Error, Warning };

// One thing wrong with a level scene; the message names the object path it is about.
struct LevelProblem {
    LevelProblemSeverity Severity = LevelProblemSeverity::Error;
    std::string Message;
    bool operator==(const LevelProblem&) const = default;
};

// Checks a level scene against the names the level reader and the item behaviours look up,
// so a broken level shows up when it is authored rather than as a silently missing item in play.
class LevelChecker {
public:
    // Every problem found, in the order of the contract; empty for a good level. A scene named
    // "LevelN" is checked as level N (only level 1 may carry dialog boxes).
    static std::vector<LevelProblem> Check(const SceneDocument& document);
    // The item groups in the order the level reader binds them.
    static std::span<const std::string_view> ItemGroups();
    static bool HasErrors(const std::vector<LevelProblem>& problems);
    // "error: ..." or "warning: ...".
    static std::string Describe(const LevelProblem& problem);
};

}  // namespace Zandrel
