// Widths from the page's measureText, kept per run (WebTextMeasurer.h).
#include "backends/web/WebTextMeasurer.h"

#include "backends/web/WebBridge.h"

namespace pushfold {

int WebTextMeasurer::RunId(const TextRun& run) const {
    auto key = std::make_pair(run.bold, run.text);
    auto it = runs_.find(key);
    if (it == runs_.end()) {
        const int id = static_cast<int>(runs_.size()) + 1;
        pushfold_js_text_define(id, run.text.c_str(), run.bold ? 1 : 0);
        it = runs_.emplace(std::move(key), Run{id, static_cast<float>(pushfold_js_text_width(id))}).first;
    }
    return it->second.id;
}

float WebTextMeasurer::RunWidthInEms(const TextRun& run) const {
    RunId(run);
    return runs_.find(std::make_pair(run.bold, run.text))->second.ems;
}

float WebTextMeasurer::LineWidth(const std::vector<TextRun>& line, float emSize) const {
    float ems = 0;
    for (const TextRun& run : line) {
        if (!run.text.empty()) {
            ems += RunWidthInEms(run);
        }
    }
    return ems * emSize;
}

float WebTextMeasurer::LineHeight(float emSize) const {
    return LineSkipInEms() * emSize;
}

float WebTextMeasurer::AscentInEms() const {
    return static_cast<float>(pushfold_js_font_ascent());
}

float WebTextMeasurer::LineSkipInEms() const {
    return static_cast<float>(pushfold_js_font_line_skip());
}

}  // namespace pushfold
