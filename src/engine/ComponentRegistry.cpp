#include "engine/ComponentRegistry.h"

#include <utility>

#include "engine/AudioSource.h"
#include "engine/BoxShape.h"
#include "engine/EdgeAnchor.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"

namespace pushfold {

ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry instance = [] {
        ComponentRegistry registry;
        RegisterEngineComponents(registry);
        return registry;
    }();
    return instance;
}

void ComponentRegistry::Register(std::string typeName, Factory factory, Reader reader) {
    entries_.insert_or_assign(std::move(typeName), Entry{std::move(factory), std::move(reader)});
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view typeName) const {
    auto it = entries_.find(typeName);
    return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::GetTypeNames() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& [name, entry] : entries_) {
        names.push_back(name);
    }
    return names;
}

namespace {

// Reads a field through the component's getter and setter, so that setters
// with work of their own (a label parsing its tags) run only when the
// template gives the field.
template <class T, class Value, class Get, class Set>
void ReadInto(ComponentFields& fields, std::string_view name, T& component, Get get, Set set) {
    Value value = (component.*get)();
    if (fields.Read(name, value)) {
        (component.*set)(std::move(value));
    }
}

// Bounds past which a value is a typo, not a layout: a size is up to a
// hundred design areas wide, a font size up to ten thousand.
constexpr float kMaxSize = 100000;
constexpr float kMaxFontSize = 10000;

// A size as ReadInto does, refused when negative or absurd.
template <class T, class Get, class Set>
void ReadSize(ComponentFields& fields, std::string_view name, T& component, Get get, Set set) {
    Vector2 value = (component.*get)();
    if (fields.Read(name, value)) {
        if (!(value.x >= 0 && value.y >= 0 && value.x <= kMaxSize && value.y <= kMaxSize)) {
            fields.Fail(name, "expected a width and height from 0 to 100000");
        }
        (component.*set)(value);
    }
}

}  // namespace

void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<Sprite>([](Sprite& s, ComponentFields& f) {
        ReadInto<Sprite, std::string>(f, "image", s, &Sprite::GetImage, &Sprite::SetImage);
        ReadInto<Sprite, Color>(f, "color", s, &Sprite::GetColor, &Sprite::SetColor);
        ReadSize<Sprite>(f, "size", s, &Sprite::GetSize, &Sprite::SetSize);
    });
    registry.Register<TextLabel>([](TextLabel& t, ComponentFields& f) {
        ReadInto<TextLabel, std::string>(f, "text", t, &TextLabel::GetText, &TextLabel::SetText);
        ReadInto<TextLabel, Color>(f, "color", t, &TextLabel::GetColor, &TextLabel::SetColor);
        float fontSize = t.GetFontSize();
        if (f.Read("fontSize", fontSize)) {
            if (!(fontSize > 0 && fontSize <= kMaxFontSize)) {
                f.Fail("fontSize", "expected a font size above 0 and at most 10000");
            }
            t.SetFontSize(fontSize);
        }
        ReadInto<TextLabel, float>(f, "lineSpacing", t, &TextLabel::GetLineSpacing,
                                   &TextLabel::SetLineSpacing);
        TextAlignment alignment = t.GetAlignment();
        if (f.ReadEnum("alignment", alignment,
                       {{"Left", TextAlignment::Left},
                        {"Center", TextAlignment::Center},
                        {"Right", TextAlignment::Right}})) {
            t.SetAlignment(alignment);
        }
        TextAnchor anchor = t.GetAnchor();
        if (f.ReadEnum("anchor", anchor,
                       {{"UpperLeft", TextAnchor::UpperLeft},
                        {"UpperCenter", TextAnchor::UpperCenter},
                        {"UpperRight", TextAnchor::UpperRight},
                        {"MiddleLeft", TextAnchor::MiddleLeft},
                        {"MiddleCenter", TextAnchor::MiddleCenter},
                        {"MiddleRight", TextAnchor::MiddleRight},
                        {"LowerLeft", TextAnchor::LowerLeft},
                        {"LowerCenter", TextAnchor::LowerCenter},
                        {"LowerRight", TextAnchor::LowerRight}})) {
            t.SetAnchor(anchor);
        }
    });
    registry.Register<BoxShape>([](BoxShape& b, ComponentFields& f) {
        ReadSize<BoxShape>(f, "size", b, &BoxShape::GetSize, &BoxShape::SetSize);
        ReadInto<BoxShape, Vector2>(f, "offset", b, &BoxShape::GetOffset, &BoxShape::SetOffset);
    });
    registry.Register<EdgeAnchor>([](EdgeAnchor& a, ComponentFields& f) {
        Edge edge = a.GetEdge();
        if (f.ReadEnum("edge", edge,
                       {{"Left", Edge::Left},
                        {"Right", Edge::Right},
                        {"Top", Edge::Top},
                        {"Bottom", Edge::Bottom},
                        {"UpperLeft", Edge::UpperLeft},
                        {"UpperRight", Edge::UpperRight},
                        {"LowerLeft", Edge::LowerLeft},
                        {"LowerRight", Edge::LowerRight}})) {
            a.SetEdge(edge);
        }
    });
    registry.Register<CoverScreen>();
    registry.Register<AudioSource>([](AudioSource& a, ComponentFields& f) {
        ReadInto<AudioSource, std::string>(f, "clip", a, &AudioSource::GetClip, &AudioSource::SetClip);
        ReadInto<AudioSource, float>(f, "volume", a, &AudioSource::GetVolume, &AudioSource::SetVolume);
        Looping looping = a.GetLooping();
        if (f.ReadEnum("looping", looping, {{"Once", Looping::Once}, {"Loop", Looping::Loop}})) {
            a.SetLooping(looping);
        }
    });
}

}  // namespace pushfold
