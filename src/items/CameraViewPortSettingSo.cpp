/*
 * Turns JSON text into a preset, all or nothing. Read parses the text, then Reader checks the
 * member names and the format and version before it looks at any setting, and stops at the first
 * problem. An absent optional member leaves the preset's initial value in place. The values go
 * into a local preset that is returned only when every check has passed, so a caller never gets a
 * half-filled one.
 */
#include "items/CameraViewPortSettingSo.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/framework/Format.h"
#include "platform/json/Json.h"

namespace Zandrel {

namespace {

constexpr std::string_view FormatName = "zandrel-viewport";
constexpr int FormatVersion = 1;

// Walks the parsed text; the first problem found is kept in Error with its member.
class Reader {
public:
    std::string Error;

    bool ReadRoot(const Json& root, CameraViewPortSettingSo& out) {
        if (!root.is_object()) {
            return Fail("", "the text must be a JSON object");
        }
        // Unknown names are refused first, so a misspelt "rotatet" is reported and does not
        // quietly leave rotateT at its initial value.
        if (!KnownMembers(root) || !Required(root, "format") || !Required(root, "version")) {
            return false;
        }
        std::string format;
        int version = 0;
        // The comparison runs only after a successful read, so a wrong type and a wrong text end
        // in the same message.
        if (!ReadString(root, "format", format) || format != FormatName) {
            return Fail("format", Format("must be \"{0}\"", FormatName));
        }
        if (!ReadInt(root, "version", version) || version != FormatVersion) {
            return Fail("version", Format("must be {0}", FormatVersion));
        }
        if (root.contains("portName") && !ReadString(root, "portName", out.portName)) {
            return Fail("portName", "must be a string");
        }
        // The chain stops at the first false, so later members are not read and Error keeps the
        // first problem in this order.
        return Angle(root, "rotate", out.rotate) && Share(root, "rotateT", out.rotateT) &&
               Angle(root, "evel", out.evel) && Share(root, "evelT", out.evelT) &&
               Offset(root, out.offset) && Share(root, "offsetT", out.offsetT);
    }

private:
    // True when the member is absent or was read; only a failed read reaches Fail, whose false
    // becomes the result. The range is not checked, so -180 and 370 both pass.
    bool Angle(const Json& root, const char* member, float& out) {
        return !root.contains(member) || ReadFloat(root, member, out) ||
               Fail(member, "must be a number of degrees");
    }

    // Above 1 the easing would overshoot and swing; below 0 it would run away.
    bool Share(const Json& root, const char* member, float& out) {
        // Starts from the current value, so an absent member writes the same value back, and out
        // changes only after the range check. Both 0 and 1 pass; 1.2 is refused.
        float share = out;
        if (root.contains(member) && (!ReadFloat(root, member, share) || share < 0 || share > 1)) {
            return Fail(member, "must be a share of the way per step, from 0 to 1");
        }
        out = share;
        return true;
    }

    bool Offset(const Json& root, Vector3& out) {
        if (!root.contains("offset")) {
            return true;
        }
        const Json& value = root["offset"];
        if (!value.is_array() || value.size() != 3) {
            return Fail("offset", "must be an array of 3 numbers");
        }
        float xyz[3];
        for (size_t i = 0; i < 3; ++i) {
            // A number beyond float range would silently become infinity.
            xyz[i] = value[i].is_number() ? value[i].get<float>() : NAN;
            // A value that is not a number was turned into NAN above, so this one test refuses a
            // string as well as 1e39, which is beyond the largest float of about 3.4e38.
            if (!std::isfinite(xyz[i])) {
                return Fail("offset", "must be an array of 3 numbers");
            }
        }
        // Written only after all three numbers have passed, so a bad third one leaves the offset
        // untouched.
        out = {xyz[0], xyz[1], xyz[2]};
        return true;
    }

    bool KnownMembers(const Json& root) {
        static const std::initializer_list<std::string_view> known = {
            "format", "version", "portName", "rotate", "rotateT",
            "evel",   "evelT",   "offset",   "offsetT"};
        const std::string* key = UnknownMember(root, known);
        return !key || Fail("", Format("unknown member \"{0}\"", *key));
    }

    bool Required(const Json& root, const char* member) {
        return root.contains(member) || Fail("", Format("missing member \"{0}\"", member));
    }

    // The result is false in every case, so callers can return it directly or put it last in an
    // "or" chain. An empty where leaves out the quoted member name, for problems that concern the
    // whole object.
    bool Fail(std::string_view where, std::string_view why) {
        Error = where.empty() ? std::string(why) : Format("\"{0}\" {1}", where, why);
        return false;
    }
};

}  // namespace

std::optional<CameraViewPortSettingSo> CameraViewPortSettingSo::Read(std::string_view text,
                                                                     std::string_view fileName,
                                                                     std::string& error) {
    const std::optional<Json> root = ParseJsonFile(text, fileName, error);
    if (!root) {
        return std::nullopt;
    }
    Reader reader;
    CameraViewPortSettingSo preset;
    if (!reader.ReadRoot(*root, preset)) {
        // The reader knows only members, so the file name is put in front here; a parse failure
        // above returns with the error as ParseJsonFile left it.
        error = Format("{0}: {1}", fileName, reader.Error);
        return std::nullopt;
    }
    return preset;
}

}  // namespace Zandrel
