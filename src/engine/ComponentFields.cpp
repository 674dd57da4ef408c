/*
 * Reads typed fields out of one JSON object and remembers which names were asked for. Each Read
 * goes through Take, which finds the value and records the name, then checks the shape and either
 * writes the target or ends in Fail, which throws. CheckAllRead must come after the last read,
 * because it compares the recorded names with the object's keys.
 */
#include "engine/ComponentFields.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/TemplateError.h"

namespace pushfold {

// Leaves `out` untouched on failure.
bool ComponentFields::AsFloat(const nlohmann::json& value, float& out) {
    if (!value.is_number()) {
        return false;
    }
    double d = value.get<double>();
    // A double such as 1e39 is finite but above FLT_MAX (about 3.4e38), and converting it to float
    // would be undefined.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) {
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

// Keeps references and a view, not copies: the JSON object, the file name and the path must all
// outlive this reader.
ComponentFields::ComponentFields(const nlohmann::json& object, std::string_view file, const JsonPath& where)
    : object_(object), file_(file), where_(where) {}

const nlohmann::json* ComponentFields::Take(std::string_view name) {
    if (!object_.is_object()) {
        return nullptr;
    }
    auto it = object_.find(name);
    if (it == object_.end()) {
        return nullptr;
    }
    // Each name is stored once, even when read twice, because CheckAllRead relies on the count.
    // The list holds views, so the characters of `name` must live as long as this reader.
    if (std::find(read_.begin(), read_.end(), name) == read_.end()) {
        read_.push_back(name);
    }
    return &*it;
}

// Counts as reading the field, so CheckAllRead accepts it; checking its contents is up to the
// caller.
const nlohmann::json* ComponentFields::Raw(std::string_view name) {
    return Take(name);
}

void ComponentFields::Fail(std::string_view name, std::string_view message) const {
    JsonPath field(where_, name);
    throw TemplateError(std::string(file_), field.ToString(), std::string(message));
}

void ComponentFields::CheckAllRead(std::string_view owner) const {
    // Only names found in the object are recorded, and without repeats, so equal counts mean that
    // no key was left out. The search below is then needed only to name the unknown one.
    if (!object_.is_object() || read_.size() == object_.size()) {
        return;  // each key was taken
    }
    for (const auto& [key, value] : object_.items()) {
        if (std::find(read_.begin(), read_.end(), key) == read_.end()) {
            Fail(key, "unknown field for " + std::string(owner));
        }
    }
}

bool ComponentFields::Read(std::string_view name, bool& out) {
    const nlohmann::json* value = Take(name);
    if (!value) {
        return false;
    }
    if (!value->is_boolean()) {
        Fail(name, "expected true or false");
    }
    out = value->get<bool>();
    return true;
}

bool ComponentFields::Read(std::string_view name, int& out) {
    const nlohmann::json* value = Take(name);
    if (!value) {
        return false;
    }
    // Tested first because is_number_integer is also true for unsigned values, and one above the
    // int64 range would turn negative if read as signed.
    if (value->is_number_unsigned()) {
        auto u = value->get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(INT_MAX)) {
            out = static_cast<int>(u);
            return true;
        }
    } else if (value->is_number_integer()) {
        auto i = value->get<std::int64_t>();
        if (i >= INT_MIN && i <= INT_MAX) {
            out = static_cast<int>(i);
            return true;
        }
    } else if (value->is_number_float()) {
        double d = value->get<double>();
        // Accepts a float with a whole value: 3.0 gives 3, while 3.5 falls through to Fail. The
        // range is checked before the cast, which would be undefined outside it.
        if (std::isfinite(d) && d == std::trunc(d) && d >= INT_MIN && d <= INT_MAX) {
            out = static_cast<int>(d);
            return true;
        }
    }
    // Fail never returns, so this path needs no return value.
    Fail(name, "expected a whole number from -2147483648 to 2147483647");
}

bool ComponentFields::Read(std::string_view name, float& out) {
    const nlohmann::json* value = Take(name);
    if (!value) {
        return false;
    }
    if (!AsFloat(*value, out)) {
        Fail(name, "expected a number");
    }
    return true;
}

bool ComponentFields::Read(std::string_view name, std::string& out) {
    const nlohmann::json* value = Take(name);
    if (!value) {
        return false;
    }
    if (!value->is_string()) {
        Fail(name, "expected a string");
    }
    out = value->get_ref<const std::string&>();
    return true;
}

bool ComponentFields::Read(std::string_view name, Vector2& out) {
    const nlohmann::json* value = Take(name);
    if (!value) {
        return false;
    }
    Vector2 v;
    // The order matters: the elements may be indexed only once the value is known to be an array
    // of two.
    if (!value->is_array() || value->size() != 2 || !AsFloat((*value)[0], v.x) ||
        !AsFloat((*value)[1], v.y)) {
        Fail(name, "expected an array of 2 numbers");
    }
    // Filled through a local, so a bad second number does not leave the target half changed.
    out = v;
    return true;
}

bool ComponentFields::Read(std::string_view name, Vector3& out) {
    const nlohmann::json* value = Take(name);
    if (!value) {
        return false;
    }
    // Starts from the current value so that [x, y] keeps the old z.
    Vector3 v = out;
    bool ok = value->is_array() && (value->size() == 2 || value->size() == 3) && AsFloat((*value)[0], v.x) &&
              AsFloat((*value)[1], v.y) && (value->size() == 2 || AsFloat((*value)[2], v.z));
    if (!ok) {
        Fail(name, "expected an array of 2 or 3 numbers");
    }
    out = v;
    return true;
}

bool ComponentFields::Read(std::string_view name, Color& out) {
    const nlohmann::json* value = Take(name);
    if (!value) {
        return false;
    }
    // Starts from the current colour, so an array of three numbers keeps the old alpha.
    Color c = out;
    bool ok = false;
    if (value->is_string()) {
        if (auto parsed = ParseHexColor(value->get_ref<const std::string&>())) {
            c = *parsed;
            ok = true;
        }
    } else if (value->is_array() && (value->size() == 3 || value->size() == 4)) {
        float* channels[4] = {&c.r, &c.g, &c.b, &c.a};
        ok = true;
        for (std::size_t i = 0; i < value->size() && ok; ++i) {
            // Stops at the first bad channel; it may already have written to `c`, but `out` is
            // assigned only after the check below.
            ok = AsFloat((*value)[i], *channels[i]) && *channels[i] >= 0 && *channels[i] <= 1;
        }
    }
    if (!ok) {
        Fail(name, "expected \"#rrggbb\", \"#rrggbbaa\" or an array of 3 or 4 numbers from 0 to 1");
    }
    out = c;
    return true;
}

bool ComponentFields::Read(std::string_view name, std::vector<std::string>& out) {
    const nlohmann::json* value = Take(name);
    if (!value) {
        return false;
    }
    bool ok = value->is_array() && std::all_of(value->begin(), value->end(),
                                               [](const nlohmann::json& item) { return item.is_string(); });
    if (!ok) {
        Fail(name, "expected an array of strings");
    }
    std::vector<std::string> items;
    items.reserve(value->size());
    for (const auto& item : *value) {
        items.push_back(item.get<std::string>());
    }
    // Replaces the whole list rather than adding to it; an empty array clears it.
    out = std::move(items);
    return true;
}

}  // namespace pushfold
