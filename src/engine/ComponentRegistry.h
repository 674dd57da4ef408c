#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentFields.h"

namespace pushfold {

// Component types a template may name, by their registered type name. Each
// entry makes a component and reads its fields from the template; higher
// layers register their own controllers the same way:
//
//   registry.Register<Layout_Title>();  // no fields
//   registry.Register<Seat>([](Seat& s, ComponentFields& f) {
//       f.Read("seatNumber", s.seatNumber);
//       f.Read("chipColor", s.chipColor);
//   });
//
// Registering a name again replaces the earlier entry.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using Reader = std::function<void(Component&, ComponentFields&)>;

    struct Entry {
        Factory factory;
        Reader reader;  // may be empty: a type without fields
    };

    // The one the templates of the app use, with the engine's own drawing
    // components already in it.
    static ComponentRegistry& Global();

    void Register(std::string typeName, Factory factory, Reader reader = {});

    // Under T::kTypeName, made by T's default constructor.
    template <class T>
    void Register(std::function<void(T&, ComponentFields&)> reader = {}) {
        Reader erased;
        if (reader) {
            erased = [reader = std::move(reader)](Component& c, ComponentFields& f) {
                reader(static_cast<T&>(c), f);
            };
        }
        Register(
            std::string(T::kTypeName), [] { return std::make_unique<T>(); }, std::move(erased));
    }

    bool IsRegistered(std::string_view typeName) const { return Find(typeName) != nullptr; }
    const Entry* Find(std::string_view typeName) const;
    std::vector<std::string> GetTypeNames() const;  // sorted

private:
    std::map<std::string, Entry, std::less<>> entries_;
};

// The engine's own components and their template fields:
//   Sprite       image (resource path), color, size [w, h]
//   TextLabel    text, color, fontSize, lineSpacing, alignment (Left | Center |
//                Right), anchor (UpperLeft ... LowerRight)
//   BoxShape     size [w, h], offset [x, y]
//   AudioSource  clip (resource path), volume, looping (Once | Loop)
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace pushfold
