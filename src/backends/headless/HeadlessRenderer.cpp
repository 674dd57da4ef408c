#include "backends/headless/HeadlessRenderer.h"

#include <fstream>
#include <regex>

#include "backends/headless/HeadlessCanvas.h"
#include "engine/Resources.h"
#include "platform/Log.h"

namespace pushfold {

namespace {

Vector2 PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) {
        return {};
    }
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(kSignature, kSignature + 8, header)) {
        return {};
    }
    const auto be32 = [&](int at) {
        return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
               (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]};
    };
    return {static_cast<float>(be32(16)), static_cast<float>(be32(20))};
}

Vector2 SvgSize(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    const std::size_t svg = head.find("<svg");
    if (svg == std::string::npos) {
        return {};
    }
    const std::string tag = head.substr(svg, head.find('>', svg) - svg);
    const auto attribute = [&](const char* name) {
        std::smatch m;
        const std::regex re(std::string("\\b") + name + "\\s*=\\s*\"([0-9.]+)");
        return std::regex_search(tag, m, re) ? std::stof(m[1].str()) : 0.0f;
    };
    float w = attribute("width");
    float h = attribute("height");
    if (w == 0 || h == 0) {
        std::smatch m;
        const std::regex viewBox("viewBox\\s*=\\s*\"[-0-9.]+[ ,]+[-0-9.]+[ ,]+([0-9.]+)[ ,]+([0-9.]+)");
        if (std::regex_search(tag, m, viewBox)) {
            w = std::stof(m[1].str());
            h = std::stof(m[2].str());
        }
    }
    return {w, h};
}

}  // namespace

void HeadlessRenderer::Render(const DrawList& list, const Camera& camera, const Screen& screen) {
    source_ = nullptr;
    last_ = list;
    camera_ = camera;
    screen_ = screen;
    ++frames_;
}

void HeadlessRenderer::RenderFrame(const DrawListSource& list, const Camera& camera, const Screen& screen) {
    source_ = list;
    camera_ = camera;
    screen_ = screen;
    ++frames_;
}

Vector2 HeadlessRenderer::ImageSize(std::string_view image) {
    if (auto it = sizes_.find(image); it != sizes_.end()) {
        return it->second;
    }
    Vector2 size;
    try {
        if (auto file = Resources::Global().Find(image, ResourceType::Sprite)) {
            size = file->extension() == ".png" ? PngSize(*file) : SvgSize(*file);
        }
    } catch (const std::exception& e) {
        Log::Warning(std::string("image size of \"") + std::string(image) + "\": " + e.what());
    }
    sizes_.emplace(std::string(image), size);
    return size;
}

bool HeadlessRenderer::SaveScreenshot(const std::string& path) {
    HeadlessCanvas canvas(screen_.width, screen_.height);
    canvas.Draw(LastDrawList(), camera_, screen_);
    if (!canvas.WritePng(path)) {
        Log::Error("screenshot \"" + path + "\" could not be written");
        return false;
    }
    return true;
}

}  // namespace pushfold
