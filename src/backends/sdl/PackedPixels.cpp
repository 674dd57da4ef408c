// Row-by-row runs and stretches of 32-bit pixels (PackedPixels.h).
#include "backends/sdl/PackedPixels.h"

#include <algorithm>
#include <cstring>

namespace pushfold {

namespace {

// Shorter runs cost more as a header and a pixel than inside a stretch.
constexpr int kShortestRun = 3;

// Counts the pixels equal to row[x] from x on, stopping at `enough` or the row's end. The result
// is at least 1, provided x < width.
int RunAt(const std::uint32_t* row, int x, int width, int enough) {
    int run = 1;
    while (x + run < width && run < enough && row[x + run] == row[x]) {
        ++run;
    }
    return run;
}

}  // namespace

std::optional<PackedPixels> PackedPixels::Pack(const void* pixels, int width, int height, int pitch) {
    if (pixels == nullptr || width <= 0 || height <= 0 || pitch < width * 4) {
        return std::nullopt;
    }
    PackedPixels packed;
    packed.width_ = width;
    packed.height_ = height;
    // In words, so half the pixel count: 1280 x 720 may take 460,800. The check after each row
    // lets a noisy image give up early.
    const std::size_t limit = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) / 2;
    std::vector<std::uint32_t>& words = packed.words_;
    // A row at a time through a copy: the rows need not be aligned.
    std::vector<std::uint32_t> line(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        std::memcpy(line.data(),
                    static_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch,
                    line.size() * 4);
        const std::uint32_t* values = line.data();
        int x = 0;
        while (x < width) {
            // A row A A A A B C C becomes run 4, A, then stretch 3, B, C, C: six words for seven
            // pixels. Runs end with their row, so each row's counts add up to exactly `width`,
            // which Unpack relies on.
            const int run = RunAt(values, x, width, width);
            if (run >= kShortestRun) {
                words.push_back(kRun | static_cast<std::uint32_t>(run));
                words.push_back(values[x]);
                x += run;
                continue;
            }
            int end = x + run;
            while (end < width) {
                // Looking only as far as kShortestRun is enough to tell whether the stretch must
                // end here; a shorter run is absorbed into it.
                const int next = RunAt(values, end, width, kShortestRun);
                if (next >= kShortestRun) {
                    break;
                }
                end += next;
            }
            words.push_back(static_cast<std::uint32_t>(end - x));
            words.insert(words.end(), values + x, values + end);
            x = end;
        }
        if (words.size() > limit) {
            return std::nullopt;
        }
    }
    // Growth leaves spare capacity that would otherwise be held as long as the image.
    words.shrink_to_fit();
    return packed;
}

// Reads the words strictly in order, with no index per row. `out` must hold Height() rows and
// `pitch` be at least Width() * 4; bytes between the rows are left untouched.
void PackedPixels::Unpack(void* out, int pitch) const {
    const std::uint32_t* word = words_.data();
    for (int y = 0; y < height_; ++y) {
        auto* row = static_cast<std::uint8_t*>(out) + static_cast<std::ptrdiff_t>(y) * pitch;
        int x = 0;
        while (x < width_) {
            const std::uint32_t header = *word++;
            const int count = static_cast<int>(header & ~kRun);
            if ((header & kRun) != 0) {
                const std::uint32_t value = *word++;
                // Pixels are four bytes wide, so an aligned row start means every pixel in the row
                // is aligned. Otherwise the value is copied bytewise.
                if (reinterpret_cast<std::uintptr_t>(row) % alignof(std::uint32_t) == 0) {
                    std::fill_n(reinterpret_cast<std::uint32_t*>(row) + x, count, value);
                } else {
                    for (int i = 0; i < count; ++i) {
                        std::memcpy(row + static_cast<std::ptrdiff_t>(x + i) * 4, &value, 4);
                    }
                }
            } else {
                std::memcpy(row + static_cast<std::ptrdiff_t>(x) * 4, word,
                            static_cast<std::size_t>(count) * 4);
                word += count;
            }
            x += count;
        }
    }
}

}  // namespace pushfold
