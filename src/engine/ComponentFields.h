#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Color.h"
#include "engine/JsonPath.h"
#include "engine/Vector3.h"

namespace pushfold {

// The fields of one component entry of a template, handed to the reader its
// type registered. Every Read leaves the target as it was when the field is
// absent (templates write no defaults) and returns whether it was present; a
// present field of the wrong shape throws a TemplateError naming the file and
// the field's JSON pointer. Fields that no Read asked for are an error too,
// so a misspelt name does not pass silently.
//
// Shapes: bool; int (an integral number); float; string; Vector2 [x, y];
// Vector3 [x, y] or [x, y, z] (z kept when left out); Color "#rrggbb",
// "#rrggbbaa" or [r, g, b] / [r, g, b, a] with channels 0..1; a list of strings.
class ComponentFields {
public:
    ComponentFields(const nlohmann::json& object, std::string_view file, const JsonPath& where);
    ComponentFields(const ComponentFields&) = delete;
    ComponentFields& operator=(const ComponentFields&) = delete;

    bool Read(std::string_view name, bool& out);
    bool Read(std::string_view name, int& out);
    bool Read(std::string_view name, float& out);
    bool Read(std::string_view name, std::string& out);
    bool Read(std::string_view name, Vector2& out);
    bool Read(std::string_view name, Vector3& out);
    bool Read(std::string_view name, Color& out);
    bool Read(std::string_view name, std::vector<std::string>& out);

    // A string naming one of the choices: ReadEnum("align", a, {{"Left", Align::Left}, ...}).
    template <class E>
    bool ReadEnum(std::string_view name, E& out,
                  std::initializer_list<std::pair<std::string_view, E>> choices) {
        std::string text;
        if (!Read(name, text)) {
            return false;
        }
        for (const auto& [choiceName, value] : choices) {
            if (choiceName == text) {
                out = value;
                return true;
            }
        }
        std::string expected = "expected one of";
        const char* separator = " ";
        for (const auto& choice : choices) {
            expected += separator;
            expected += "\"" + std::string(choice.first) + "\"";
            separator = ", ";
        }
        Fail(name, expected);
    }

    // The field's raw JSON for shapes of a reader's own, or null when absent.
    const nlohmann::json* Raw(std::string_view name);
    // Throws the TemplateError for a field of this entry.
    [[noreturn]] void Fail(std::string_view name, std::string_view message) const;

    // A JSON number as a float; false for other values and for numbers a
    // float cannot hold (JSON allows 1e999).
    static bool AsFloat(const nlohmann::json& value, float& out);

    // The loader's check after the reader ran: a field nothing read is
    // unknown; `owner` says whose ("Sprite", "a node") in the message.
    void CheckAllRead(std::string_view owner) const;

private:
    const nlohmann::json* Take(std::string_view name);

    const nlohmann::json& object_;
    std::string_view file_;
    const JsonPath& where_;
    std::vector<std::string_view> read_;
};

}  // namespace pushfold
