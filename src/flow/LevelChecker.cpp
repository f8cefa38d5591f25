/*
 * Compares a level's scene document with the names, tags and parts the game looks up in it, and
 * reports each mismatch as an error or a warning that gives the object's path. Check builds an
 * Inspection, whose constructor flattens the object tree into a list of entries with path, world
 * matrix and whether the game could find them. Run then passes over that list one topic at a time,
 * gathering problems, and hands them out. Only the document is read: no objects are created, and
 * the entries point into it, so it must outlive the inspection.
 */
#include "flow/LevelChecker.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include "flow/LevelReader.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/framework/Format.h"
#include "platform/spline/Spline.h"

namespace Zandrel {

namespace {

constexpr std::string_view EndName = "END";
// These must be direct children of END, while "Slice" and "NumList" may sit at any depth below it.
constexpr std::string_view EndChildren[] = {"EndLine", "BattleLine", "Boss1"};
constexpr std::string_view LightName = "Light";
constexpr std::string_view DialogGroup = "DialogBox";
constexpr std::string_view TubeGroup = "Tube";
constexpr std::string_view WaterpipeGroup = "Waterpipe";
constexpr std::string_view ThemePreset = "SceneTheme";

// The parts an item behaviour looks for below its object.
struct ItemPart {
    std::string_view Group;
    std::string_view Name;
};
// A group may have several rows and its items need the part of each one. Groups without a row need
// no named part. The group names must match ItemGroups exactly, or the row is never used.
constexpr ItemPart RequiredParts[] = {
    {"Fan", "FanBlade"},      {"Spring", "SpringBtn"}, {"Waterpipe", "Sphere2"},
    {"Waterpipe", "TargetZ"}, {"Press", "BlueBtn"},    {"Press", "GreenBtn"},
    {"Press", "Bridge"},
};

// One object of the document with what the checks need to know about its place.
struct Entry {
    const SceneObjectDesc* Object = nullptr;
    std::string Path;
    // Found by the game's name and tag lookups: the level reader activates the roots, so only
    // the flags below a root count.
    bool Findable = true;
    // An item of a group or a part of one: its name is free.
    bool InItem = false;
    // Where the object's transform puts its local points, as the game places them.
    Matrix4x4 World = Matrix4x4::Identity();
};

// An object below another, with its path from the document's root.
struct Found {
    const SceneObjectDesc* Object = nullptr;
    std::string Path;
};

std::string Lower(std::string_view text) {
    std::string out(text);
    // The character goes through unsigned char because std::tolower is undefined for negative
    // values, which plain char can give for non-ASCII bytes.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Edits between a and b where swapping two neighbours counts as one edit.
size_t EditDistance(std::string_view a, std::string_view b) {
    // d[i][j] is the number of edits between the first i characters of a and the first j of b. The
    // first row and column stand for an empty text, where each character costs one edit.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) {
        d[i][0] = i;
    }
    for (size_t j = 0; j <= b.size(); ++j) {
        d[0][j] = j;
    }
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // The last two characters are the same pair in swapped order. For "edn" and "end" at i
            // = 3, j = 3 this takes d[1][1] + 1 = 1, where two replacements would have cost 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

// Short names get one edit of slack, so "Fan" and "Man" or "Tube" and "Cube" are not confused
// with each other's typos as easily as long ones.
bool LooksLike(std::string_view name, std::string_view wanted) {
    // A correct name is no typo. The test is case-sensitive but the distance below is not, so
    // "end" passes here, has distance 0 to "END" and is reported as a misspelling.
    if (name == wanted) {
        return false;
    }
    // The length of the wanted name decides: "Fan" allows one edit, "Spring" with six letters
    // allows two.
    const size_t slack = wanted.size() <= 5 ? 1 : 2;
    return EditDistance(Lower(name), Lower(wanted)) <= slack;
}

// The lookup FindChildByChild does: a direct child first, then depth first.
std::optional<Found> FindBelow(const SceneObjectDesc& root, const std::string& rootPath,
                               std::string_view name) {
    // A separate pass, so a direct child wins over a deeper object of the same name even when the
    // deeper one comes earlier in the document. The root itself is never a match.
    for (const SceneObjectDesc& child : root.Children) {
        if (child.Name == name) {
            return Found{&child, rootPath + "/" + child.Name};
        }
    }
    for (const SceneObjectDesc& child : root.Children) {
        if (auto found = FindBelow(child, rootPath + "/" + child.Name, name)) {
            return found;
        }
    }
    return std::nullopt;
}

Vector3 ToVector3(const Float3& values) {
    return {values[0], values[1], values[2]};
}

// The object's own position, rotation and scale apply first and then those of its parents, so the
// parent matrix stands on the left.
Matrix4x4 WorldOf(const SceneObjectDesc& object, const Matrix4x4& parentWorld) {
    return parentWorld * Matrix4x4::TRS(ToVector3(object.Position),
                                        Quaternion::Euler(ToVector3(object.Rotation)),
                                        ToVector3(object.Scale));
}

// A spline with the world transform of its object.
struct FoundSpline {
    const SceneObjectDesc* Object = nullptr;
    std::string Path;
    Matrix4x4 World;
};

// Unlike FindBelow this tests the object itself first and then goes depth first, finishing one
// child's subtree before the next child. The world argument is the matrix of the object itself,
// not of its parent.
std::optional<FoundSpline> FindSplineAtOrBelow(const SceneObjectDesc& object,
                                               const std::string& path, const Matrix4x4& world) {
    if (object.Spline) {
        return FoundSpline{&object, path, world};
    }
    for (const SceneObjectDesc& child : object.Children) {
        if (auto found =
                FindSplineAtOrBelow(child, path + "/" + child.Name, WorldOf(child, world))) {
            return found;
        }
    }
    return std::nullopt;
}

// Why the game could not build a track from the spline; empty when it could.
std::string TrackProblem(const FoundSpline& found) {
    // Spline points are local to their object. They are judged in world space because the scales
    // of the object and its parents change the distances between them.
    std::vector<Vector3> world;
    for (const Float3& point : found.Object->Spline->Points) {
        world.push_back(found.World.MultiplyPoint(ToVector3(point)));
    }
    return Spline::CurveProblem(world, found.Object->Spline->Closed);
}

bool HasColliderAtOrBelow(const SceneObjectDesc& object) {
    return object.Collider ||
           std::any_of(object.Children.begin(), object.Children.end(), HasColliderAtOrBelow);
}

// A text on the object itself does not count, only one on a descendant.
bool HasTextBelow(const SceneObjectDesc& object) {
    return std::any_of(
        object.Children.begin(), object.Children.end(),
        [](const SceneObjectDesc& child) { return child.Text.has_value() || HasTextBelow(child); });
}

// Small counts read as words in messages: 2 gives "two", while 4 is past the table and gives "4".
std::string CountWord(size_t count) {
    constexpr std::string_view words[] = {"no", "one", "two", "three"};
    return count < std::size(words) ? std::string(words[count]) : std::to_string(count);
}

// A misspelt group still holds items, whose names should not be reported as well.
bool IsGroupLike(std::string_view name) {
    const auto groups = LevelChecker::ItemGroups();
    return std::any_of(groups.begin(), groups.end(), [&](std::string_view group) {
        return name == group || LooksLike(name, group);
    });
}

// The level number of a scene named "LevelN", none for any other name.
std::optional<int> LevelNumber(std::string_view sceneName) {
    // "Level12" gives 12. "Level" alone and "Level1b" give none, as at least one digit and nothing
    // but digits must follow the prefix.
    constexpr std::string_view prefix = "Level";
    if (!sceneName.starts_with(prefix) || sceneName.size() == prefix.size()) {
        return std::nullopt;
    }
    const std::string_view digits = sceneName.substr(prefix.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(c); })) {
        return std::nullopt;
    }
    return std::stoi(std::string(digits));
}

// Serves one document and one Run, because Run moves the collected problems out.
class Inspection {
public:
    explicit Inspection(const SceneDocument& document) : m_document(document) {
        for (const SceneObjectDesc& root : document.Objects) {
            // Roots start from the identity matrix and outside any group, and count as findable
            // whatever their own active flag says.
            Collect(root, "", Matrix4x4::Identity(), true, false, false);
        }
    }

    // The order of the checks is the order of the report. An object named "EDN" shows up twice:
    // first as a missing "END", then in the last check as the likely typo behind it.
    std::vector<LevelProblem> Run() {
        CheckEnd();
        CheckGroups();
        CheckLight();
        CheckCameraFollower();
        CheckTrack();
        CheckMisspellings();
        return std::move(m_problems);
    }

private:
    // Parents are stored before their children and siblings in document order, so the first match
    // in m_entries is the first one met going depth first.
    void Collect(const SceneObjectDesc& object, const std::string& parentPath,
                 const Matrix4x4& parentWorld, bool findable, bool inItem, bool parentIsGroup) {
        Entry entry;
        entry.Object = &object;
        entry.Path = parentPath.empty() ? object.Name : parentPath + "/" + object.Name;
        entry.Findable = findable;
        // Children of a group become items and the flag passes down to everything below them. The
        // group object itself is not marked, so its own name is still checked for typos.
        entry.InItem = inItem || parentIsGroup;
        entry.World = WorldOf(object, parentWorld);
        m_entries.push_back(entry);
        // An object inside an item cannot open a new group, even when its name matches one.
        const bool isGroup = !entry.InItem && IsGroupLike(object.Name);
        for (const SceneObjectDesc& child : object.Children) {
            // One inactive object below the root makes its whole subtree unfindable. The recursion
            // reads the local entry and not the stored copy, which may move as the vector grows.
            Collect(child, entry.Path, entry.World, findable && child.Active, entry.InItem,
                    isGroup);
        }
    }

    void Error(std::string message) {
        m_problems.push_back({LevelProblemSeverity::Error, std::move(message)});
    }
    void Warning(std::string message) {
        m_problems.push_back({LevelProblemSeverity::Warning, std::move(message)});
    }

    // Returns pointers into m_entries, in document order. With findable false it gives only the
    // hidden matches, not both kinds.
    template <typename Match>
    std::vector<const Entry*> Select(Match match, bool findable) const {
        std::vector<const Entry*> out;
        for (const Entry& entry : m_entries) {
            if (entry.Findable == findable && match(*entry.Object)) {
                out.push_back(&entry);
            }
        }
        return out;
    }

    static std::string Paths(const std::vector<const Entry*>& entries) {
        std::string out;
        for (const Entry* entry : entries) {
            out += (out.empty() ? "" : ", ") + entry->Path;
        }
        return out;
    }

    // The first findable match, as the game's lookup takes it; reports a missing, hidden or
    // doubled one. what is e.g. "named \"END\"".
    template <typename Match>
    const Entry* FindOne(Match match, const std::string& what, bool required) {
        const std::vector<const Entry*> found = Select(match, true);
        const std::vector<const Entry*> hidden = Select(match, false);
        // Hidden matches are reported even when a findable one exists. If a required object is
        // only present hidden, the warning here is followed by the error below.
        for (const Entry* entry : hidden) {
            Warning(
                Format("{0} is below an inactive object, so the game cannot find it", entry->Path));
        }
        if (found.empty()) {
            // An optional object may be absent without a message, but more than one findable match
            // is an error for optional ones too.
            if (required) {
                Error(Format("no object is {0}", what));
            }
            return nullptr;
        }
        if (found.size() > 1) {
            Error(Format("{0} objects are {1} ({2}); only the first is used",
                         CountWord(found.size()), what, Paths(found)));
        }
        return found.front();
    }

    // With required false a missing object goes unmentioned, which the item groups rely on, since
    // a level need not use each kind.
    const Entry* FindNamed(std::string_view name, bool required) {
        return FindOne([&](const SceneObjectDesc& o) { return o.Name == name; },
                       Format("named \"{0}\"", name), required);
    }

    const Entry* FindTagged(std::string_view tag) {
        return FindOne([&](const SceneObjectDesc& o) { return o.Tag == tag; },
                       Format("tagged \"{0}\"", tag), true);
    }

    void CheckEnd() {
        const Entry* end = FindNamed(EndName, true);
        // FindNamed has already reported the missing object, and the checks below would have
        // nothing to look at.
        if (end == nullptr) {
            return;
        }
        const SceneObjectDesc& root = *end->Object;
        for (std::string_view name : EndChildren) {
            const bool present = std::any_of(root.Children.begin(), root.Children.end(),
                                             [&](const auto& c) { return c.Name == name; });
            if (!present) {
                Error(Format("{0}/{1} is missing", end->Path, name));
            }
        }
        if (!FindBelow(root, end->Path, "Slice")) {
            Error(Format("{0} has no \"Slice\" below it", end->Path));
        }
        const std::optional<Found> numList = FindBelow(root, end->Path, "NumList");
        if (!numList) {
            Error(Format("{0} has no \"NumList\" below it", end->Path));
        } else if (numList->Object->Children.empty()) {
            // The first child of NumList serves as the label template, so the tests go in order:
            // the list exists, it has a child, and that child carries a text.
            Error(Format("{0} has no label template", numList->Path));
        } else if (!numList->Object->Children.front().Text) {
            Error(Format("{0}/{1} (the label template) has no \"text\" component", numList->Path,
                         numList->Object->Children.front().Name));
        }
    }

    void CheckGroups() {
        // Taken from the scene's name. A scene whose name gives no number skips the dialog box
        // warning below, so "Level3" is warned about and "Level1" or "Test" is not.
        const std::optional<int> level = LevelNumber(m_document.Name);
        for (std::string_view name : LevelChecker::ItemGroups()) {
            const Entry* group = FindNamed(name, false);
            if (group == nullptr) {
                continue;
            }
            if (group->Object->Children.empty()) {
                Warning(Format("\"{0}\" group has no items", group->Path));
            }
            if (name == DialogGroup && level && *level != 1) {
                Warning(Format("{0}: dialog boxes are only bound on level 1", group->Path));
            }
            for (const SceneObjectDesc& item : group->Object->Children) {
                CheckItem(name, item, group->Path + "/" + item.Name);
            }
        }
    }

    void CheckItem(std::string_view group, const SceneObjectDesc& item, const std::string& path) {
        if (!HasColliderAtOrBelow(item)) {
            Error(Format("{0} has no collider, so the character can never touch it", path));
        }
        // Each missing part gets its own error, at whatever depth it was expected: a Waterpipe
        // item without "Sphere2" and "TargetZ" gives two.
        for (const ItemPart& part : RequiredParts) {
            if (part.Group == group && !FindBelow(item, path, part.Name)) {
                Error(Format("{0} has no \"{1}\" below it", path, part.Name));
            }
        }
        // The animator must sit on the item itself, whereas a collider may also be on an object
        // below it.
        if (group == WaterpipeGroup && !item.Animator) {
            Error(Format("{0} has no animator to play the ride", path));
        }
        if (group == TubeGroup && item.Children.empty()) {
            Warning(Format("{0} has no children to shrink when it is collected", path));
        }
        if (group == DialogGroup) {
            CheckDialog(item, path);
        }
    }

    void CheckDialog(const SceneObjectDesc& item, const std::string& path) {
        // For "DialogBox2" the type is "2" and for "DialogBox" it is empty. A name without the
        // prefix is kept whole, which is why the test below asks for the prefix again: an item
        // named "12" is not taken as numbered.
        const std::string_view type = std::string_view(item.Name).substr(
            item.Name.starts_with(DialogGroup) ? DialogGroup.size() : 0);
        const bool numbered =
            item.Name.starts_with(DialogGroup) && !type.empty() &&
            std::all_of(type.begin(), type.end(), [](char c) { return std::isdigit(c); });
        if (!numbered) {
            Warning(Format("{0} does not name its type (DialogBox1 = release, DialogBox2 = hold)",
                           path));
        }
        // A text on the item itself does not satisfy this, as HasTextBelow starts with the
        // children.
        if (!HasTextBelow(item)) {
            Error(Format("{0} has no \"text\" component below it for its hint", path));
        }
    }

    void CheckLight() {
        const Entry* light = FindNamed(LightName, true);
        // The component has to be on the named object itself. A missing object was already
        // reported by FindNamed.
        if (light != nullptr && !light->Object->Light) {
            Error(Format("{0} has no \"light\" component", light->Path));
        }
    }

    void CheckCameraFollower() {
        const Entry* follower = FindTagged(LevelReader::CameraFollowerTag);
        if (follower == nullptr) {
            return;
        }
        const SceneObjectDesc& rig = *follower->Object;
        // The order matters: the second test calls front(), which is only defined once the first
        // has shown that the list is not empty.
        if (rig.Children.empty() || rig.Children.front().Children.empty()) {
            Error(Format("{0} needs an arm (first child) holding a camera point (its first child)",
                         follower->Path));
        }
        if (!HasTheme(rig)) {
            Error(Format("{0} has no \"{1}\" preset (a SceneTheme row id)", follower->Path,
                         ThemePreset));
        }
    }

    static bool HasTheme(const SceneObjectDesc& rig) {
        if (!rig.Presets) {
            return false;
        }
        for (const auto& [key, value] : *rig.Presets) {
            // get_if gives null when the preset holds another type, so a theme written as text
            // does not count.
            const float* id = std::get_if<float>(&value);
            // The id must be a whole number from 1 up: 2 passes, 2.5 fails because the cast gives
            // 2, and 0 fails the lower bound. A key that fails does not end the search.
            if (key == ThemePreset && id != nullptr && *id >= 1 && *id == static_cast<int>(*id)) {
                return true;
            }
        }
        return false;
    }

    void CheckTrack() {
        const Entry* track = FindTagged(LevelReader::SplineTag);
        if (track == nullptr) {
            return;
        }
        // Only the first spline found is checked. The tagged object's own world matrix goes in,
        // ready for a spline that sits on that very object.
        const std::optional<FoundSpline> spline =
            FindSplineAtOrBelow(*track->Object, track->Path, track->World);
        // At most one of these problems is reported, the most basic first, so the curve is only
        // tested when it has at least two points.
        if (!spline) {
            Error(Format("{0} has no spline on it or below it", track->Path));
        } else if (spline->Object->Spline->Points.size() < 2) {
            Error(Format("the {0} spline has fewer than 2 points", spline->Path));
        } else if (const std::string problem = TrackProblem(*spline); !problem.empty()) {
            Error(Format("the {0} spline makes no track the game can play: {1}", spline->Path,
                         problem));
        }
    }

    void CheckMisspellings() {
        for (const Entry& entry : m_entries) {
            // Items and their parts may be named freely, so a name close to a contract name means
            // nothing there. Their tags are skipped as well.
            if (entry.InItem) {
                continue;
            }
            for (std::string_view name : ContractNames()) {
                if (LooksLike(entry.Object->Name, name)) {
                    Error(Format("\"{0}\" looks like a misspelt \"{1}\"", entry.Path, name));
                }
            }
            // Tags are compared only with the two tags the level needs, so a tag with some other
            // purpose passes unless it is a near miss of one of them.
            for (std::string_view tag : {std::string_view(LevelReader::SplineTag),
                                         std::string_view(LevelReader::CameraFollowerTag)}) {
                if (LooksLike(entry.Object->Tag, tag)) {
                    Error(Format("{0}: tag \"{1}\" looks like a misspelt \"{2}\"", entry.Path,
                                 entry.Object->Tag, tag));
                }
            }
        }
    }

    // The names that CheckMisspellings guards. A newly required object name must be added here as
    // well, or a typo in it shows up only as a missing object. The views refer to literals and
    // static tables, so they stay valid after the return.
    static std::vector<std::string_view> ContractNames() {
        std::vector<std::string_view> names = {EndName, "Slice", "NumList", LightName};
        names.insert(names.end(), std::begin(EndChildren), std::end(EndChildren));
        const auto groups = LevelChecker::ItemGroups();
        names.insert(names.end(), groups.begin(), groups.end());
        return names;
    }

    const SceneDocument& m_document;
    // Filled completely by the constructor and left unchanged afterwards, because Select and
    // FindOne hand out pointers to its elements that further growth would invalidate.
    std::vector<Entry> m_entries;
    std::vector<LevelProblem> m_problems;
};

}  // namespace

// The table is static so the returned span stays valid after the call. Its order is the order in
// which CheckGroups reports, and its spelling must agree with the group constants and
// RequiredParts above.
std::span<const std::string_view> LevelChecker::ItemGroups() {
    static constexpr std::string_view groups[] = {
        "Bubble", "Tube",      "Barrier",    "IronFence", "MeshFence", "Magma",
        "Npc",    "DialogBox", "Warningbar", "Press",     "Fan",       "Spring",
        "Pricks", "Waterpipe", "FireFence",  "Money",
    };
    return groups;
}

// The inspection lasts just for this expression, so the document only has to live through the
// call. An empty result means no check had anything to report.
std::vector<LevelProblem> LevelChecker::Check(const SceneDocument& document) {
    return Inspection(document).Run();
}

// False for an empty list and for one that holds nothing but warnings.
bool LevelChecker::HasErrors(const std::vector<LevelProblem>& problems) {
    return std::any_of(problems.begin(), problems.end(), [](const LevelProblem& problem) {
        return problem.Severity == LevelProblemSeverity::Error;
    });
}

// Gives one line of text per problem, such as "error: END/Boss1 is missing".
std::string LevelChecker::Describe(const LevelProblem& problem) {
    return Format("{0}: {1}", problem.Severity == LevelProblemSeverity::Error ? "error" : "warning",
                  problem.Message);
}

}  // namespace Zandrel
