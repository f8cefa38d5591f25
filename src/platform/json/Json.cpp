#include "platform/json/Json.h"

#include <cmath>
#include <limits>

namespace Zandrel {

namespace {

const Json* FindMember(const Json& obj, std::string_view member) {
    if (!obj.is_object()) {
        return nullptr;
    }
    auto it = obj.find(std::string(member));
    return it == obj.end() ? nullptr : &*it;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        if (error) {
            *error = e.what();
        }
        return std::nullopt;
    }
}

std::string DumpJson(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string DumpJsonPretty(const Json& value) {
    return value.dump(2, ' ', false, Json::error_handler_t::replace);
}

bool ReadBool(const Json& obj, std::string_view member, bool& out) {
    const Json* value = FindMember(obj, member);
    if (!value || !value->is_boolean()) {
        return false;
    }
    out = value->get<bool>();
    return true;
}

bool ReadInt(const Json& obj, std::string_view member, int& out) {
    const Json* value = FindMember(obj, member);
    if (!value) {
        return false;
    }
    if (value->is_number_unsigned()) {
        auto number = value->get<Json::number_unsigned_t>();
        if (number > static_cast<Json::number_unsigned_t>(std::numeric_limits<int>::max())) {
            return false;
        }
        out = static_cast<int>(number);
        return true;
    }
    if (!value->is_number_integer()) {
        return false;
    }
    auto number = value->get<Json::number_integer_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

bool ReadFloat(const Json& obj, std::string_view member, float& out) {
    const Json* value = FindMember(obj, member);
    if (!value || !value->is_number()) {
        return false;
    }
    float number = value->get<float>();
    // A double beyond float range would silently become infinity.
    if (!std::isfinite(number)) {
        return false;
    }
    out = number;
    return true;
}

bool ReadString(const Json& obj, std::string_view member, std::string& out) {
    const Json* value = FindMember(obj, member);
    if (!value || !value->is_string()) {
        return false;
    }
    out = value->get<std::string>();
    return true;
}

}  // namespace Zandrel
