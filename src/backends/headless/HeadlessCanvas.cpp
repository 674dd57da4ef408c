#include "backends/headless/HeadlessCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>

#include "engine/Rect.h"
#include "engine/TextLabel.h"
#include "engine/TextMeasurer.h"

namespace pushfold {

namespace {

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0xFFFFFFFFu) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    for (std::size_t i = 0; i < size; ++i) {
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    }
    return crc;
}

void PutBE32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    PutBE32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBE32(out, Crc32(out.data() + start, out.size() - start) ^ 0xFFFFFFFFu);
}

std::uint8_t Blend(std::uint8_t under, float over, float alpha) {
    const float v = static_cast<float>(under) / 255.0f * (1 - alpha) + std::clamp(over, 0.0f, 1.0f) * alpha;
    return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

}  // namespace

HeadlessCanvas::HeadlessCanvas(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3, 0) {}

void HeadlessCanvas::FillQuad(const Affine& world, const Rect& local, const Color& color,
                              const Camera& camera, const Screen& screen) {
    if (local.IsEmpty() || color.a <= 0) {
        return;
    }
    // Screen-space bounds of the quad's corners, then an inside test per pixel.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vector2 corner :
         {local.min, local.max, Vector2{local.min.x, local.max.y}, Vector2{local.max.x, local.min.y}}) {
        const Vector3 w = world.Apply({corner.x, corner.y, 0});
        const Vector2 s = camera.WorldToScreen({w.x, w.y}, screen);
        minX = std::min(minX, s.x);
        maxX = std::max(maxX, s.x);
        minY = std::min(minY, s.y);
        maxY = std::max(maxY, s.y);
    }
    // Clamp in float first: a far-off or NaN corner must not overflow the cast.
    const auto pixel = [](float v, int limit) {
        return !(v >= 0) ? 0 : v >= static_cast<float>(limit) ? limit : static_cast<int>(v);
    };
    const int x0 = pixel(std::floor(minX), width_ - 1);
    const int x1 = pixel(std::ceil(maxX), width_ - 1);
    const int y0 = pixel(std::floor(minY), height_ - 1);
    const int y1 = pixel(std::ceil(maxY), height_ - 1);
    if (!(maxX >= 0) || !(maxY >= 0) || !(minX <= static_cast<float>(width_)) ||
        !(minY <= static_cast<float>(height_))) {
        return;
    }
    if (x0 > x1 || y0 > y1) {
        return;
    }
    const Affine inverse = world.Inverse();
    const float alpha = std::clamp(color.a, 0.0f, 1.0f);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const Vector2 w =
                camera.ScreenToWorld({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, screen);
            const Vector3 p = inverse.Apply({w.x, w.y, world.t.z});
            if (!local.Contains({p.x, p.y})) {
                continue;
            }
            // Screen y is up; rows are stored from the top.
            const std::size_t at =
                (static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)) *
                3;
            pixels_[at] = Blend(pixels_[at], color.r, alpha);
            pixels_[at + 1] = Blend(pixels_[at + 1], color.g, alpha);
            pixels_[at + 2] = Blend(pixels_[at + 2], color.b, alpha);
        }
    }
}

void HeadlessCanvas::Draw(const DrawList& list, const Camera& camera, const Screen& screen) {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    for (const auto& item : list) {
        if (item.kind == DrawKind::Sprite) {
            FillQuad(item.world, Rect::Centered({0, 0}, item.size), item.color, camera, screen);
            continue;
        }
        if (!item.text) {
            continue;
        }
        const Rect block = TextLabel::PlaceBlock(item.size, item.anchor);
        const float em = item.fontSize * kFontSizeToWorld;
        const float lineHeight =
            item.text->lines.empty() ? 0 : item.size.y / static_cast<float>(item.text->lines.size());
        EstimateTextMeasurer measurer;
        float top = block.max.y;
        for (const auto& line : item.text->lines) {
            const float lineWidth = measurer.LineWidth(line, em);
            float x = block.min.x;
            if (item.alignment == TextAlignment::Center) {
                x += (item.size.x - lineWidth) * 0.5f;
            } else if (item.alignment == TextAlignment::Right) {
                x += item.size.x - lineWidth;
            }
            for (const auto& run : line) {
                const float w = EstimateTextMeasurer::RunWidth(run.text, em) * (run.bold ? 1.05f : 1.0f);
                Color c = run.color.value_or(item.color);
                c.a *= item.color.a * (run.bold ? 0.9f : 0.6f);
                const float glyphTop = top - lineHeight * 0.15f;
                FillQuad(item.world, {{x, glyphTop - em * 0.7f}, {x + w, glyphTop}}, c, camera, screen);
                x += w;
            }
            top -= lineHeight;
        }
    }
}

bool HeadlessCanvas::WritePng(const std::string& path) const {
    // Raw scanlines with filter byte 0, wrapped in stored deflate blocks.
    std::vector<std::uint8_t> raw;
    const std::size_t stride = static_cast<std::size_t>(width_) * 3;
    raw.reserve((stride + 1) * static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        raw.push_back(0);
        const auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(y));
        raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(stride));
    }
    std::vector<std::uint8_t> z = {0x78, 0x01};
    for (std::size_t at = 0; at < raw.size() || at == 0;) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n >= raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n & 0xFF));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n & 0xFF));
        z.push_back(static_cast<std::uint8_t>((~n >> 8) & 0xFF));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
        if (last) {
            break;
        }
    }
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    PutBE32(z, (b << 16) | a);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> ihdr;
    PutBE32(ihdr, static_cast<std::uint32_t>(width_));
    PutBE32(ihdr, static_cast<std::uint32_t>(height_));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

}  // namespace pushfold
