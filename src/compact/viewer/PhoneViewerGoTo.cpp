/*
 * Turns times into text and typed text into times for the Go To panel, with each result computed
 * from the arguments alone and no state kept. Typed text goes through parsePhoneGoToText, which
 * hands each piece between colons to decimalPiece and folds the values into seconds. Annotations
 * are turned into display lines in one pass, and a separate scan picks the onset a step lands on.
 */
#include "compact/viewer/PhoneViewerGoTo.h"

#include <cmath>
#include <cstdio>

#include "base/Numbers.h"
#include "base/Text.h"
#include "kit/PhoneTimeTexts.h"

namespace nevo::compact {

namespace {

// Half seconds round away from zero, so 3599.5 becomes 3600 and shows as "01:00:00". The cap of
// 9.0e15 keeps the cast inside the 64-bit range, where an oversized double would be undefined
// behaviour.
std::int64_t wholeSeconds(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return 0;
    return static_cast<std::int64_t>(std::min(std::round(seconds), 9.0e15));
}

// A decimal number as typed: an optional sign, digits with at most one point, an optional
// exponent; nothing else (no "inf", "nan" or hexadecimal).
std::optional<double> decimalPiece(std::string_view piece) {
    piece = text::trimmedSpacesAndTabs(piece);
    if (piece.empty()) return std::nullopt;
    bool negative = false;
    if (piece.front() == '+' || piece.front() == '-') {
        negative = piece.front() == '-';
        piece.remove_prefix(1);
    }
    // The sign is already off, so a second sign ("+-5") or a leading exponent ("e5") stops here.
    if (piece.empty() || !(std::isdigit(static_cast<unsigned char>(piece.front())) || piece.front() == '.'))
        return std::nullopt;
    bool digits = false;
    for (char c : piece) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits = true;
        else if (c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-')
            return std::nullopt;
    }
    // A lone "." passes the character checks but holds no digit.
    if (!digits) return std::nullopt;
    const auto value = numbers::parseDouble(piece);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return negative ? -*value : *value;
}

}  // namespace

std::string phoneGoToPrefill(double place) {
    const std::int64_t total = wholeSeconds(place);
    char buffer[48];
    // Two digits are a minimum width: 100 hours prints "100:00:00". The capped total leaves at
    // most 13 digits of hours, well within the buffer.
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", static_cast<long long>(total / 3600),
                  static_cast<long long>(total % 3600 / 60), static_cast<long long>(total % 60));
    return buffer;
}

std::optional<double> parsePhoneGoToText(std::string_view text) {
    const std::string_view trimmed = text::trimmedSpacesAndTabs(text);
    double total = 0;
    bool any = false;
    std::size_t from = 0;
    // Using <= lets a trailing colon through: in "5:" the last piece starts at the end of the
    // text, which substr accepts and returns empty. Empty text also makes one pass and ends as
    // none.
    while (from <= trimmed.size()) {
        const std::size_t colon = trimmed.find(':', from);
        const std::string_view piece =
            trimmed.substr(from, colon == std::string_view::npos ? std::string_view::npos : colon - from);
        // Only a piece with no characters is dropped, so "1::2" reads as 62, while the blank piece
        // in "1: :2" reaches decimalPiece and refuses the whole text.
        if (!piece.empty()) {
            const auto value = decimalPiece(piece);
            if (!value) return std::nullopt;
            // "1:30" goes 0 × 60 + 1 = 1, then 1 × 60 + 30 = 90.
            total = total * 60 + *value;
            if (!std::isfinite(total)) return std::nullopt;
            any = true;
        }
        if (colon == std::string_view::npos) break;
        from = colon + 1;
    }
    if (!any) return std::nullopt;
    return total;
}

std::string phoneGoToLengthText(double duration) {
    return "of " + kit::phoneClockText(duration);
}

std::vector<PhoneGoToLine> phoneGoToLines(const std::vector<ReviewAnnotation>& annotations) {
    std::vector<PhoneGoToLine> out;
    out.reserve(annotations.size());
    for (const ReviewAnnotation& a : annotations) {
        PhoneGoToLine line;
        line.id = a.id;
        line.time = a.onsetSeconds;
        line.text = a.text;
        line.kind = a.kind;
        line.timeText = kit::phoneClockText(a.onsetSeconds);
        // Casting infinity or not-a-number to an integer is undefined, so such an onset counts as
        // 0 in the identifier. An onset of 12.9 gives 12.
        const double whole = std::isfinite(a.onsetSeconds) ? std::trunc(a.onsetSeconds) : 0;
        line.identifier = "ViewerGoTo-" + a.text + "-" + numbers::integer(static_cast<std::int64_t>(whole));
        out.push_back(std::move(line));
    }
    return out;
}

std::optional<double> phoneAnnotationStep(const std::vector<ReviewAnnotation>& annotations, double place,
                                          bool next) {
    // Without this margin, a place that differs from its annotation only by rounding would step to
    // that same annotation again.
    constexpr double same = 1e-4;
    std::optional<double> best;
    // The whole list is scanned for the nearest onset, so the annotations need no order. With
    // onsets 20, 5 and 10 and place 10, next gives 20 and previous gives 5.
    for (const ReviewAnnotation& a : annotations) {
        const double t = a.onsetSeconds;
        if (!std::isfinite(t)) continue;
        if (next && t > place + same && (!best || t < *best)) best = t;
        if (!next && t < place - same && (!best || t > *best)) best = t;
    }
    return best;
}

}  // namespace nevo::compact
