/*
 * Splits tagged text into lines of styled runs in one left-to-right pass. Plain characters collect
 * in the builder's pending buffer; a line break or accepted tag flushes them under the style in
 * force before changing it. PlainText joins the runs back without the tags.
 */
#include "engine/TextLayout.h"

namespace pushfold {

namespace {

struct Builder {
    TextLayout layout;
    std::vector<Color> colors;
    int boldDepth = 0;
    std::string pending;

    // One line exists from the start, so lines.back() in Flush is valid and empty text parses to
    // one empty line.
    Builder() { layout.lines.emplace_back(); }

    void Flush() {
        if (pending.empty()) {
            return;
        }
        TextRun run;
        run.text = std::move(pending);
        // A moved-from string has unspecified contents, so it is cleared before reuse.
        pending.clear();
        if (!colors.empty()) {
            run.color = colors.back();
        }
        run.bold = boldDepth > 0;
        auto& line = layout.lines.back();
        // Neighbours of equal style merge: "a<b></b>b" becomes the single run "ab".
        if (!line.empty() && line.back().color == run.color && line.back().bold == run.bold) {
            line.back().text += run.text;
        } else {
            line.push_back(std::move(run));
        }
    }
    void NewLine() {
        Flush();
        layout.lines.emplace_back();
    }
};

}  // namespace

TextLayout TextLayout::Parse(std::string_view text) {
    Builder b;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            b.NewLine();
            ++i;
            continue;
        }
        if (c == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag == "b") {
                    b.Flush();
                    ++b.boldDepth;
                } else if (tag == "/b" && b.boldDepth > 0) {
                    // Depth is counted, so in "<b><b>x</b>y</b>" the y is still bold.
                    b.Flush();
                    --b.boldDepth;
                } else if (tag == "/color" && !b.colors.empty()) {
                    b.Flush();
                    b.colors.pop_back();
                } else if (tag.starts_with("color=")) {
                    std::string_view value = tag.substr(6);
                    // Quotes around the value are optional; the size check keeps a lone quote from
                    // counting as a pair.
                    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                        value = value.substr(1, value.size() - 2);
                    }
                    if (auto color = ParseHexColor(value)) {
                        b.Flush();
                        b.colors.push_back(*color);
                    } else {
                        known = false;
                    }
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // A rejected "<" is kept alone and scanning resumes right after it, so in "<a <b>x" the
        // real <b> is still found.
        b.pending += c;
        ++i;
    }
    b.Flush();
    return std::move(b.layout);
}

std::string TextLayout::PlainText() const {
    std::string out;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        if (l > 0) {
            out += '\n';
        }
        for (const auto& run : lines[l]) {
            out += run.text;
        }
    }
    return out;
}

}  // namespace pushfold
