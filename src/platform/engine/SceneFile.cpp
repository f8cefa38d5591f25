#include "platform/engine/SceneFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>

#include "platform/engine/AnimatorDescription.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Light.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/TextMesh.h"
#include "platform/framework/Format.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceRoot.h"
#include "platform/json/Json.h"
#include "platform/spline/Spline.h"

namespace Zandrel::SceneFile {

namespace {

constexpr std::string_view FormatName = "zandrel-scene";
constexpr int MaxLayer = 31;
constexpr std::string_view LayerText = "an integer from 0 to 31";

template <typename E>
struct EnumName {
    E Value;
    std::string_view Name;
};

constexpr EnumName<MeshKind> MeshKindNames[] = {
    {MeshKind::Box, "box"},           {MeshKind::Sphere, "sphere"}, {MeshKind::Capsule, "capsule"},
    {MeshKind::Cylinder, "cylinder"}, {MeshKind::Plane, "plane"},   {MeshKind::Ribbon, "ribbon"},
    {MeshKind::Cone, "cone"},         {MeshKind::Coil, "coil"},
};

constexpr EnumName<ColliderType> ColliderTypeNames[] = {
    {ColliderType::Box, "box"},
    {ColliderType::Sphere, "sphere"},
    {ColliderType::Capsule, "capsule"},
};

// ---- reading values: each leaves out untouched when the value does not fit ----

bool ToFloat(const Json& value, float& out) {
    if (!value.is_number()) {
        return false;
    }
    // A double beyond float range would turn into infinity.
    const float number = value.get<float>();
    if (!std::isfinite(number)) {
        return false;
    }
    out = number;
    return true;
}

bool ToNonNegative(const Json& value, float& out) {
    float number = 0;
    if (!ToFloat(value, number) || number < 0) {
        return false;
    }
    out = number;
    return true;
}

bool ToFraction(const Json& value, float& out) {
    float number = 0;
    if (!ToFloat(value, number) || number < 0 || number > 1) {
        return false;
    }
    out = number;
    return true;
}

bool ToPositive(const Json& value, float& out) {
    float number = 0;
    if (!ToFloat(value, number) || number <= 0) {
        return false;
    }
    out = number;
    return true;
}

bool ToFloat3(const Json& value, Float3& out) {
    if (!value.is_array() || value.size() != 3) {
        return false;
    }
    Float3 numbers{};
    for (size_t i = 0; i < 3; ++i) {
        if (!ToFloat(value[i], numbers[i])) {
            return false;
        }
    }
    out = numbers;
    return true;
}

bool ToBool(const Json& value, bool& out) {
    if (!value.is_boolean()) {
        return false;
    }
    out = value.get<bool>();
    return true;
}

bool ToString(const Json& value, std::string& out) {
    if (!value.is_string()) {
        return false;
    }
    out = value.get<std::string>();
    return true;
}

bool ToNonEmptyString(const Json& value, std::string& out) {
    return value.is_string() && !value.get_ref<const std::string&>().empty() &&
           ToString(value, out);
}

bool ToColor(const Json& value, Color& out) {
    if (!value.is_string()) {
        return false;
    }
    std::optional<Color> color = Color::FromHex(value.get_ref<const std::string&>());
    if (!color) {
        return false;
    }
    out = *color;
    return true;
}

bool ToLayer(const Json& value, int& out) {
    if (!value.is_number_integer()) {
        return false;
    }
    const auto number = value.get<Json::number_integer_t>();
    if (number < 0 || number > MaxLayer) {
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

template <typename E, size_t N>
bool ToEnum(const Json& value, const EnumName<E> (&names)[N], E& out) {
    if (!value.is_string()) {
        return false;
    }
    for (const EnumName<E>& entry : names) {
        if (entry.Name == value.get_ref<const std::string&>()) {
            out = entry.Value;
            return true;
        }
    }
    return false;
}

template <typename E, size_t N>
std::string OneOf(const EnumName<E> (&names)[N]) {
    std::string text = "one of ";
    for (size_t i = 0; i < N; ++i) {
        text += (i == 0 ? "" : ", ") + std::string(names[i].Name);
    }
    return text;
}

bool ToPresetValue(const Json& value, PresetValue& out) {
    if (value.is_boolean()) {
        out = value.get<bool>();
        return true;
    }
    if (value.is_string()) {
        out = value.get<std::string>();
        return true;
    }
    float number = 0;
    if (ToFloat(value, number)) {
        out = number;
        return true;
    }
    if (!value.is_array() || value.size() > MaxArrayLength) {
        return false;
    }
    std::vector<float> numbers(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        if (!ToFloat(value[i], numbers[i])) {
            return false;
        }
    }
    out = std::move(numbers);
    return true;
}

constexpr std::string_view Float3Text = "an array of 3 numbers";
constexpr std::string_view BoolText = "true or false";
constexpr std::string_view ColorText = "a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
constexpr std::string_view NonNegativeText = "a number, 0 or more";
constexpr std::string_view FractionText = "a number from 0 to 1";
constexpr std::string_view PositiveText = "a number above 0";
const std::string MeshKindText = OneOf(MeshKindNames);
const std::string ColliderTypeText = OneOf(ColliderTypeNames);

// The object a path of names leads to from the roots, taking the first of each name.
const SceneObjectDesc* FindDesc(const std::vector<SceneObjectDesc>& roots, std::string_view path) {
    const std::vector<SceneObjectDesc>* level = &roots;
    const SceneObjectDesc* found = nullptr;
    for (size_t start = 0; start <= path.size();) {
        const size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view name = path.substr(start, slash - start);
        const auto next = std::find_if(level->begin(), level->end(),
                                       [&](const SceneObjectDesc& o) { return o.Name == name; });
        if (next == level->end()) {
            return nullptr;
        }
        found = &*next;
        level = &found->Children;
        start = slash + 1;
    }
    return found;
}

// Walks the JSON tree once, stopping at the first problem with a message that names the file,
// the object path ("END/Boss1", or "END/[2]" for an entry without a usable name) and the member.
class Reader {
public:
    explicit Reader(std::string_view fileName) : m_fileName(fileName) {}

    const std::string& Error() const { return m_error; }

    bool ReadDocument(const Json& root, SceneDocument& out) {
        if (!root.is_object()) {
            return Fail("the file must hold a JSON object");
        }
        if (!KnownMembers(root, {"format", "version", "name", "objects"}, "")) {
            return false;
        }
        const auto format = root.find("format");
        if (format == root.end() || *format != FormatName) {
            return Fail(Format("\"format\" must be \"{0}\"", FormatName));
        }
        const auto version = root.find("version");
        if (version == root.end() || !version->is_number_integer() || *version != FormatVersion) {
            return Fail(Format("\"version\" must be {0}", FormatVersion));
        }
        if (!Member(root, "", "name", out.Name, ToString, "a string")) {
            return false;
        }
        const auto objects = root.find("objects");
        if (objects == root.end() || !objects->is_array()) {
            return Fail("\"objects\" must be an array");
        }
        return ReadObjects(*objects, "", 1, out.Objects) && CheckJunctions(out.Objects, "", out);
    }

private:
    bool Fail(std::string_view message) {
        m_error = m_path.empty() ? Format("{0}: {1}", m_fileName, message)
                                 : Format("{0}: {1}: {2}", m_fileName, m_path, message);
        return false;
    }

    static std::string Quoted(std::string_view component, std::string_view member) {
        return component.empty() ? Format("\"{0}\"", member)
                                 : Format("\"{0}.{1}\"", component, member);
    }

    bool KnownMembers(const Json& object, std::initializer_list<std::string_view> known,
                      std::string_view component) {
        const std::string* key = UnknownMember(object, known);
        return !key || Fail("unknown member " + Quoted(component, *key));
    }

    // A missing member keeps its default.
    template <typename T, typename Parse>
    bool Member(const Json& object, std::string_view component, std::string_view name, T& out,
                Parse parse, std::string_view expected) {
        const auto it = object.find(name);
        if (it == object.end() || parse(*it, out)) {
            return true;
        }
        return Fail(Format("{0} must be {1}", Quoted(component, name), expected));
    }

    bool ReadObjects(const Json& list, const std::string& parentPath, int depth,
                     std::vector<SceneObjectDesc>& out) {
        out.reserve(std::min(list.size(), MaxObjects));
        for (size_t i = 0; i < list.size(); ++i) {
            out.emplace_back();
            if (!ReadObject(list[i], parentPath, i, depth, out.back())) {
                return false;
            }
        }
        return true;
    }

    bool ReadObject(const Json& json, const std::string& parentPath, size_t index, int depth,
                    SceneObjectDesc& out) {
        const std::string path = ObjectPath(json, parentPath, index);
        m_path = path;
        if (depth > MaxDepth) {
            return Fail(Format("objects are nested deeper than {0} levels", MaxDepth));
        }
        if (++m_objectCount > MaxObjects) {
            return Fail(Format("the file holds more than {0} objects", MaxObjects));
        }
        if (!json.is_object()) {
            return Fail("an entry of \"objects\" or \"children\" must be a JSON object");
        }
        const auto name = json.find("name");
        if (name == json.end() || !ToNonEmptyString(*name, out.Name)) {
            return Fail("\"name\" must be a non-empty string");
        }
        if (!KnownMembers(json,
                          {"name", "tag", "layer", "active", "position", "rotation", "scale",
                           "components", "children"},
                          "") ||
            !Member(json, "", "tag", out.Tag, ToNonEmptyString, "a non-empty string") ||
            !Member(json, "", "layer", out.Layer, ToLayer, LayerText) ||
            !Member(json, "", "active", out.Active, ToBool, BoolText) ||
            !Member(json, "", "position", out.Position, ToFloat3, Float3Text) ||
            !Member(json, "", "rotation", out.Rotation, ToFloat3, Float3Text) ||
            !Member(json, "", "scale", out.Scale, ToFloat3, Float3Text)) {
            return false;
        }
        const auto components = json.find("components");
        if (components != json.end() && !ReadComponents(*components, out)) {
            return false;
        }
        const auto children = json.find("children");
        if (children == json.end()) {
            return true;
        }
        if (!children->is_array()) {
            return Fail("\"children\" must be an array");
        }
        return ReadObjects(*children, path, depth + 1, out.Children);
    }

    static std::string ObjectPath(const Json& json, const std::string& parentPath, size_t index) {
        std::string segment;
        if (json.is_object()) {
            const auto name = json.find("name");
            if (name != json.end() && name->is_string()) {
                segment = name->get<std::string>();
            }
        }
        if (segment.empty()) {
            segment = Format("[{0}]", index);
        }
        return parentPath.empty() ? segment : parentPath + "/" + segment;
    }

    bool ReadComponents(const Json& json, SceneObjectDesc& out) {
        if (!json.is_object()) {
            return Fail("\"components\" must be an object");
        }
        using ComponentReader = bool (Reader::*)(const Json&, SceneObjectDesc&);
        struct Entry {
            std::string_view Name;
            ComponentReader Read;
        };
        static constexpr Entry readers[] = {
            {"mesh", &Reader::ReadMesh},           {"collider", &Reader::ReadCollider},
            {"spline", &Reader::ReadSpline},       {"text", &Reader::ReadText},
            {"light", &Reader::ReadLight},         {"animator", &Reader::ReadAnimator},
            {"rigidbody", &Reader::ReadRigidbody}, {"presets", &Reader::ReadPresets},
        };
        for (const auto& [key, value] : json.items()) {
            const auto entry = std::find_if(std::begin(readers), std::end(readers),
                                            [&key = key](const Entry& e) { return e.Name == key; });
            if (entry == std::end(readers)) {
                return Fail(Format("unknown component \"{0}\"", key));
            }
            if (!value.is_object()) {
                return Fail(Format("\"{0}\" must be an object", key));
            }
            if (!(this->*entry->Read)(value, out)) {
                return false;
            }
        }
        return true;
    }

    bool ReadMesh(const Json& json, SceneObjectDesc& out) {
        MeshDesc& mesh = out.Mesh.emplace();
        const auto toKind = [](const Json& v, MeshKind& k) { return ToEnum(v, MeshKindNames, k); };
        return KnownMembers(json, {"kind", "color", "castShadows", "emission"}, "mesh") &&
               Member(json, "mesh", "kind", mesh.Kind, toKind, MeshKindText) &&
               Member(json, "mesh", "color", mesh.Color, ToColor, ColorText) &&
               Member(json, "mesh", "castShadows", mesh.CastShadows, ToBool, BoolText) &&
               Member(json, "mesh", "emission", mesh.Emission, ToFraction, FractionText);
    }

    bool ReadCollider(const Json& json, SceneObjectDesc& out) {
        ColliderDesc& collider = out.Collider.emplace();
        const auto toType = [](const Json& v, ColliderType& t) {
            return ToEnum(v, ColliderTypeNames, t);
        };
        return KnownMembers(json, {"type", "center", "size", "radius", "height", "trigger"},
                            "collider") &&
               Member(json, "collider", "type", collider.Type, toType, ColliderTypeText) &&
               Member(json, "collider", "center", collider.Center, ToFloat3, Float3Text) &&
               Member(json, "collider", "size", collider.Size, ToFloat3, Float3Text) &&
               Member(json, "collider", "radius", collider.Radius, ToNonNegative,
                      NonNegativeText) &&
               Member(json, "collider", "height", collider.Height, ToNonNegative,
                      NonNegativeText) &&
               Member(json, "collider", "trigger", collider.Trigger, ToBool, BoolText);
    }

    bool ReadSpline(const Json& json, SceneObjectDesc& out) {
        SplineDesc& spline = out.Spline.emplace();
        if (!KnownMembers(json, {"points", "closed", "connections"}, "spline") ||
            !Member(json, "spline", "closed", spline.Closed, ToBool, BoolText)) {
            return false;
        }
        const auto points = json.find("points");
        if (points == json.end() || !points->is_array() || points->size() < 2 ||
            points->size() > MaxArrayLength) {
            return Fail(
                Format("\"spline.points\" must be an array of 2 to {0} points", MaxArrayLength));
        }
        spline.Points.resize(points->size());
        for (size_t i = 0; i < points->size(); ++i) {
            if (!ToFloat3((*points)[i], spline.Points[i])) {
                return Fail(Format("\"spline.points[{0}]\" must be {1}", i, Float3Text));
            }
        }
        const auto connections = json.find("connections");
        if (connections == json.end()) {
            return true;
        }
        if (!connections->is_array() || connections->size() > MaxArrayLength) {
            return Fail(Format("\"spline.connections\" must be an array of at most {0} junctions",
                               MaxArrayLength));
        }
        for (size_t i = 0; i < connections->size(); ++i) {
            if (!ReadConnection((*connections)[i], Format("spline.connections[{0}]", i), spline)) {
                return false;
            }
        }
        return true;
    }

    static bool ToIndex(const Json& value, size_t& out) {
        if (!value.is_number_integer() || value.get<Json::number_integer_t>() < 0) {
            return false;
        }
        out = value.get<size_t>();
        return true;
    }

    bool ReadConnection(const Json& json, const std::string& name, SplineDesc& spline) {
        SplineConnectionDesc& connection = spline.Connections.emplace_back();
        if (!json.is_object()) {
            return Fail(Format("\"{0}\" must be an object", name));
        }
        if (!KnownMembers(json, {"point", "paths"}, name)) {
            return false;
        }
        const auto point = json.find("point");
        if (point == json.end() || !ToIndex(*point, connection.Point) ||
            connection.Point >= spline.Points.size()) {
            return Fail(
                Format("\"{0}.point\" must be the index of one of the spline's points", name));
        }
        const auto paths = json.find("paths");
        if (paths == json.end() || !paths->is_array() || paths->empty() ||
            paths->size() > MaxArrayLength) {
            return Fail(
                Format("\"{0}.paths\" must be an array of 1 to {1} paths", name, MaxArrayLength));
        }
        for (size_t i = 0; i < paths->size(); ++i) {
            const std::string pathName = Format("{0}.paths[{1}]", name, i);
            const Json& path = (*paths)[i];
            SplinePathDesc& way = connection.Paths.emplace_back();
            if (!path.is_object()) {
                return Fail(Format("\"{0}\" must be an object", pathName));
            }
            const auto object = path.find("object");
            const auto index = path.find("point");
            if (!KnownMembers(path, {"object", "point"}, pathName)) {
                return false;
            }
            if (object == path.end() || !ToNonEmptyString(*object, way.Object)) {
                return Fail(
                    Format("\"{0}.object\" must be the path of names of an object "
                           "with a spline",
                           pathName));
            }
            if (index == path.end() || !ToIndex(*index, way.Point)) {
                return Fail(Format("\"{0}.point\" must be an index, 0 or more", pathName));
            }
        }
        return true;
    }

    bool ReadText(const Json& json, SceneObjectDesc& out) {
        TextDesc& text = out.Text.emplace();
        return KnownMembers(json, {"text", "size", "color"}, "text") &&
               Member(json, "text", "text", text.Text, ToString, "a string") &&
               Member(json, "text", "size", text.Size, ToNonNegative, NonNegativeText) &&
               Member(json, "text", "color", text.Color, ToColor, ColorText);
    }

    bool ReadLight(const Json& json, SceneObjectDesc& out) {
        LightDesc& light = out.Light.emplace();
        return KnownMembers(json, {"color", "intensity"}, "light") &&
               Member(json, "light", "color", light.Color, ToColor, ColorText) &&
               Member(json, "light", "intensity", light.Intensity, ToNonNegative, NonNegativeText);
    }

    bool ReadAnimator(const Json& json, SceneObjectDesc& out) {
        std::string& description = out.Animator.emplace();
        if (!KnownMembers(json, {"description"}, "animator")) {
            return false;
        }
        const auto it = json.find("description");
        if (it == json.end() || !ToNonEmptyString(*it, description)) {
            return Fail("\"animator.description\" must be a non-empty string");
        }
        // It becomes part of the path of an asset the game reads.
        std::string why;
        if (!ResourceRoot::IsSafeAssetName(description, why)) {
            return Fail(Format("\"animator.description\" must be a safe asset name: {0}", why));
        }
        return true;
    }

    bool ReadRigidbody(const Json& json, SceneObjectDesc& out) {
        RigidbodyDesc& body = out.Rigidbody.emplace();
        return KnownMembers(json, {"mass", "kinematic", "gravity"}, "rigidbody") &&
               Member(json, "rigidbody", "mass", body.Mass, ToPositive, PositiveText) &&
               Member(json, "rigidbody", "kinematic", body.Kinematic, ToBool, BoolText) &&
               Member(json, "rigidbody", "gravity", body.Gravity, ToBool, BoolText);
    }

    bool ReadPresets(const Json& json, SceneObjectDesc& out) {
        PresetList& presets = out.Presets.emplace();
        for (const auto& [key, value] : json.items()) {
            PresetValue preset;
            if (!ToPresetValue(value, preset)) {
                return Fail(
                    Format("{0} must be a number, a string, true or false, or an array "
                           "of at most {1} numbers",
                           Quoted("presets", key), MaxArrayLength));
            }
            presets.emplace_back(key, std::move(preset));
        }
        return true;
    }

    // Every path of a junction leads to a point of a spline in the document.
    bool CheckJunctions(const std::vector<SceneObjectDesc>& objects, const std::string& parentPath,
                        const SceneDocument& document) {
        for (size_t i = 0; i < objects.size(); ++i) {
            const SceneObjectDesc& object = objects[i];
            const std::string path =
                parentPath.empty() ? object.Name : parentPath + "/" + object.Name;
            if (object.Spline && !CheckPaths(*object.Spline, path, document)) {
                return false;
            }
            if (!CheckJunctions(object.Children, path, document)) {
                return false;
            }
        }
        return true;
    }

    bool CheckPaths(const SplineDesc& spline, const std::string& path,
                    const SceneDocument& document) {
        for (size_t i = 0; i < spline.Connections.size(); ++i) {
            const auto& paths = spline.Connections[i].Paths;
            for (size_t j = 0; j < paths.size(); ++j) {
                const SceneObjectDesc* target = FindDesc(document.Objects, paths[j].Object);
                m_path = path;
                if (target == nullptr || !target->Spline) {
                    return Fail(
                        Format("\"spline.connections[{0}].paths[{1}]\" leads to \"{2}\", "
                               "which is no object with a spline",
                               i, j, paths[j].Object));
                }
                if (paths[j].Point >= target->Spline->Points.size()) {
                    return Fail(Format(
                        "\"spline.connections[{0}].paths[{1}]\" leads to point {2} "
                        "of \"{3}\", which has {4} points",
                        i, j, paths[j].Point, paths[j].Object, target->Spline->Points.size()));
                }
            }
        }
        return true;
    }

    std::string m_fileName;
    std::string m_path;
    std::string m_error;
    size_t m_objectCount = 0;
};

// ---- writing ----

// The float's shortest decimal form as the JSON number, so 0.1f is written "0.1"; whole
// numbers are written without a fraction.
Json Number(float value) {
    if (std::nearbyint(value) == value && std::fabs(value) < 1e9f) {
        return static_cast<Json::number_integer_t>(value);
    }
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    double number = value;
    std::from_chars(buffer, end, number);
    return number;
}

Json Numbers(const Float3& values) {
    return Json::array({Number(values[0]), Number(values[1]), Number(values[2])});
}

template <typename E, size_t N>
std::string NameOf(const EnumName<E> (&names)[N], E value) {
    for (const EnumName<E>& entry : names) {
        if (entry.Value == value) {
            return std::string(entry.Name);
        }
    }
    return std::string(names[0].Name);
}

Json PresetJson(const PresetValue& value) {
    if (const float* number = std::get_if<float>(&value)) {
        return Number(*number);
    }
    if (const std::string* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    if (const bool* flag = std::get_if<bool>(&value)) {
        return *flag;
    }
    Json numbers = Json::array();
    for (float number : std::get<std::vector<float>>(value)) {
        numbers.push_back(Number(number));
    }
    return numbers;
}

Json ComponentsJson(const SceneObjectDesc& desc) {
    Json components = Json::object();
    if (const auto& mesh = desc.Mesh) {
        components["mesh"] = {{"kind", NameOf(MeshKindNames, mesh->Kind)},
                              {"color", mesh->Color.ToHex()},
                              {"castShadows", mesh->CastShadows}};
        // Only a glowing mesh says so, so the scenes without glow read as they always did.
        if (mesh->Emission != 0) {
            components["mesh"]["emission"] = Number(mesh->Emission);
        }
    }
    if (const auto& collider = desc.Collider) {
        components["collider"] = {{"type", NameOf(ColliderTypeNames, collider->Type)},
                                  {"center", Numbers(collider->Center)},
                                  {"size", Numbers(collider->Size)},
                                  {"radius", Number(collider->Radius)},
                                  {"height", Number(collider->Height)},
                                  {"trigger", collider->Trigger}};
    }
    if (const auto& spline = desc.Spline) {
        Json points = Json::array();
        for (const Float3& point : spline->Points) {
            points.push_back(Numbers(point));
        }
        Json connections = Json::array();
        for (const SplineConnectionDesc& connection : spline->Connections) {
            Json paths = Json::array();
            for (const SplinePathDesc& path : connection.Paths) {
                paths.push_back({{"object", path.Object}, {"point", path.Point}});
            }
            connections.push_back({{"point", connection.Point}, {"paths", std::move(paths)}});
        }
        components["spline"] = {{"points", std::move(points)},
                                {"closed", spline->Closed},
                                {"connections", std::move(connections)}};
    }
    if (const auto& text = desc.Text) {
        components["text"] = {
            {"text", text->Text}, {"size", Number(text->Size)}, {"color", text->Color.ToHex()}};
    }
    if (const auto& light = desc.Light) {
        components["light"] = {{"color", light->Color.ToHex()},
                               {"intensity", Number(light->Intensity)}};
    }
    if (desc.Animator) {
        components["animator"] = {{"description", *desc.Animator}};
    }
    if (const auto& body = desc.Rigidbody) {
        components["rigidbody"] = {{"mass", Number(body->Mass)},
                                   {"kinematic", body->Kinematic},
                                   {"gravity", body->Gravity}};
    }
    if (desc.Presets) {
        Json presets = Json::object();
        for (const auto& [key, value] : *desc.Presets) {
            presets[key] = PresetJson(value);
        }
        components["presets"] = std::move(presets);
    }
    return components;
}

Json ObjectJson(const SceneObjectDesc& desc) {
    const SceneObjectDesc defaults;
    Json json = {{"name", desc.Name}};
    if (desc.Tag != defaults.Tag) {
        json["tag"] = desc.Tag;
    }
    if (desc.Layer != defaults.Layer) {
        json["layer"] = desc.Layer;
    }
    if (desc.Active != defaults.Active) {
        json["active"] = desc.Active;
    }
    if (desc.Position != defaults.Position) {
        json["position"] = Numbers(desc.Position);
    }
    if (desc.Rotation != defaults.Rotation) {
        json["rotation"] = Numbers(desc.Rotation);
    }
    if (desc.Scale != defaults.Scale) {
        json["scale"] = Numbers(desc.Scale);
    }
    Json components = ComponentsJson(desc);
    if (!components.empty()) {
        json["components"] = std::move(components);
    }
    if (!desc.Children.empty()) {
        Json children = Json::array();
        for (const SceneObjectDesc& child : desc.Children) {
            children.push_back(ObjectJson(child));
        }
        json["children"] = std::move(children);
    }
    return json;
}

// ---- instantiating ----

Vector3 ToVector3(const Float3& values) {
    return {values[0], values[1], values[2]};
}

// A spline as built, with the description its junctions are made from once every object is.
struct BuiltSpline {
    Spline* Built;
    const SplineDesc* Desc;
};

void AddComponents(const SceneObjectDesc& desc, GameObject& object,
                   std::vector<BuiltSpline>& splines) {
    if (const auto& mesh = desc.Mesh) {
        MeshRenderer* renderer = object.AddComponent<MeshRenderer>();
        renderer->Kind = mesh->Kind;
        renderer->Material.SetColor(mesh->Color);
        renderer->CastShadows = mesh->CastShadows;
        if (mesh->Emission != 0) {
            renderer->Material.SetFloat(MeshRenderer::EmissionProperty, mesh->Emission);
        }
    }
    if (const auto& shape = desc.Collider) {
        Collider* collider = object.AddComponent<Collider>();
        collider->Type = shape->Type;
        collider->Center = ToVector3(shape->Center);
        collider->Size = ToVector3(shape->Size);
        collider->Radius = shape->Radius;
        collider->Height = shape->Height;
        collider->IsTrigger = shape->Trigger;
    }
    if (const auto& path = desc.Spline) {
        Spline* spline = object.AddComponent<Spline>();
        for (const Float3& point : path->Points) {
            spline->Points.push_back(ToVector3(point));
        }
        spline->Closed = path->Closed;
        splines.push_back({spline, &*path});
    }
    if (const auto& text = desc.Text) {
        TextMesh* mesh = object.AddComponent<TextMesh>();
        mesh->Text = text->Text;
        mesh->Size = text->Size;
        mesh->Color = text->Color;
    }
    if (const auto& light = desc.Light) {
        Light* added = object.AddComponent<Light>();
        added->Color = light->Color;
        added->Intensity = light->Intensity;
    }
    if (desc.Animator) {
        object.AddComponent<AnimatorDescription>()->AssetName = *desc.Animator;
    }
    if (const auto& body = desc.Rigidbody) {
        Rigidbody* added = object.AddComponent<Rigidbody>();
        added->mass = body->Mass;
        added->isKinematic = body->Kinematic;
        added->useGravity = body->Gravity;
    }
    if (desc.Presets) {
        Presets* presets = object.AddComponent<Presets>();
        for (const auto& [key, value] : *desc.Presets) {
            presets->Set(key, value);
        }
    }
}

// Roots are made inactive until the whole tree is built; deeper objects get their own flag
// at once, which runs nothing while their root is inactive.
GameObject* Build(const SceneObjectDesc& desc, Engine& engine, Transform* parent,
                  std::vector<BuiltSpline>& splines) {
    GameObject* object = engine.CreateGameObject(desc.Name, parent);
    object->SetActive(parent != nullptr && desc.Active);
    object->SetTag(desc.Tag);
    object->SetLayer(desc.Layer);
    Transform* transform = object->transform();
    transform->SetLocalPosition(ToVector3(desc.Position));
    transform->SetLocalRotation(Quaternion::Euler(ToVector3(desc.Rotation)));
    transform->SetLocalScale(ToVector3(desc.Scale));
    AddComponents(desc, *object, splines);
    for (const SceneObjectDesc& child : desc.Children) {
        Build(child, engine, transform, splines);
    }
    return object;
}

// The object a path of names leads to from the roots, taking the first of each name.
GameObject* FindBuilt(const std::vector<GameObject*>& roots, std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    for (GameObject* root : roots) {
        if (root->Name() == name) {
            if (slash == std::string_view::npos) {
                return root;
            }
            Transform* found = root->transform()->Find(path.substr(slash + 1));
            return found ? found->gameObject() : nullptr;
        }
    }
    return nullptr;
}

// Joins the junctions to the splines they lead to, then computes every curve.
void FinishSplines(const std::vector<BuiltSpline>& splines, const std::vector<GameObject*>& roots) {
    for (const BuiltSpline& spline : splines) {
        for (const SplineConnectionDesc& desc : spline.Desc->Connections) {
            SplineConnection& connection = spline.Built->Connections.emplace_back();
            connection.Point = desc.Point;
            for (const SplinePathDesc& path : desc.Paths) {
                GameObject* target = FindBuilt(roots, path.Object);
                Spline* next = target ? target->GetComponent<Spline>() : nullptr;
                if (next == nullptr) {
                    Log::Error("A spline junction leads to '{0}', which is no object with a spline",
                               path.Object);
                }
                connection.Paths.push_back({next, path.Point});
            }
        }
    }
    for (const BuiltSpline& spline : splines) {
        spline.Built->Refresh();
    }
}

bool IsFlat(const Json& value) {
    return value.is_array() && std::none_of(value.begin(), value.end(),
                                            [](const Json& item) { return item.is_structured(); });
}

// Two-space indented JSON like DumpJsonPretty, except that an array of plain values stays on
// one line, so points and positions read as "[0, 1.5, 0]".
void Print(const Json& value, int indent, std::string& out) {
    if (!value.is_structured() || value.empty()) {
        out += DumpJson(value);
        return;
    }
    if (IsFlat(value)) {
        out += '[';
        for (size_t i = 0; i < value.size(); ++i) {
            out += (i == 0 ? "" : ", ") + DumpJson(value[i]);
        }
        out += ']';
        return;
    }
    const std::string inner(indent + 2, ' ');
    out += value.is_object() ? "{\n" : "[\n";
    bool first = true;
    for (const auto& [key, item] : value.items()) {
        out += (first ? "" : ",\n") + inner;
        if (value.is_object()) {
            out += DumpJson(key) + ": ";
        }
        Print(item, indent + 2, out);
        first = false;
    }
    out += "\n" + std::string(indent, ' ') + (value.is_object() ? "}" : "]");
}

}  // namespace

SceneReadResult Read(std::string_view text, std::string_view fileName) {
    SceneReadResult result;
    if (text.size() > MaxFileBytes) {
        result.Error = Format("{0}: the file is larger than {1} bytes", fileName, MaxFileBytes);
        return result;
    }
    const std::optional<Json> root = ParseJsonFile(text, fileName, result.Error);
    if (!root) {
        return result;
    }
    Reader reader(fileName);
    SceneDocument document;
    if (reader.ReadDocument(*root, document)) {
        result.Document = std::move(document);
    } else {
        result.Error = reader.Error();
    }
    return result;
}

std::string Write(const SceneDocument& document) {
    Json objects = Json::array();
    for (const SceneObjectDesc& desc : document.Objects) {
        objects.push_back(ObjectJson(desc));
    }
    const Json root = {{"format", FormatName},
                       {"version", FormatVersion},
                       {"name", document.Name},
                       {"objects", std::move(objects)}};
    std::string text;
    Print(root, 0, text);
    return text + "\n";
}

GameObject* InstantiateUnder(const SceneObjectDesc& desc, Engine& engine, Transform* parent) {
    std::vector<BuiltSpline> splines;
    GameObject* object = Build(desc, engine, parent, splines);
    FinishSplines(splines, {object});
    object->SetActive(desc.Active);
    return object;
}

std::vector<GameObject*> Instantiate(const SceneDocument& document, Engine& engine, Scene& scene) {
    Scene* previous = engine.ActiveScene();
    engine.SetActiveScene(&scene);
    if (engine.ActiveScene() != &scene) {
        Log::Error("Can not instantiate scene '{0}': the target is not a loaded scene",
                   document.Name);
        return {};
    }
    std::vector<GameObject*> roots;
    std::vector<BuiltSpline> splines;
    for (const SceneObjectDesc& desc : document.Objects) {
        roots.push_back(Build(desc, engine, nullptr, splines));
    }
    engine.SetActiveScene(previous);
    FinishSplines(splines, roots);
    for (size_t i = 0; i < roots.size(); ++i) {
        roots[i]->SetActive(document.Objects[i].Active);
    }
    return roots;
}

}  // namespace Zandrel::SceneFile
