/*
 * Turns a chosen recording, channel set and time range into exact bounds with size estimates, and
 * cleans the labels of saved windows. ResearchScopeSelection::resolve checks the recording, then
 * the channels, then picks start and end by kind, and sends every kind through the same bounds
 * checks before estimating. The first failed check throws an error that carries its user-facing
 * sentence. A range is never shortened to fit, while unusable channels are dropped as long as one
 * remains.
 */
#include "model/research/ResearchScope.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "base/Text.h"
#include "model/edf/IdentifyingText.h"
#include "model/recording/Recording.h"

namespace nevo {

namespace {

// Seconds of the 20-minute threshold of the long-range warning.
constexpr double kLongRangeSeconds = 1200;
// How far past the recording's end a range may reach, for rounding of the end time.
constexpr double kEndTolerance = 0.000001;
// Estimated CSV size of one sample of one channel; it feeds only the byte estimate.
constexpr std::int64_t kCSVBytesPerSample = 52;

// A rate that is not 0 or more (NaN included) counts as 0.
double usableRate(double rate) {
    return rate >= 0 ? rate : 0;
}

// Real recordings stay far inside 64-bit range; an infinite rate or duration from a damaged
// header saturates instead of making the conversion undefined.
std::int64_t saturatingInteger(double value) {
    // 2^63 is exact as a double but one more than the largest int64, so the upper test is >= while
    // the lower, where -2^63 itself fits, is <.
    constexpr double kTwoTo63 = 9223372036854775808.0;
    // NaN arises, for example, from an infinite duration times a rate of 0.
    if (value != value) return 0;
    if (value >= kTwoTo63) return std::numeric_limits<std::int64_t>::max();
    if (value < -kTwoTo63) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

std::int64_t saturatingSum(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    // Overflow is taken to be upward, which holds because the counts passed in are not negative.
    return __builtin_add_overflow(a, b, &out) ? std::numeric_limits<std::int64_t>::max() : out;
}

std::int64_t saturatingProduct(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    return __builtin_mul_overflow(a, b, &out) ? std::numeric_limits<std::int64_t>::max() : out;
}

}  // namespace

std::string_view ResearchScopeResolutionError::message(Code code) {
    switch (code) {
        case Code::recordingMismatch:
            return "The selected range belongs to a different recording.";
        case Code::currentViewerUnavailable:
            return "Current Viewer Window is available only when this workflow was opened from Viewer.";
        case Code::missingSavedWindow:
            return "The selected Saved Window is unavailable. Choose another range.";
        case Code::invalidBounds:
            return "Start must be 0 or later and end must be greater than start.";
        case Code::outsideRecording:
            return "The selected range is outside this recording. EEG Nevoscan does not silently shorten or "
                   "adjust it.";
        case Code::missingChannels:
            return "Select at least one valid signal channel.";
    }
    // Reached only by a value that has no case above.
    return "";
}

ResearchScopeResolutionError::ResearchScopeResolutionError(Code code)
    : UserFacingError(std::string(message(code))), code_(code) {}

ResolvedResearchScope ResearchScopeSelection::resolve(
    const Recording& recording, const std::vector<SavedResearchWindow>& savedWindows,
    const std::optional<std::pair<double, double>>& viewerWindow) const {
    using Code = ResearchScopeResolutionError::Code;
    if (recordingId != recording.id) throw ResearchScopeResolutionError(Code::recordingMismatch);

    // The first channel with the index decides: if it is an annotation channel or lacks a valid
    // calibration, the index is dropped. The returned pointer refers into recording.channels.
    const auto usableChannel = [&](std::int64_t index) -> const EDFChannel* {
        for (const auto& channel : recording.channels)
            if (channel.index == index)
                return !channel.isAnnotationChannel && channel.hasValidCalibration() ? &channel : nullptr;
        return nullptr;
    };
    std::vector<std::int64_t> kept;
    std::vector<const EDFChannel*> keptChannels;
    // Keeps the order of the selection; a repeated index is kept, and counted, each time.
    for (const auto index : channelIndexes)
        if (const EDFChannel* channel = usableChannel(index)) {
            kept.push_back(index);
            keptChannels.push_back(channel);
        }
    if (kept.empty()) throw ResearchScopeResolutionError(Code::missingChannels);

    double start = 0;
    double end = 0;
    std::optional<Uuid> usedWindowId;
    switch (kind) {
        case ResearchScopeKind::currentViewerWindow:
            if (!viewerWindow) throw ResearchScopeResolutionError(Code::currentViewerUnavailable);
            start = viewerWindow->first;
            end = viewerWindow->second;
            break;
        case ResearchScopeKind::customSegment:
            // A missing bound is reported like a reversed one; the order of the two is tested
            // after the switch.
            if (!startSeconds || !endSeconds) throw ResearchScopeResolutionError(Code::invalidBounds);
            start = *startSeconds;
            end = *endSeconds;
            break;
        case ResearchScopeKind::savedWindow: {
            // The window must also belong to this recording; an id that matches a window of
            // another one counts as missing.
            const SavedResearchWindow* window = nullptr;
            if (savedWindowId)
                for (const auto& w : savedWindows)
                    if (w.id == *savedWindowId && w.recordingId == recording.id) {
                        window = &w;
                        break;
                    }
            if (!window) throw ResearchScopeResolutionError(Code::missingSavedWindow);
            start = window->start;
            end = window->start + window->duration;
            usedWindowId = window->id;
            break;
        }
        case ResearchScopeKind::fullRecording:
            start = 0;
            end = recording.durationSeconds;
            break;
    }
    // Written so that a NaN on either side fails.
    if (!(start >= 0) || !(start < end)) throw ResearchScopeResolutionError(Code::invalidBounds);
    // Adding start and duration can land just past the end, so a 60 s recording accepts an end up
    // to 60.000001. The end is then kept as it is, not pulled back to 60.
    if (!(end <= recording.durationSeconds + kEndTolerance))
        throw ResearchScopeResolutionError(Code::outsideRecording);

    const double duration = end - start;
    std::int64_t sampleCount = 0;
    double highestRate = 0;
    for (const EDFChannel* channel : keptChannels) {
        const double rate = usableRate(channel->sampleRate);
        // Rounded up per channel: 0.5 s at 125 Hz is 62.5, counted as 63. Two channels at 256 Hz
        // over 10 s give 5120 samples, and so 266240 bytes of CSV.
        sampleCount = saturatingSum(sampleCount, saturatingInteger(std::ceil(duration * rate)));
        highestRate = std::max(highestRate, rate);
    }

    ResolvedResearchScope out;
    out.recordingId = recording.id;
    out.kind = kind;
    out.savedWindowId = usedWindowId;
    out.startSeconds = start;
    out.endSeconds = end;
    out.durationSeconds = duration;
    // Counted at the fastest kept channel's rate: a start of 2.5 s with channels at 128 and 256 Hz
    // gives 640.
    out.sampleStart = saturatingInteger(std::floor(start * highestRate));
    out.estimatedSampleCount = sampleCount;
    out.channelIndexes = std::move(kept);
    out.estimatedCSVByteCount = saturatingProduct(sampleCount, kCSVBytesPerSample);
    // A full recording gets the warning however short it is; other ranges get it from exactly 1200
    // s.
    if (kind == ResearchScopeKind::fullRecording || duration >= kLongRangeSeconds)
        out.warnings.emplace_back(kLongResearchScopeWarning);
    return out;
}

std::string sanitizedWindowLabel(std::string_view label) {
    static constexpr std::string_view kFallback = "Saved Window";
    static constexpr int32_t kMaxCharacters = 120;
    using icu::UnicodeString;
    // Ill-formed UTF-8 becomes U+FFFD here instead of failing.
    UnicodeString text =
        UnicodeString::fromUTF8(icu::StringPiece(label.data(), static_cast<int32_t>(label.size())));
    for (int32_t i = 0; i < text.length(); ++i) {
        const UChar c = text.charAt(i);
        if (c == u'\t' || c == u'\n' || c == u'\r') text.setCharAt(i, u' ');
    }
    // The variable does not hide the namespace of the same name, because lookup before :: ignores
    // variables.
    text = text::trimmedWhitespace(text);

    std::string cleaned;
    text.toUTF8String(cleaned);
    // Tested on the whole label before any cut, so identifying text beyond the limit still leads
    // to the fallback.
    if (text.isEmpty() || looksIdentifying(cleaned)) return std::string(kFallback);

    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // Without an iterator the label is returned at full length.
    if (U_FAILURE(status) || !characters) return cleaned;
    characters->setText(text);
    int32_t count = 0;
    int32_t cut = characters->first();
    // Counts user-perceived characters, so a letter and its combining mark are not split; cut is
    // the UTF-16 offset after the last one counted. A label of 130 plain letters stops with cut at
    // 120, and a shorter one runs out first and is returned whole.
    while (count < kMaxCharacters) {
        const int32_t next = characters->next();
        if (next == icu::BreakIterator::DONE) return cleaned;
        cut = next;
        ++count;
    }
    // Exactly 120 characters end at the text's length, so nothing needs cutting.
    if (cut >= text.length()) return cleaned;
    std::string shortened;
    UnicodeString(text, 0, cut).toUTF8String(shortened);
    return shortened;
}

}  // namespace nevo
