/*
 * Turns typed text into a jump target in seconds and finds the neighbouring annotation onsets.
 * parseTime is the shared first step: matches, submit, canSubmit and message each run it on the
 * raw text and compare the result with the limit, so they agree on which times can be reached.
 * Other text that is not blank becomes a search through the annotation texts. Nothing is kept
 * between calls.
 */
#include "viewer/ViewerGoTo.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "base/Text.h"
#include "import/ImportText.h"
#include "model/common/ModelTexts.h"

namespace nevo {
namespace {

void appendTwoDigits(std::string& out, std::int64_t value) {
    if (value < 10) out += '0';
    out += std::to_string(value);
}

// The whole piece as a decimal number, or none.
std::optional<double> wholeNumber(std::string_view piece) {
    // from_chars accepts a leading minus but no plus, so one plus is dropped first.
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    if (piece.empty() || piece.front() == '+') return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The end check rejects trailing characters, as in "5s". from_chars also reads "inf" and
    // "nan", which parseTime has to filter out.
    if (error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string preciseTimeText(double seconds) {
    // NaN counts as 0 like a negative value, before any integer conversion.
    const double value = std::isnan(seconds) || seconds < 0 ? 0 : std::min(seconds, 9.0e15);
    const double whole = std::floor(value);
    // The cap of 9.0e15 above keeps this conversion within the range of int64.
    const auto s = static_cast<std::int64_t>(whole);
    const auto hundredths =
        std::min<std::int64_t>(static_cast<std::int64_t>(std::floor((value - whole) * 100)), 99);
    std::string out;
    // 90.5 gives s = 90 and hundredths = 50, so "01:30.50"; 3725 gives "1:02:05.00", with the
    // hours not padded.
    if (s < 3600) {
        appendTwoDigits(out, s % 3600 / 60);
    } else {
        out += std::to_string(s / 3600);
        out += ':';
        appendTwoDigits(out, s % 3600 / 60);
    }
    out += ':';
    appendTwoDigits(out, s % 60);
    out += '.';
    appendTwoDigits(out, hundredths);
    return out;
}

std::optional<double> ViewerGoToView::parseTime(std::string_view text) {
    std::string cleaned(text::trimmedWhitespace(text));
    std::replace(cleaned.begin(), cleaned.end(), ',', '.');
    if (cleaned.empty()) return std::nullopt;

    std::vector<std::string_view> pieces;
    // The pieces are views into cleaned, which must stay unchanged while they are in use.
    std::string_view rest = cleaned;
    for (;;) {
        const std::size_t colon = rest.find(':');
        // Without another colon this takes the whole rest. "1:" therefore ends in an empty piece,
        // which wholeNumber rejects.
        pieces.push_back(rest.substr(0, colon));
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    if (pieces.size() > 3) return std::nullopt;

    double total = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::optional<double> value = wholeNumber(pieces[i]);
        if (!value || !std::isfinite(*value) || *value < 0) return std::nullopt;
        // The first piece is exempt, so "90:00" is 5400 seconds.
        if (i > 0 && *value >= 60) return std::nullopt;
        if (i + 1 < pieces.size() && *value != std::floor(*value)) return std::nullopt;
        // "1:02:03.5" runs through 1, 62 and 3723.5.
        total = total * 60 + *value;
    }
    return total;
}

std::vector<ReviewAnnotation> ViewerGoToView::matches(const std::vector<ReviewAnnotation>& annotations,
                                                      std::string_view text, double limit) {
    const std::string_view query = text::trimmedWhitespace(text);
    const std::optional<double> time = parseTime(text);
    // A time past the limit still narrows as plain text: "90" with a limit of 60 looks for
    // annotations containing "90".
    const bool narrows = !query.empty() && !(time && *time <= limit);
    std::vector<ReviewAnnotation> out;
    for (const ReviewAnnotation& a : annotations) {
        if (out.size() == maximumMatches) break;
        // Written as a negation so that a NaN onset is skipped too.
        if (!(a.onsetSeconds <= limit)) continue;
        if (narrows && !importtext::containsIgnoringCase(a.text, query)) continue;
        out.push_back(a);
    }
    return out;
}

std::optional<double> ViewerGoToView::submit(const std::vector<ReviewAnnotation>& annotations,
                                             std::string_view text, double limit) {
    if (const std::optional<double> time = parseTime(text); time && *time <= limit) return time;
    // matches does not narrow for blank text, so without this return an empty field would jump to
    // the first annotation.
    if (text::trimmedWhitespace(text).empty()) return std::nullopt;
    const std::vector<ReviewAnnotation> found = matches(annotations, text, limit);
    if (found.empty()) return std::nullopt;
    return found.front().onsetSeconds;
}

bool ViewerGoToView::canSubmit(const std::vector<ReviewAnnotation>& annotations, std::string_view text,
                               double limit) {
    if (const std::optional<double> time = parseTime(text); time && *time <= limit) return true;
    return !matches(annotations, text, limit).empty();
}

std::optional<ViewerGoToView::Message> ViewerGoToView::message(std::string_view text, double limit) {
    const std::optional<double> time = parseTime(text);
    if (!time) return std::nullopt;
    if (*time <= limit) return Message{"Jumps to " + preciseTimeText(*time) + ".", false};
    return Message{"That is past the end of what can be shown (" + clockText(limit) + ").", true};
}

std::string ViewerGoToView::emptyText(const std::vector<ReviewAnnotation>& annotations) {
    return annotations.empty() ? "This recording has no annotations yet." : "No annotation matches.";
}

std::optional<double> nearestAnnotationOnset(const std::vector<double>& onsets,
                                             AnnotationSearchDirection direction, double reference,
                                             double tolerance) {
    if (direction == AnnotationSearchDirection::forward) {
        // Strictly greater, so an onset within the tolerance of the reference is passed over. With
        // onsets 10, 20, 30, reference 20 and tolerance 0.5, forward gives 30.
        const auto it = std::upper_bound(onsets.begin(), onsets.end(), reference + tolerance);
        if (it == onsets.end()) return std::nullopt;
        return *it;
    }
    // The first onset not below the bound; the one before it is strictly smaller. In the same
    // example the bound 19.5 finds 20, and the result is 10.
    const auto it = std::lower_bound(onsets.begin(), onsets.end(), reference - tolerance);
    if (it == onsets.begin()) return std::nullopt;
    return *std::prev(it);
}

}  // namespace nevo
