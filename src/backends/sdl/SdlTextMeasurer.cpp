// Text widths from SDL_ttf at one reference size; no cross-run kerning (SdlTextMeasurer.h).
#include "backends/sdl/SdlTextMeasurer.h"

namespace pushfold {

// Measures text in ems with SDL_ttf at 100 pixels per em and multiplies by the size asked for, so
// one cached width per run serves every size. LineWidth adds up RunWidthInEms over its runs, and a
// missing font falls back to the engine's estimate.
SdlTextMeasurer::SdlTextMeasurer(std::shared_ptr<FontCache> fonts) : fonts_(std::move(fonts)) {}

float SdlTextMeasurer::RunWidthInEms(const TextRun& run) const {
    auto key = std::make_pair(run.bold, run.text);
    if (auto it = widths_.find(key); it != widths_.end()) {
        return it->second;
    }
    TTF_Font* font = fonts_->Get(run.bold ? FontWeight::Bold : FontWeight::Regular, kReferencePixels);
    int w = 0, h = 0;
    float ems = 0;
    if (font != nullptr && TTF_SizeUTF8(font, run.text.c_str(), &w, &h) == 0) {
        // A run 250 pixels wide here is 2.5 ems, which LineWidth turns into 50 at an emSize of 20.
        ems = static_cast<float>(w) / kReferencePixels;
    } else {
        ems = EstimateTextMeasurer::RunWidth(run.text, 1.0f);
    }
    // An estimate is kept as well, so a run that failed to measure is not tried again.
    widths_.emplace(std::move(key), ems);
    return ems;
}

float SdlTextMeasurer::LineWidth(const std::vector<TextRun>& line, float emSize) const {
    if (!fonts_->Usable()) {
        return estimate_.LineWidth(line, emSize);
    }
    float ems = 0;
    for (const TextRun& run : line) {
        ems += RunWidthInEms(run);
    }
    return ems * emSize;
}

float SdlTextMeasurer::LineHeight(float emSize) const {
    TTF_Font* font = fonts_->Get(FontWeight::Regular, kReferencePixels);
    if (font == nullptr) {
        return estimate_.LineHeight(emSize);
    }
    return static_cast<float>(TTF_FontLineSkip(font)) / kReferencePixels * emSize;
}

}  // namespace pushfold
