/*
 * Reads an animation description from JSON text and refuses anything it does not expect. Read
 * parses the text, then Reader goes down from the root through the states to their events, passing
 * along a path such as states[0].events[1] to name the place of a problem. Each check returns
 * false through Fail, and each caller stops at once, so the first message survives and the partly
 * filled description is dropped. FindState serves both the lookups of finished descriptions and
 * the checks made while reading.
 */
#include "platform/engine/AnimationDescription.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "platform/framework/Format.h"
#include "platform/json/Json.h"

namespace Zandrel {

namespace {

constexpr std::string_view kFormatName = "zandrel-anim";
constexpr int kFormatVersion = 1;

// Walks the parsed text; the first problem found is kept in Error with its place.
class Reader {
public:
    std::string Error;

    bool ReadRoot(const Json& root, AnimationDescription& out) {
        if (!root.is_object()) {
            return Fail("", "the text must be a JSON object");
        }
        std::string format;
        int version = 0;
        // The || chain stops at the first failure, so an unknown member is reported before a
        // missing one. Presence is settled here so that the reads below complain only about a
        // wrong type or value.
        if (!KnownMembers(root, "", {"format", "version", "default", "states"}) ||
            !Required(root, "", "format") || !Required(root, "", "version") ||
            !Required(root, "", "default") || !Required(root, "", "states")) {
            return false;
        }
        if (!ReadString(root, "format", format) || format != kFormatName) {
            return Fail("format", Format("must be \"{0}\"", kFormatName));
        }
        if (!ReadInt(root, "version", version) || version != kFormatVersion) {
            return Fail("version", Format("must be {0}", kFormatVersion));
        }
        if (!ReadString(root, "default", out.DefaultState)) {
            return Fail("default", "must be a string");
        }
        const Json& states = root["states"];
        if (!states.is_array() || states.empty()) {
            return Fail("states", "must be a non-empty array");
        }
        for (size_t i = 0; i < states.size(); ++i) {
            if (!ReadState(states[i], Format("states[{0}]", i), out)) {
                return false;
            }
        }
        // Has to wait until all states are read, because the default may name any of them.
        if (out.FindState(out.DefaultState) == nullptr) {
            return Fail("default", Format("names no state: \"{0}\"", out.DefaultState));
        }
        return true;
    }

private:
    bool ReadState(const Json& json, const std::string& where, AnimationDescription& out) {
        if (!json.is_object()) {
            return Fail(where, "must be an object");
        }
        AnimationState state;
        if (!KnownMembers(json, where, {"name", "length", "loop", "events"}) ||
            !Required(json, where, "name") || !Required(json, where, "length")) {
            return false;
        }
        if (!ReadString(json, "name", state.Name) || state.Name.empty()) {
            return Fail(where + ".name", "must be a non-empty string");
        }
        // The new state is not in the list yet, so this compares it with earlier ones only, and
        // the second of two equal names gets the error.
        if (out.FindState(state.Name) != nullptr) {
            return Fail(where + ".name", Format("repeats the state \"{0}\"", state.Name));
        }
        // The negated comparison would also refuse NaN.
        if (!ReadFloat(json, "length", state.Length) || !(state.Length > 0)) {
            return Fail(where + ".length", "must be a number of seconds above 0");
        }
        // An absent member keeps the value AnimationState starts with; a present one of the wrong
        // type is an error and is not passed over.
        if (json.contains("loop") && !ReadBool(json, "loop", state.Loop)) {
            return Fail(where + ".loop", "must be true or false");
        }
        if (json.contains("events") && !ReadEvents(json["events"], where + ".events", state)) {
            return false;
        }
        // Events may stand in any order in the text. The sort is stable, so those at the same time
        // keep their written order: A at 0.5, B at 0.2 and C at 0.5 become B, A, C.
        std::stable_sort(state.Events.begin(), state.Events.end(),
                         [](const auto& a, const auto& b) { return a.Time < b.Time; });
        // Added only once complete, so FindState never meets a half-read state.
        out.States.push_back(std::move(state));
        return true;
    }

    bool ReadEvents(const Json& json, const std::string& where, AnimationState& state) {
        if (!json.is_array()) {
            return Fail(where, "must be an array");
        }
        for (size_t i = 0; i < json.size(); ++i) {
            const std::string place = Format("{0}[{1}]", where, i);
            const Json& item = json[i];
            AnimationEvent event;
            if (!item.is_object()) {
                return Fail(place, "must be an object");
            }
            if (!KnownMembers(item, place, {"time", "function"}) ||
                !Required(item, place, "time") || !Required(item, place, "function")) {
                return false;
            }
            // Both ends are allowed, so an event may sit at the very start or the very end.
            if (!ReadFloat(item, "time", event.Time) || event.Time < 0 || event.Time > 1) {
                return Fail(place + ".time", "must be a normalised time from 0 to 1");
            }
            if (!ReadString(item, "function", event.Function) || event.Function.empty()) {
                return Fail(place + ".function", "must be a non-empty string");
            }
            state.Events.push_back(std::move(event));
        }
        return true;
    }

    bool KnownMembers(const Json& object, const std::string& where,
                      std::initializer_list<std::string_view> known) {
        const std::string* key = UnknownMember(object, known);
        // No unknown key gives true at once; otherwise Fail notes the key and supplies the false.
        return !key || Fail(where, Format("unknown member \"{0}\"", *key));
    }

    bool Required(const Json& object, const std::string& where, const char* member) {
        return object.contains(member) || Fail(where, Format("missing member \"{0}\"", member));
    }

    // Always returns false, so that a check can record its message and give up in one expression.
    // An empty place, used for the root, leaves out the colon. Read puts the file name in front,
    // giving for example "file: states[1].length: must be a number of seconds above 0".
    bool Fail(std::string_view where, std::string_view why) {
        Error = where.empty() ? std::string(why) : Format("{0}: {1}", where, why);
        return false;
    }
};

}  // namespace

// A linear search that returns null when no state has the name. The pointer leads into States, so
// it must not be kept across a change to that list.
const AnimationState* AnimationDescription::FindState(std::string_view name) const {
    auto it = std::find_if(States.begin(), States.end(),
                           [name](const AnimationState& state) { return state.Name == name; });
    return it != States.end() ? &*it : nullptr;
}

AnimationState* AnimationDescription::FindState(std::string_view name) {
    // as_const picks the const overload; without it this function would call itself without end.
    // Casting the const away is allowed because the object here is not const.
    return const_cast<AnimationState*>(std::as_const(*this).FindState(name));
}

std::optional<AnimationDescription> AnimationDescription::Read(std::string_view text,
                                                               std::string_view fileName,
                                                               std::string& error) {
    // The parser is given error directly, so a failed parse returns without adding a message here.
    const std::optional<Json> root = ParseJsonFile(text, fileName, error);
    if (!root) {
        return std::nullopt;
    }
    Reader reader;
    AnimationDescription description;
    if (!reader.ReadRoot(*root, description)) {
        error = Format("{0}: {1}", fileName, reader.Error);
        return std::nullopt;
    }
    return description;
}

}  // namespace Zandrel
