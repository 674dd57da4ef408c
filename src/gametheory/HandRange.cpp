#include "gametheory/HandRange.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace pushfold::gametheory {

namespace {

enum class Kind { kPair, kSuited, kOffsuit };

// Ranks count 0 = deuce … 12 = ace; the grid counts from the ace.
int ClassOfRanks(int high, int low, Kind kind) {
    switch (kind) {
        case Kind::kPair:
            return ClassAt(12 - high, 12 - high);
        case Kind::kSuited:
            return ClassAt(12 - high, 12 - low);
        case Kind::kOffsuit:
            break;
    }
    return ClassAt(12 - low, 12 - high);
}

std::string NameOf(int high, int low, Kind kind) {
    std::string name = {RankLetter(high), RankLetter(low)};
    if (kind == Kind::kSuited) {
        name += 's';
    } else if (kind == Kind::kOffsuit) {
        name += 'o';
    }
    return name;
}

constexpr double kNever = 0.005;
constexpr double kAlways = 0.995;

std::string WeightText(double weight) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.2f", weight);
    std::string text = buffer;
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

// One line of the grid: the classes of one high card (or the pairs), from
// the highest partner down, as runs of classes played always.
void FormatLine(const ClassFrequencies& range, int high, Kind kind, std::vector<std::string>& pieces,
                std::vector<std::string>& mixed) {
    // Partners from the top: for pairs the pair ranks themselves.
    const int top = kind == Kind::kPair ? 12 : high - 1;
    auto classAt = [&](int partner) {
        return kind == Kind::kPair ? ClassOfRanks(partner, partner, kind) : ClassOfRanks(high, partner, kind);
    };
    auto nameAt = [&](int partner) {
        return kind == Kind::kPair ? NameOf(partner, partner, kind) : NameOf(high, partner, kind);
    };
    int partner = top;
    while (partner >= 0) {
        const double weight = range[static_cast<size_t>(classAt(partner))];
        if (weight < kAlways) {
            if (weight > kNever) {
                mixed.push_back(nameAt(partner) + ":" + WeightText(weight));
            }
            --partner;
            continue;
        }
        const int first = partner;
        while (partner >= 0 && range[static_cast<size_t>(classAt(partner))] >= kAlways) {
            --partner;
        }
        const int last = partner + 1;
        if (first == last) {
            pieces.push_back(nameAt(first));
        } else if (first == top) {
            pieces.push_back(nameAt(last) + "+");
        } else {
            pieces.push_back(nameAt(first) + "-" + nameAt(last));
        }
    }
}

struct ClassText {
    int high = 0;
    int low = 0;
    std::optional<Kind> kind;  // none: both halves of a non-pair
};

ClassText ReadClass(std::string_view text, std::string_view piece) {
    auto refuse = [piece] {
        return RangeTextError("cannot read \"" + std::string(piece) +
                              "\" (write classes as AKs, T9o, 77, runs as K9s+ or K5s-K2s)");
    };
    if (text.size() < 2 || text.size() > 3) {
        throw refuse();
    }
    ClassText read;
    read.high = RankOfLetter(text[0]);
    read.low = RankOfLetter(text[1]);
    if (read.high < 0 || read.low < 0 || read.low > read.high) {
        throw refuse();
    }
    if (read.high == read.low) {
        if (text.size() != 2) {
            throw refuse();
        }
        read.kind = Kind::kPair;
    } else if (text.size() == 3) {
        if (text[2] == 's') {
            read.kind = Kind::kSuited;
        } else if (text[2] == 'o') {
            read.kind = Kind::kOffsuit;
        } else {
            throw refuse();
        }
    }
    return read;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// Plain decimals ("1", "0.45", ".5"), the same under every locale.
std::optional<double> ReadWeight(std::string_view text) {
    double value = 0;
    double scale = 1;
    bool point = false;
    bool digits = false;
    for (char c : text) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            if (point) {
                scale /= 10;
                value += (c - '0') * scale;
            } else {
                value = value * 10 + (c - '0');
            }
        } else {
            return std::nullopt;
        }
    }
    return digits ? std::optional<double>(value) : std::nullopt;
}

void SetPiece(ClassFrequencies& range, std::string_view piece) {
    double weight = 1;
    std::string_view body = piece;
    if (const size_t colon = piece.find(':'); colon != std::string_view::npos) {
        const std::optional<double> read = ReadWeight(Trim(piece.substr(colon + 1)));
        weight = read.value_or(-1);
        if (!(weight >= 0 && weight <= 1)) {
            throw RangeTextError("the weight in \"" + std::string(piece) + "\" must be a number from 0 to 1");
        }
        body = Trim(piece.substr(0, colon));
    }
    int fromLow = 0;
    int toLow = 0;
    ClassText first;
    if (!body.empty() && body.back() == '+') {
        first = ReadClass(body.substr(0, body.size() - 1), piece);
        fromLow = first.low;
        toLow = first.kind == Kind::kPair ? 12 : first.high - 1;
    } else if (const size_t dash = body.find('-'); dash != std::string_view::npos) {
        first = ReadClass(Trim(body.substr(0, dash)), piece);
        const ClassText second = ReadClass(Trim(body.substr(dash + 1)), piece);
        const bool samePair = first.kind == Kind::kPair && second.kind == Kind::kPair;
        if (first.kind != second.kind || (!samePair && first.high != second.high)) {
            throw RangeTextError("a run such as \"" + std::string(piece) +
                                 "\" joins classes of one kind and, but for pairs, one high card");
        }
        fromLow = std::min(first.low, second.low);
        toLow = std::max(first.low, second.low);
    } else {
        first = ReadClass(body, piece);
        fromLow = toLow = first.low;
    }
    for (int low = fromLow; low <= toLow; ++low) {
        const int high = first.kind == Kind::kPair ? low : first.high;
        if (first.kind) {
            range[static_cast<size_t>(ClassOfRanks(high, low, *first.kind))] = weight;
        } else {
            range[static_cast<size_t>(ClassOfRanks(high, low, Kind::kSuited))] = weight;
            range[static_cast<size_t>(ClassOfRanks(high, low, Kind::kOffsuit))] = weight;
        }
    }
}

}  // namespace

std::string FormatRange(const ClassFrequencies& range) {
    std::vector<std::string> pieces;
    std::vector<std::string> mixed;
    FormatLine(range, 0, Kind::kPair, pieces, mixed);
    for (Kind kind : {Kind::kSuited, Kind::kOffsuit}) {
        for (int high = 12; high >= 1; --high) {
            FormatLine(range, high, kind, pieces, mixed);
        }
    }
    pieces.insert(pieces.end(), mixed.begin(), mixed.end());
    std::string text;
    for (const std::string& piece : pieces) {
        if (!text.empty()) {
            text += ", ";
        }
        text += piece;
    }
    return text;
}

ClassFrequencies ParseRange(std::string_view text) {
    ClassFrequencies range{};
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            comma = text.size();
        }
        const std::string_view piece = Trim(text.substr(start, comma - start));
        if (piece.empty()) {
            if (comma < text.size() || !Trim(text).empty()) {
                throw RangeTextError("an empty piece between commas in \"" + std::string(text) + "\"");
            }
        } else {
            SetPiece(range, piece);
        }
        start = comma + 1;
    }
    return range;
}

double RangeShare(const ClassFrequencies& range) {
    double combos = 0;
    for (int c = 0; c < kClassCount; ++c) {
        combos += range[static_cast<size_t>(c)] * ComboCountOf(c);
    }
    return combos / kComboCount;
}

}  // namespace pushfold::gametheory
