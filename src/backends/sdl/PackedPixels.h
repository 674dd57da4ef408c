// 32-bit pixels kept packed, for images drawn seldom enough that holding
// them decoded would cost more memory than decoding them again costs time.
// Implements: lossless packing, row by row, into runs of one value and
// stretches of values as they are; unpacking at about the speed of a fill.
// The app's art is flat colour and smooth steps, so a 1280 x 720 backdrop
// packs from 3.6 MB to about 100 KB. Lacks: any gain on noisy images (those
// are refused, and stay decoded).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace pushfold {

class PackedPixels {
public:
    // `pixels`: `height` rows of `width` 32-bit values, `pitch` bytes apart.
    // Empty when the packed form would not be at most half the size.
    static std::optional<PackedPixels> Pack(const void* pixels, int width, int height, int pitch);

    // Writes the pixels back, rows `pitch` bytes apart.
    void Unpack(void* out, int pitch) const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::size_t Bytes() const { return words_.size() * sizeof(std::uint32_t); }

private:
    PackedPixels() = default;

    // Per row: a header word, then its pixels. A header with the top bit set
    // is a run (one pixel follows, repeated); without, a stretch (that many
    // pixels follow). The low bits are the count.
    static constexpr std::uint32_t kRun = 0x80000000u;
    std::vector<std::uint32_t> words_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace pushfold
