/*
 * Gives template tests a ready loader with two small components to build. Write puts JSON into a
 * temporary folder, the loader finds it through resources and creates components from registry,
 * and Errors returns what went wrong. Paint shows which fields were read, and Marker shows whether
 * a tree went live.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Resources.h"
#include "engine/TemplateLoader.h"
#include "platform/Log.h"
#include "support/TempDir.h"

namespace pushfold::test {

// A component with one field of every shape the readers know.
class Paint : public ComponentOf<Paint> {
public:
    static constexpr std::string_view kTypeName = "Paint";
    enum class Align { Left, Center, Right };

    // The defaults differ from the values the tests write, so a field that was skipped can be told
    // from one that was read.
    bool flag = false;
    int count = 7;
    float alpha = 0.5f;
    std::string sprite = "Default";
    Vector2 size{10, 20};
    Vector3 offset{1, 2, 3};
    Color color = Color::White();
    std::vector<std::string> tags;
    Align align = Align::Left;

    static void Read(Paint& p, ComponentFields& f) {
        f.Read("flag", p.flag);
        f.Read("count", p.count);
        f.Read("alpha", p.alpha);
        f.Read("sprite", p.sprite);
        f.Read("size", p.size);
        f.Read("offset", p.offset);
        f.Read("color", p.color);
        f.Read("tags", p.tags);
        f.ReadEnum("align", p.align,
                   {{"Left", Align::Left}, {"Center", Align::Center}, {"Right", Align::Right}});
    }
};

// A field-less component that counts how often it was enabled.
class Marker : public ComponentOf<Marker> {
public:
    static constexpr std::string_view kTypeName = "Marker";
    int enabled = 0;

protected:
    void OnEnable() override { ++enabled; }
};

// Asset folder in a temp directory, a registry with the test components and
// a loader over both.
class TemplateFixture {
public:
    TemplateFixture() : resources({dir.Path()}), loader(resources, registry) {
        registry.Register<Paint>(&Paint::Read);
        registry.Register<Marker>();
        Log::ClearCaptured();
    }

    void Write(std::string_view resourcePath, std::string_view text) {
        auto file = dir / (std::string(resourcePath) + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed when this statement ends
        // and the loader can read it at once.
        std::ofstream(file, std::ios::binary) << text;
    }

    static std::vector<std::string> Errors() {
        std::vector<std::string> out;
        // Taking the lines empties the capture; lines below error level are dropped along with it.
        for (auto& line : Log::TakeCaptured()) {
            if (line.level == LogLevel::Error) {
                out.push_back(std::move(line.text));
            }
        }
        return out;
    }

    // Keep this order: members are built from top to bottom, and resources needs dir, while loader
    // needs resources and registry.
    TempDir dir;
    Resources resources;
    ComponentRegistry registry;
    TemplateLoader loader;
};

}  // namespace pushfold::test
