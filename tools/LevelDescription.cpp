/*
 * Turns the JSON text of a level into a LevelDescription, or into one message that names the
 * member at fault. LevelDescription::Read parses the text and hands the root to a
 * DescriptionReader, which fills the description member by member and stops at the first failure.
 * Later members are checked against earlier ones: items need the width and the track, gaps also
 * need the items, and forks need all of these. Shape checks on the JSON come first, then checks of
 * the layout, which ask LevelGenerator for poses along the track. The generator can therefore
 * index, divide and cut holes without testing these values again.
 */
#include "tools/LevelDescription.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "flow/LevelChecker.h"
#include "platform/framework/Format.h"
#include "platform/json/Json.h"
#include "tools/LevelGenerator.h"

namespace Zandrel {

namespace {

// Bounds the loops in ClearOfItems and ForkClearOfItems, which visit each item of a row separately
// for each gap or fork.
constexpr int MaxRowCount = 500;
constexpr float MaxWidth = 40;
// Far longer than any level; it keeps the checks that walk the track short.
constexpr float MaxTrackLength = 10000;

// Reads one description; the first problem stops it, with the member's path in the message.
class DescriptionReader {
public:
    explicit DescriptionReader(std::string_view fileName) : m_fileName(fileName) {}

    // Holds a message only after Read has returned false; until then it is empty.
    const std::string& Error() const { return m_error; }

    // On failure out may be partly filled, for example with a name and a theme but no track, so
    // the caller has to discard it.
    bool Read(const Json& root, LevelDescription& out) {
        if (!root.is_object()) {
            return Fail("", "the file must hold a JSON object");
        }
        // Stray members are refused before anything is read. Otherwise a misspelt optional member,
        // such as "gap" for "gaps", would count as missing and the level would quietly lose it.
        if (!Known(root, {"name", "theme", "width", "track", "items", "battle", "gaps", "forks"},
                   "")) {
            return false;
        }
        // The order of this chain is a rule: && stops at the first false, and each reader relies
        // on those to its left. ReadPlace halves the width, ReadRow needs the whole track, FitGap
        // looks through the items, and FitFork looks through both items and gaps.
        return ReadName(root, out) && ReadTheme(root, out) &&
               Positive(root, "width", "", out.Width, MaxWidth) &&
               Positive(root, "battle", "", out.Battle, 1000) && ReadTrack(root, out) &&
               ReadItems(root, out) && ReadGaps(root, out) && ReadForks(root, out);
    }

private:
    // Stores the message and returns false, so a check can end with "return Fail(...)". A member
    // of items[2].at in a.json gives "a.json: items[2].at: ..."; an empty member leaves out the
    // middle part.
    bool Fail(const std::string& member, std::string_view message) {
        m_error = member.empty() ? Format("{0}: {1}", m_fileName, message)
                                 : Format("{0}: {1}: {2}", m_fileName, member, message);
        return false;
    }

    // Builds the path shown in a message: with an empty parent the name stands alone in quotes,
    // and with a parent of items[2] the name "at" gives items[2].at.
    static std::string Member(const std::string& parent, std::string_view name) {
        return parent.empty() ? Format("\"{0}\"", name) : Format("{0}.{1}", parent, name);
    }

    // UnknownMember yields null when the object has no key outside the list, so null means success
    // here; otherwise the key it points to goes into the message.
    bool Known(const Json& object, std::initializer_list<std::string_view> known,
               const std::string& path) {
        const std::string* key = UnknownMember(object, known);
        return !key || Fail(path, Format("unknown member \"{0}\"", *key));
    }

    // Tests the type first, so get is reached only for numbers. Callers run this before they
    // compare a value, which keeps text and null out of their range checks.
    static bool IsFinite(const Json& value) {
        return value.is_number() && std::isfinite(value.get<double>());
    }

    bool ReadName(const Json& root, LevelDescription& out) {
        const auto name = root.find("name");
        if (name == root.end() || !name->is_string() || name->get<std::string>().empty()) {
            return Fail("\"name\"", "must be a non-empty string");
        }
        out.Name = name->get<std::string>();
        return true;
    }

    bool ReadTheme(const Json& root, LevelDescription& out) {
        const auto theme = root.find("theme");
        // Generate picks its palette with Theme - 1, so theme 1 takes entry 0 and an id of 0 would
        // index before the table. A theme has to be given, although the struct has a default.
        if (theme == root.end() || !theme->is_number_integer() ||
            !LevelGenerator::KnowsTheme(theme->get<int>())) {
            return Fail("\"theme\"", Format("must be a SceneTheme id from 1 to {0}",
                                            LevelGenerator::ThemeCount));
        }
        out.Theme = theme->get<int>();
        return true;
    }

    // An optional number above 0 and at most max; a missing one keeps out.
    bool Positive(const Json& object, std::string_view name, const std::string& path, float& out,
                  float max) {
        const auto it = object.find(name);
        // Leaves the struct's default in place, which is 6 for both the width and the battle
        // distance.
        if (it == object.end()) {
            return true;
        }
        // The upper limit itself is allowed: with a max of 40, a width of 40 passes and 40.5
        // fails. The comparison uses the double, before the value is narrowed to float.
        if (!IsFinite(*it) || it->get<double>() <= 0 || it->get<double>() > max) {
            return Fail(Member(path, name),
                        Format("must be a number above 0 and at most {0}", max));
        }
        out = it->get<float>();
        return true;
    }

    // Works in three passes: read each segment, then limit the summed length, then check the
    // summed turn. The last two need the complete track.
    bool ReadTrack(const Json& root, LevelDescription& out) {
        const auto track = root.find("track");
        if (track == root.end()) {
            return Fail("\"track\"", "is missing");
        }
        if (!track->is_array() || track->empty()) {
            return Fail("\"track\"", "must be a non-empty array of segments");
        }
        for (size_t i = 0; i < track->size(); ++i) {
            // Has to be a new segment each time round: ReadSegment sets the angle only for a
            // curve, so a straight relies on the default of 0.
            TrackSegment segment;
            if (!ReadSegment((*track)[i], Format("track[{0}]", i), segment)) {
                return false;
            }
            out.Track.push_back(segment);
        }
        if (out.TrackLength() > MaxTrackLength) {
            return Fail("\"track\"",
                        Format("is {0} m long; at most {1} m", out.TrackLength(), MaxTrackLength));
        }
        float turn = 0;
        for (const TrackSegment& segment : out.Track) {
            turn += segment.Angle;
        }
        // The sum itself must be 0, with a little slack for float rounding. Curves of 45 and -45
        // pass; 90 and -80 leave 10 and fail, and so do two curves of 180, which add up to 360.
        // The generator extends the track past its end along +z and places the end section without
        // turning it, so another heading would put a kink there.
        if (std::fabs(turn) > 0.01f) {
            return Fail("\"track\"", Format("the curves turn by {0} degrees in all; they must add "
                                            "up to 0 so that the end section faces forward",
                                            turn));
        }
        return true;
    }

    bool ReadSegment(const Json& json, const std::string& path, TrackSegment& out) {
        // The size is tested before json[0] is touched, so an empty array ends up in the message
        // below instead of being indexed.
        const bool straight = json.is_array() && json.size() == 2 && json[0] == "straight";
        const bool curve = json.is_array() && json.size() == 3 && json[0] == "curve";
        if (!straight && !curve) {
            return Fail(path, "must be [\"straight\", length] or [\"curve\", degrees, length]");
        }
        // The length is the last element in both forms: index 1 of a straight and index 2 of a
        // curve.
        const Json& length = json[json.size() - 1];
        // Has to be above 0 because the generator divides by it when it works out the heading
        // within a segment.
        if (!IsFinite(length) || length.get<double>() <= 0) {
            return Fail(path, "the length must be a number above 0");
        }
        out.Length = length.get<float>();
        if (curve) {
            const Json& angle = json[1];
            // An angle of 0 is refused because the generator treats that value as the mark of a
            // straight. Both -180 and 180 are allowed.
            if (!IsFinite(angle) || angle.get<double>() == 0 ||
                std::fabs(angle.get<double>()) > 180) {
                return Fail(path, "the angle must be a number of degrees, not 0, from -180 to 180");
            }
            out.Angle = angle.get<float>();
        }
        return true;
    }

    bool ReadItems(const Json& root, LevelDescription& out) {
        const auto items = root.find("items");
        if (items == root.end()) {
            return true;
        }
        if (!items->is_array()) {
            return Fail("\"items\"", "must be an array");
        }
        for (size_t i = 0; i < items->size(); ++i) {
            ItemPlacement item;
            // The description being filled also serves as the level to check against; its width
            // and track are complete by now. An item joins the list only after all its checks have
            // passed.
            if (!ReadItem((*items)[i], Format("items[{0}]", i), out, item)) {
                return false;
            }
            out.Items.push_back(item);
        }
        return true;
    }

    bool ReadItem(const Json& json, const std::string& path, const LevelDescription& level,
                  ItemPlacement& out) {
        if (!json.is_object()) {
            return Fail(path, "must be an object");
        }
        // The order matters here too: ReadRow needs the At that ReadPlace sets, and CheckRide
        // needs the kind, the place and the row. ReadType, which runs last, decides by the kind.
        if (!Known(json, {"kind", "at", "lane", "count", "every", "type"}, path) ||
            !ReadKind(json, path, out) || !ReadPlace(json, path, level, out) ||
            !ReadRow(json, path, level, out) || !CheckRide(path, level, out)) {
            return false;
        }
        return ReadType(json, path, out);
    }

    bool ReadKind(const Json& json, const std::string& path, ItemPlacement& out) {
        const auto kind = json.find("kind");
        const auto groups = LevelChecker::ItemGroups();
        if (kind == json.end() || !kind->is_string()) {
            return Fail(path + ".kind", "must be an item kind such as \"Bubble\"");
        }
        out.Kind = kind->get<std::string>();
        // The match is exact, including case. Generate walks this same list of groups to place
        // items, so an item of a kind outside it would never appear in the level.
        if (std::find(groups.begin(), groups.end(), out.Kind) == groups.end()) {
            std::string known;
            for (std::string_view group : groups) {
                known += (known.empty() ? "" : ", ") + std::string(group);
            }
            return Fail(path + ".kind",
                        Format("unknown item kind \"{0}\" (one of {1})", out.Kind, known));
        }
        return true;
    }

    bool ReadPlace(const Json& json, const std::string& path, const LevelDescription& level,
                   ItemPlacement& out) {
        const auto at = json.find("at");
        // Only the lower end is checked here; ReadRow compares the far end with the track's length
        // once it knows the whole row.
        if (at == json.end() || !IsFinite(*at) || at->get<double>() < 0) {
            return Fail(path + ".at", "must be a distance along the track, 0 or more");
        }
        out.At = at->get<float>();
        const auto lane = json.find("lane");
        if (lane == json.end()) {
            return true;
        }
        // Both edges are allowed: on a track 6 wide a lane may run from -3 to 3. A missing lane
        // leaves the item on the centre line.
        if (!IsFinite(*lane) || std::fabs(lane->get<double>()) > level.Width / 2) {
            return Fail(path + ".lane",
                        Format("must be a number from -{0} to {0} (half the track's width)",
                               level.Width / 2));
        }
        out.Lane = lane->get<float>();
        return true;
    }

    bool ReadRow(const Json& json, const std::string& path, const LevelDescription& level,
                 ItemPlacement& out) {
        const auto count = json.find("count");
        if (count != json.end()) {
            // The range is tested on the JSON value itself, so a number too large for an int is
            // refused before get<int> narrows it.
            if (!count->is_number_integer() || *count < 1 || *count > MaxRowCount) {
                return Fail(path + ".count",
                            Format("must be a whole number from 1 to {0}", MaxRowCount));
            }
            out.Count = count->get<int>();
        }
        const auto every = json.find("every");
        if (every != json.end()) {
            if (!IsFinite(*every) || every->get<double>() <= 0) {
                return Fail(path + ".every", "must be a number of metres above 0");
            }
            out.Every = every->get<float>();
        } else if (out.Count > 1) {
            return Fail(path + ".every", "is needed for a row of more than one item");
        }
        // A row of Count items has Count - 1 spaces. With at 10, every 5 and count 4 the last item
        // stands at 10 + 5 * 3 = 25, which fits a track of 25 m but not one of 24 m. The items
        // before it are nearer the start, so testing the last one covers the row.
        const float last = out.At + out.Every * static_cast<float>(out.Count - 1);
        if (last > level.TrackLength()) {
            return Fail(path + ".at", Format("the item at {0} m lies past the track's end at {1} m",
                                             last, level.TrackLength()));
        }
        return true;
    }

    // A water pipe puts the character down further on, which must still be track.
    bool CheckRide(const std::string& path, const LevelDescription& level,
                   const ItemPlacement& item) {
        if (item.Kind != "Waterpipe") {
            return true;
        }
        // Measures only the last pipe of the row, since its ride ends furthest along. The
        // generator writes this same sum, worked out for each pipe, into the pipe's "TargetZ"
        // object.
        const float exit = item.At + item.Every * static_cast<float>(item.Count - 1) +
                           LevelGenerator::WaterpipeLength;
        if (exit > level.TrackLength()) {
            return Fail(path + ".at", Format("the water pipe's ride ends at {0} m, past the "
                                             "track's end at {1} m",
                                             exit, level.TrackLength()));
        }
        return true;
    }

    // A type is required for a DialogBox and refused for other kinds, whose Type stays 0. The
    // generator puts the number in the object's name and picks the sign's text by it: "Release"
    // for 1, "Hold" for 2.
    bool ReadType(const Json& json, const std::string& path, ItemPlacement& out) {
        const auto type = json.find("type");
        if (out.Kind != "DialogBox") {
            return type == json.end() || Fail(path + ".type", "only a DialogBox has a type");
        }
        if (type == json.end() || !type->is_number_integer() || (*type != 1 && *type != 2)) {
            return Fail(path + ".type", "must be 1 (release) or 2 (hold)");
        }
        out.Type = type->get<int>();
        return true;
    }

    bool ReadGaps(const Json& root, LevelDescription& out) {
        const auto gaps = root.find("gaps");
        if (gaps == root.end()) {
            return true;
        }
        if (!gaps->is_array()) {
            return Fail("\"gaps\"", "must be an array");
        }
        for (size_t i = 0; i < gaps->size(); ++i) {
            TrackGap gap;
            const std::string path = Format("gaps[{0}]", i);
            if (!ReadGap((*gaps)[i], path, gap) || !FitGap(path, out, gap)) {
                return false;
            }
            // Added only after FitGap, so a gap is compared with the gaps before it and never with
            // itself. Each pair is still tested once, when the later of the two is read.
            out.Gaps.push_back(gap);
        }
        return true;
    }

    bool ReadGap(const Json& json, const std::string& path, TrackGap& out) {
        if (!json.is_object()) {
            return Fail(path, "must be an object");
        }
        if (!Known(json, {"at", "length", "launcher"}, path)) {
            return false;
        }
        const auto at = json.find("at");
        // No lower limit is needed here: FitGap refuses a gap whose launchers would stand before
        // the track's start, which covers negative distances.
        if (at == json.end() || !IsFinite(*at)) {
            return Fail(path + ".at", "must be a distance along the track");
        }
        out.At = at->get<float>();
        const auto length = json.find("length");
        // Both limits are allowed. The lower one matters to the generator, which breaks the road
        // at a gap only if a point of the track's spline lies inside the hole.
        if (length == json.end() || !IsFinite(*length) ||
            length->get<double>() < LevelGenerator::MinGapLength ||
            length->get<double>() > LevelGenerator::MaxGapLength) {
            return Fail(path + ".length",
                        Format("must be a number of metres from {0} to {1}",
                               LevelGenerator::MinGapLength, LevelGenerator::MaxGapLength));
        }
        out.Length = length->get<float>();
        const auto launcher = json.find("launcher");
        // A value that is not text compares unequal to both names, so get<std::string> is reached
        // only for text. The name later becomes the Kind of the launcher items that the generator
        // adds, so it has to match an item kind exactly.
        if (launcher == json.end() || (*launcher != "Spring" && *launcher != "Fan")) {
            return Fail(path + ".launcher", "must be \"Spring\" or \"Fan\"");
        }
        out.Launcher = launcher->get<std::string>();
        return true;
    }

    // Where the gap and its launchers lie: on a straight stretch of track heading along +z,
    // clear of items, of other gaps and of other parts of the track.
    bool FitGap(const std::string& path, const LevelDescription& level, const TrackGap& gap) {
        // The stretch a gap claims runs from 1 m before its launchers to the end of the landing
        // room. The checks below compare whole stretches of this form.
        const float from = gap.At - LevelGenerator::GapLaunchLead - 1;
        const float to = gap.At + gap.Length + LevelGenerator::GapRunOut;
        if (from < 0 || to > level.TrackLength()) {
            return Fail(path + ".at", Format("a gap needs {0} m of track before it for its "
                                             "launchers and {1} m after it to land",
                                             gap.At - from, to - gap.At - gap.Length));
        }
        // Samples the heading every half metre from the launchers to the hole's far edge; the
        // landing room may bend. A constant heading is not enough, it has to be 0, because the
        // hole is a rectangle whose sides follow the x and z axes.
        for (float d = from; d <= gap.At + gap.Length; d += 0.5f) {
            if (std::fabs(LevelGenerator::PoseAt(level, d).Yaw) > 0.01f) {
                return Fail(path + ".at",
                            Format("the track must run straight along +z from {0} m to {1} m, "
                                   "since the ground below a gap is cut square to it",
                                   from, gap.At + gap.Length));
            }
        }
        for (const TrackGap& other : level.Gaps) {
            // Two stretches overlap when each starts before the other ends. With 10 to 40 and 40
            // to 70, the test 40 < 40 is false, so stretches that only touch are accepted.
            if (other.At - LevelGenerator::GapLaunchLead - 1 < to &&
                from < other.At + other.Length + LevelGenerator::GapRunOut) {
                return Fail(path + ".at", Format("lies too close to the gap at {0} m", other.At));
            }
        }
        return ClearOfItems(path, level, gap) && ClearOfTrack(path, level, gap);
    }

    bool ClearOfItems(const std::string& path, const LevelDescription& level, const TrackGap& gap) {
        const float launchers = gap.At - LevelGenerator::GapLaunchLead - 1;
        const float end = gap.At + gap.Length;
        for (const ItemPlacement& item : level.Items) {
            // Walks the whole row, because its first and last items may lie on either side of the
            // gap with others on it.
            for (int i = 0; i < item.Count; ++i) {
                const float at = item.At + item.Every * static_cast<float>(i);
                if (at >= launchers && at <= end) {
                    return Fail(path + ".at", Format("the {0} at {1} m stands on the gap or "
                                                     "its launchers",
                                                     item.Kind, at));
                }
                const bool throwsBack = item.Kind == "Barrier" || item.Kind == "IronFence";
                // An item exactly at the gap's end was already refused above, so this covers the
                // landing room beyond it. Other kinds of item may stand there.
                if (throwsBack && at > end && at < end + LevelGenerator::GapRunOut) {
                    return Fail(path + ".at",
                                Format("the {0} at {1} m could throw the character back into "
                                       "the gap; keep it {2} m past the gap's end",
                                       item.Kind, at, LevelGenerator::GapRunOut));
                }
            }
        }
        return true;
    }

    // The hole goes through the ground, so no other part of the track may run over it.
    bool ClearOfTrack(const std::string& path, const LevelDescription& level, const TrackGap& gap) {
        const TrackPose start = LevelGenerator::PoseAt(level, gap.At);
        // The hole's half width, worked out the same way as in the generator's Hole; the two have
        // to stay equal or this check would test a different rectangle from the one that is cut.
        const float halfWidth = level.Width / 2 + LevelGenerator::GapMargin;
        for (float d = 0; d <= level.TrackLength(); d += 1) {
            // Leaves out the gap's own stretch and one track width at each end of it, where the
            // track is bound to be near the hole.
            if (d > gap.At - level.Width && d < gap.At + gap.Length + level.Width) {
                continue;
            }
            const TrackPose pose = LevelGenerator::PoseAt(level, d);
            // The pose is the centre of the track, so the hole is widened by half a track width on
            // each side to catch a road whose edge alone crosses it. The z range can run from
            // start.Z to start.Z plus the length because FitGap has made sure that the track heads
            // along +z here.
            if (std::fabs(pose.X - start.X) < halfWidth + level.Width / 2 &&
                pose.Z > start.Z - level.Width / 2 &&
                pose.Z < start.Z + gap.Length + level.Width / 2) {
                return Fail(path + ".at",
                            Format("the track passes over the gap again at {0} m", d));
            }
        }
        return true;
    }

    bool ReadForks(const Json& root, LevelDescription& out) {
        const auto forks = root.find("forks");
        if (forks == root.end()) {
            return true;
        }
        if (!forks->is_array()) {
            return Fail("\"forks\"", "must be an array");
        }
        for (size_t i = 0; i < forks->size(); ++i) {
            TrackFork fork;
            const std::string path = Format("forks[{0}]", i);
            if (!ReadFork((*forks)[i], path, out, fork) || !FitFork(path, out, fork)) {
                return false;
            }
            out.Forks.push_back(fork);
        }
        return true;
    }

    bool ReadFork(const Json& json, const std::string& path, const LevelDescription& level,
                  TrackFork& out) {
        if (!json.is_object()) {
            return Fail(path, "must be an object");
        }
        if (!Known(json, {"at", "length", "aside"}, path)) {
            return false;
        }
        const auto at = json.find("at");
        if (at == json.end() || !IsFinite(*at)) {
            return Fail(path + ".at", "must be a distance along the track");
        }
        out.At = at->get<float>();
        // Measured between centre lines. Each road takes up half a width on its side, so
        // ForkClearance is what remains between their edges at the fork's middle.
        const float nearest = level.Width + LevelGenerator::ForkClearance;
        const auto aside = json.find("aside");
        if (aside == json.end() || !IsFinite(*aside) || std::fabs(aside->get<double>()) < nearest ||
            std::fabs(aside->get<double>()) > LevelGenerator::MaxForkAside) {
            return Fail(path + ".aside",
                        Format("must be {0} to {1} metres right of the track, or as far left "
                               "(negative), so the roads stand apart",
                               nearest, LevelGenerator::MaxForkAside));
        }
        out.Aside = aside->get<float>();
        // The aside is read before the length because it sets this limit. The side road follows a
        // cosine whose steepest slope is pi * aside / length, so the ratio bounds how sharply it
        // turns: a length of 4 times the aside would give a slope of pi / 4, about 38 degrees.
        const float shortest = LevelGenerator::ForkStretch * std::fabs(out.Aside);
        const auto length = json.find("length");
        if (length == json.end() || !IsFinite(*length) || length->get<double>() < shortest ||
            length->get<double>() > LevelGenerator::MaxForkLength) {
            return Fail(
                path + ".length",
                Format("must be {0} m to {1} m: at least {2} times the aside, so the side "
                       "road bends gently",
                       shortest, LevelGenerator::MaxForkLength, LevelGenerator::ForkStretch));
        }
        out.Length = length->get<float>();
        return true;
    }

    bool FitFork(const std::string& path, const LevelDescription& level, const TrackFork& fork) {
        const float from = fork.At - LevelGenerator::ForkLeadIn;
        const float to = fork.At + fork.Length + LevelGenerator::GapRunOut;
        if (from < 0 || to > level.TrackLength()) {
            return Fail(path + ".at",
                        Format("a fork needs {0} m of track before it and {1} m "
                               "after it",
                               LevelGenerator::ForkLeadIn, LevelGenerator::GapRunOut));
        }
        for (const TrackFork& other : level.Forks) {
            if (other.At - LevelGenerator::ForkLeadIn < to &&
                from < other.At + other.Length + LevelGenerator::GapRunOut) {
                return Fail(path + ".at", Format("lies too close to the fork at {0} m", other.At));
            }
        }
        // The list of gaps is complete here, since gaps are read before forks. The stretch is the
        // one FitGap uses, so a fork also keeps clear of a gap's launchers and landing room.
        for (const TrackGap& gap : level.Gaps) {
            if (gap.At - LevelGenerator::GapLaunchLead - 1 < to &&
                from < gap.At + gap.Length + LevelGenerator::GapRunOut) {
                return Fail(path + ".at", Format("lies too close to the gap at {0} m", gap.At));
            }
        }
        return ForkClearOfItems(path, level, fork) && SideRoadClear(path, level, fork);
    }

    // The character must not be carried onto the closed way: by a water pipe's ride, or by a
    // knock-back just after the side road has joined the track again.
    bool ForkClearOfItems(const std::string& path, const LevelDescription& level,
                          const TrackFork& fork) {
        const float end = fork.At + fork.Length;
        for (const ItemPlacement& item : level.Items) {
            for (int i = 0; i < item.Count; ++i) {
                const float at = item.At + item.Every * static_cast<float>(i);
                // Refuses a pipe whose ride overlaps the fork, widened by 1 m at each end: one
                // that starts before the fork and ends in it, and also one that starts on the fork
                // itself.
                if (item.Kind == "Waterpipe" &&
                    at + LevelGenerator::WaterpipeLength > fork.At - 1 && at < end + 1) {
                    return Fail(path + ".at",
                                Format("the water pipe at {0} m rides into the fork", at));
                }
                const bool throwsBack = item.Kind == "Barrier" || item.Kind == "IronFence";
                // Only the stretch after the fork is barred. The same items may stand within the
                // fork, where the generator places them on the side road.
                if (throwsBack && at > end && at < end + LevelGenerator::GapRunOut) {
                    return Fail(path + ".at",
                                Format("the {0} at {1} m could throw the character back onto the "
                                       "closed way; keep it {2} m past the fork's end",
                                       item.Kind, at, LevelGenerator::GapRunOut));
                }
            }
        }
        return true;
    }

    // Where it has left the track, the side road stays clear of the rest of the track, and so
    // of the holes of gaps.
    bool SideRoadClear(const std::string& path, const LevelDescription& level,
                       const TrackFork& fork) {
        LevelDescription withFork = level;
        // The fork being checked is not in the level's list yet, so RouteAt would not see it. A
        // copy that holds just this fork gives its side road.
        withFork.Forks = {fork};
        const float apart = level.Width + LevelGenerator::GapMargin;
        for (float d = fork.At; d <= fork.At + fork.Length; d += 1) {
            const TrackPose road = LevelGenerator::RouteAt(withFork, d);
            const TrackPose beside = LevelGenerator::PoseAt(level, d);
            // Near both ends the side road still overlaps the stretch of track it leaves or joins,
            // which is expected. Only points that have moved far enough from their own place on
            // the track are compared with the rest.
            if (std::hypot(road.X - beside.X, road.Z - beside.Z) < apart) {
                continue;
            }
            // For each metre of side road this walks the whole track, so the work grows with the
            // product of the two: a fork of 100 m on a track of 1000 m needs about 100,000 poses,
            // each found by stepping through the segments from the start.
            for (float e = 0; e <= level.TrackLength(); e += 1) {
                if (e >= fork.At && e <= fork.At + fork.Length) {
                    continue;
                }
                const TrackPose track = LevelGenerator::PoseAt(level, e);
                if (std::hypot(road.X - track.X, road.Z - track.Z) < apart) {
                    return Fail(path + ".aside",
                                Format("the side road runs into the track at {0} m", e));
                }
            }
        }
        return true;
    }

    std::string m_fileName;
    std::string m_error;
};

}  // namespace

// Either stage can fail: the parser is given error to fill, while a reader's message is copied
// into it. The half-filled description is dropped, so a caller gets a fully checked one or none.
std::optional<LevelDescription> LevelDescription::Read(std::string_view text,
                                                       std::string_view fileName,
                                                       std::string& error) {
    const std::optional<Json> root = ParseJsonFile(text, fileName, error);
    if (!root) {
        return std::nullopt;
    }
    DescriptionReader reader(fileName);
    LevelDescription description;
    if (!reader.Read(*root, description)) {
        error = reader.Error();
        return std::nullopt;
    }
    return description;
}

// Adds up the segments afresh on each call, so it follows changes to Track at once but costs a
// full pass each time, also where it stands in a loop's condition. An empty track gives 0.
float LevelDescription::TrackLength() const {
    float length = 0;
    for (const TrackSegment& segment : Track) {
        length += segment.Length;
    }
    return length;
}

}  // namespace Zandrel
