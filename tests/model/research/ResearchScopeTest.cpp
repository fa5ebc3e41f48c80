/*
 * Checks how a chosen range (viewer window, custom segment, saved window or whole recording) is
 * resolved against a recording into fixed bounds, channels and size estimates. resolve takes the
 * recording, the saved windows and an optional viewer range, and either returns a scope or throws
 * an error carrying a code. Helpers build a recording with deliberately odd channels and
 * selections that refer to it, and failureOf turns the outcome into an optional code that a table
 * can compare. Further tests cover the JSON form of these types and the cleaning of window labels.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/json/Json.h"
#include "model/recording/Recording.h"
#include "model/research/ResearchScope.h"

using namespace nevo;
using json::Json;
using Code = ResearchScopeResolutionError::Code;

namespace {

const Timestamp kAt = *Timestamp::parse("2025-01-31T09:05:00Z");
// recording() and selection() both use this id, so they belong together unless a test replaces one
// of them.
const Uuid kRecording = *Uuid::parse("AAAAAAAA-2222-3333-4444-555555555555");
const Uuid kWindow = *Uuid::parse("BBBBBBBB-2222-3333-4444-555555555555");

// The default limits give a usable calibration, since both the physical and the digital range are
// wider than zero. The id is random, so tests refer to channels by index.
EDFChannel channel(std::int64_t index, double rate, bool annotation = false) {
    EDFChannel c;
    c.id = Uuid::random();
    c.index = index;
    c.label = "C" + std::to_string(index);
    c.physicalDimension = "uV";
    c.physicalMin = -3200;
    c.physicalMax = 3200;
    c.digitalMin = -32768;
    c.digitalMax = 32767;
    c.sampleRate = rate;
    c.isAnnotationChannel = annotation;
    return c;
}

// Channels 0 and 1 at 256 Hz, 2 at 250 Hz, 3 at 500 Hz, 4 an annotation signal, 5 with an
// unusable calibration, 6 with a NaN rate.
Recording recording(double duration = 600) {
    Recording r;
    r.id = kRecording;
    r.durationSeconds = duration;
    r.channels = {channel(0, 256),     channel(1, 256), channel(2, 250),         channel(3, 500),
                  channel(4, 0, true), channel(5, 256), channel(6, std::nan(""))};
    // Equal digital limits leave a range of zero, and scaling from digital to physical values
    // would divide by it.
    r.channels[5].digitalMin = r.channels[5].digitalMax;
    r.channelCount = static_cast<std::int64_t>(r.channels.size());
    return r;
}

// Every window built here has the id kWindow, whatever recording it belongs to. Tests can
// therefore offer two windows with the same id and see that the recording decides.
SavedResearchWindow window(Uuid recordingId, double start, double duration) {
    return {kWindow, recordingId, "Eyes closed", start, duration, {0, 1}, kAt, kAt};
}

// Leaves the bounds and the saved window id unset. Some tests rely on that to provoke a failure,
// or to get the smallest JSON form.
ResearchScopeSelection selection(ResearchScopeKind kind, std::vector<std::int64_t> channels = {0, 1}) {
    ResearchScopeSelection s;
    s.recordingId = kRecording;
    s.kind = kind;
    s.channelIndexes = std::move(channels);
    return s;
}

// Passes the bounds on unchecked, so reversed, negative and NaN values reach resolve.
ResearchScopeSelection custom(double start, double end, std::vector<std::int64_t> channels = {0, 1}) {
    ResearchScopeSelection s = selection(ResearchScopeKind::customSegment, std::move(channels));
    s.startSeconds = start;
    s.endSeconds = end;
    return s;
}

// An empty result means that resolve succeeded. Other exception types are not caught and fail the
// test. The default recording is a temporary that lives only until the calling expression ends.
std::optional<Code> failureOf(const ResearchScopeSelection& s,
                              const std::vector<SavedResearchWindow>& windows = {},
                              std::optional<std::pair<double, double>> viewer = std::nullopt,
                              const Recording& r = recording()) {
    try {
        s.resolve(r, windows, viewer);
        return std::nullopt;
    } catch (const ResearchScopeResolutionError& e) {
        // Each failing case also checks that what() matches the message for its code. The
        // std::string makes this a comparison of characters, not of pointers.
        EXPECT_EQ(e.what(), std::string(ResearchScopeResolutionError::message(e.code())));
        return e.code();
    }
}

}  // namespace

TEST(ResearchScopeKinds, RawTexts) {
    const char* kinds[] = {"Current Viewer Window", "Custom Segment", "Saved Window", "Full Recording"};
    // Texts and enum values are compared index by index, so the order of the constant list is
    // pinned too.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(toRaw(kAllResearchScopeKinds[i]), kinds[i]);
        ResearchScopeKind k{};
        EXPECT_TRUE(fromRaw(kinds[i], k));
        EXPECT_EQ(k, kAllResearchScopeKinds[i]);
    }
    const char* contexts[] = {"viewer", "analysis", "handoff", "batch"};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(toRaw(kAllResearchScopeEntryContexts[i]), contexts[i]);
    ResearchScopeKind k{};
    ResearchScopeEntryContext c{};
    // Reading is case-sensitive: each of these differs from a valid text only in its capitals.
    EXPECT_FALSE(fromRaw("custom segment", k));
    EXPECT_FALSE(fromRaw("Viewer", c));
}

TEST(ResearchScopeResolution, ErrorMessages) {
    const std::pair<Code, const char*> table[] = {
        {Code::recordingMismatch, "The selected range belongs to a different recording."},
        {Code::currentViewerUnavailable,
         "Current Viewer Window is available only when this workflow was opened from Viewer."},
        {Code::missingSavedWindow, "The selected Saved Window is unavailable. Choose another range."},
        {Code::invalidBounds, "Start must be 0 or later and end must be greater than start."},
        {Code::outsideRecording,
         "The selected range is outside this recording. EEG Nevoscan does not silently shorten or adjust "
         "it."},
        {Code::missingChannels, "Select at least one valid signal channel."},
    };
    for (const auto& [code, text] : table)
        EXPECT_EQ(ResearchScopeResolutionError(code).what(), std::string(text));
}

TEST(ResearchScopeResolution, ChecksInOrder) {
    ResearchScopeSelection other = custom(0, 10);
    other.recordingId = Uuid::random();
    // Breaks two rules at once: channel 4 is an annotation signal and the window id is unknown.
    // Expecting missingChannels pins that channels are checked before the saved window is looked
    // up.
    ResearchScopeSelection missingWindow = selection(ResearchScopeKind::savedWindow, {4});
    missingWindow.savedWindowId = Uuid::random();
    ResearchScopeSelection savedOfOther = selection(ResearchScopeKind::savedWindow);
    savedOfOther.savedWindowId = kWindow;
    ResearchScopeSelection noWindowId = selection(ResearchScopeKind::savedWindow);
    ResearchScopeSelection halfCustom = custom(0, 10);
    halfCustom.endSeconds.reset();
    // This window has the id that savedOfOther asks for but belongs to another recording, so a
    // matching id alone must not be enough.
    const std::vector<SavedResearchWindow> foreign{window(Uuid::random(), 0, 10)};

    const struct {
        const char* name;
        ResearchScopeSelection selection;
        std::optional<Code> expected;
        std::vector<SavedResearchWindow> windows;
    } cases[] = {
        {"other recording even when it fits", other, Code::recordingMismatch, {}},
        {"annotation channel before missing window", missingWindow, Code::missingChannels, {}},
        {"bad calibration, unknown and repeated", custom(0, 10, {5, 42}), Code::missingChannels, {}},
        {"viewer window not passed",
         selection(ResearchScopeKind::currentViewerWindow),
         Code::currentViewerUnavailable,
         {}},
        {"custom without end", halfCustom, Code::invalidBounds, {}},
        {"saved window without id", noWindowId, Code::missingSavedWindow, {}},
        {"saved window of another recording", savedOfOther, Code::missingSavedWindow, foreign},
        {"empty range", custom(10, 10), Code::invalidBounds, {}},
        {"negative start", custom(-1, 5), Code::invalidBounds, {}},
        {"NaN start", custom(std::nan(""), 5), Code::invalidBounds, {}},
        {"reversed", custom(20, 10), Code::invalidBounds, {}},
        {"end within a microsecond", custom(590, 600.0000005), std::nullopt, {}},
        {"end 0.01 s past", custom(590, 600.01), Code::outsideRecording, {}},
    };
    // The last two rows bracket the tolerance at the end of the 600 s recording: 0.5 microseconds
    // past it is accepted, 0.01 s past it is refused.
    for (const auto& c : cases) EXPECT_EQ(failureOf(c.selection, c.windows), c.expected) << c.name;
}

TEST(ResearchScopeResolution, FullRecordingEstimate) {
    // The selection has no bounds of its own, so 0 and 600 must come from the recording.
    ResearchScopeSelection s = selection(ResearchScopeKind::fullRecording);
    s.entryContext = ResearchScopeEntryContext::batch;
    const auto scope = s.resolve(recording(), {}, std::nullopt);
    EXPECT_EQ(scope.recordingId, kRecording);
    EXPECT_EQ(scope.kind, ResearchScopeKind::fullRecording);
    EXPECT_EQ(scope.startSeconds, 0);
    EXPECT_EQ(scope.endSeconds, 600);
    EXPECT_EQ(scope.durationSeconds, 600);
    // 600 s at 256 Hz on 2 channels is 307,200 samples. At 52 bytes per sample the CSV estimate is
    // 15,974,400 bytes.
    EXPECT_EQ(scope.estimatedSampleCount, 600 * 256 * 2);
    EXPECT_EQ(scope.estimatedCSVByteCount, 52 * 600 * 256 * 2);
    EXPECT_EQ(scope.sampleStart, 0);
    // Length alone does not decide this warning: 600 s gets it here, while the next test resolves
    // a custom range of 1199.9 s without one.
    EXPECT_EQ(scope.warnings, std::vector<std::string>{std::string(kLongResearchScopeWarning)});
    EXPECT_FALSE(scope.savedWindowId);
}

TEST(ResearchScopeResolution, MixedRatesWindowsAndLongRangeWarning) {
    // The range lasts 1 s. Channel 4 is an annotation signal and is dropped without an error
    // because valid channels remain. Channels 2, 3 and 6 add 250, 500 and 0 samples, 750 in all.
    const auto mixed = custom(1.5, 2.5, {2, 4, 3, 6}).resolve(recording(), {}, std::nullopt);
    EXPECT_EQ(mixed.channelIndexes, (std::vector<std::int64_t>{2, 3, 6}));  // the NaN-rate channel counts 0
    EXPECT_EQ(mixed.estimatedSampleCount, 750);
    // The start position uses the highest usable rate among the channels: 1.5 s at 500 Hz is
    // sample 750, where 250 Hz would give 375.
    EXPECT_EQ(mixed.sampleStart, 750);
    EXPECT_TRUE(mixed.warnings.empty());

    // A repeated channel is kept and counted each time, so 1 s at 256 Hz gives 2 times 256, or 512
    // samples.
    const auto repeated = custom(0, 1, {0, 0}).resolve(recording(), {}, std::nullopt);
    EXPECT_EQ(repeated.channelIndexes, (std::vector<std::int64_t>{0, 0}));
    EXPECT_EQ(repeated.estimatedSampleCount, 512);

    const Recording longer = recording(3600);
    // The limit is inclusive: 1300 minus 100 is exactly 1200 s and warns, while 1199.9 s on the
    // next line does not.
    EXPECT_EQ(custom(100, 1300).resolve(longer, {}, std::nullopt).warnings.size(), 1u);
    EXPECT_TRUE(custom(100, 1299.9).resolve(longer, {}, std::nullopt).warnings.empty());

    ResearchScopeSelection saved = selection(ResearchScopeKind::savedWindow);
    saved.savedWindowId = kWindow;
    // The first window offered has the right id but the wrong recording and must be skipped. The
    // second starts at 10 s and lasts 4 s, so the range ends at 14.
    const auto fromWindow =
        saved.resolve(recording(), {window(Uuid::random(), 0, 1), window(kRecording, 10, 4)}, std::nullopt);
    EXPECT_EQ(fromWindow.savedWindowId, kWindow);
    EXPECT_EQ(fromWindow.startSeconds, 10);
    EXPECT_EQ(fromWindow.endSeconds, 14);
    EXPECT_EQ(fromWindow.sampleStart, 2560);

    // The viewer pair is a start and an end, not a start and a duration: 20 to 30 resolves to 10
    // s.
    const auto viewer = selection(ResearchScopeKind::currentViewerWindow)
                            .resolve(recording(), {}, std::make_pair(20.0, 30.0));
    EXPECT_EQ(viewer.durationSeconds, 10);
    EXPECT_FALSE(viewer.savedWindowId);
}

// Ranges whose sample positions fall between samples: the first sample is the one at or before
// the start, and every channel counts the samples that begin inside the range, a partial one
// included.
TEST(ResearchScopeResolution, FractionalSamplePositions) {
    struct Case {
        double start;
        double end;
        std::vector<std::int64_t> channels;
        std::int64_t sampleStart;
        std::int64_t samples;
    };
    // Starts round down and counts round up for each channel. In the last row 0.002 s gives 1
    // sample at 500 Hz and 0.5 at 250 Hz, counted as 1 and 1. The start uses the faster rate:
    // 0.003 times 500 is 1.5, so sample 1, where 250 Hz would give 0.
    const Case cases[] = {
        {1.001, 2, {2, 0}, 256, 250 + 256},  // 256.256 at 256 Hz; 249.75 and 255.744 samples
        {0.3, 0.7, {0}, 76, 103},            // 76.8 at 256 Hz; 102.4 samples
        {0.003, 0.005, {3, 2}, 1, 1 + 1},    // 1.5 at 500 Hz; 1 and 0.5 samples
    };
    for (const auto& c : cases) {
        // Adds the start value to any failure message, so the failing row can be found.
        SCOPED_TRACE(c.start);
        const auto scope = custom(c.start, c.end, c.channels).resolve(recording(), {}, std::nullopt);
        EXPECT_EQ(scope.sampleStart, c.sampleStart);
        EXPECT_EQ(scope.estimatedSampleCount, c.samples);
        EXPECT_EQ(scope.estimatedCSVByteCount, 52 * c.samples);
    }
}

TEST(ResearchScopeResolution, DamagedRatesSaturateInsteadOfOverflowing) {
    Recording r = recording();
    // Converting an infinite double to a 64-bit integer is undefined, and 52 times the largest
    // such integer would overflow. Both estimates must stop at the maximum instead. A NaN rate is
    // treated differently and counts as 0.
    r.channels[0].sampleRate = std::numeric_limits<double>::infinity();
    const auto scope = custom(1, 2, {0}).resolve(r, {}, std::nullopt);
    EXPECT_EQ(scope.estimatedSampleCount, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(scope.estimatedCSVByteCount, std::numeric_limits<std::int64_t>::max());
}

TEST(ResearchScopeCoding, RoundTripsAndRequiredKeys) {
    ResearchScopeSelection s = custom(1.5, 2.5, {3, 1});
    s.savedWindowId = kWindow;
    s.entryContext = ResearchScopeEntryContext::handoff;
    Json j = json::encode(s);
    // Four required keys plus start, end and saved window id. The minimal selection below leaves
    // those three out and has four keys.
    EXPECT_EQ(j.size(), 7u);
    EXPECT_EQ(j["kind"], "Custom Segment");
    EXPECT_EQ(j["entryContext"], "handoff");
    EXPECT_EQ(json::decode<ResearchScopeSelection>(j), s);
    const Json minimal = json::encode(selection(ResearchScopeKind::fullRecording));
    EXPECT_EQ(minimal.size(), 4u);
    EXPECT_EQ(json::decode<ResearchScopeSelection>(minimal), selection(ResearchScopeKind::fullRecording));
    for (const char* key : {"recordingId", "kind", "channelIndexes", "entryContext"}) {
        Json missing = minimal;
        missing.erase(key);
        EXPECT_THROW(json::decode<ResearchScopeSelection>(missing), json::DecodeError) << key;
    }
    // j is otherwise still the valid object decoded above, so only the lower-case text can cause
    // the throw.
    j["kind"] = "custom segment";
    EXPECT_THROW(json::decode<ResearchScopeSelection>(j), json::DecodeError);

    ResearchScopeSelection saved = selection(ResearchScopeKind::savedWindow);
    saved.savedWindowId = kWindow;
    // 1300 s is over the warning limit and the range comes from a saved window, so both warnings
    // and savedWindowId hold a value and all eleven keys are written.
    const auto scope = saved.resolve(recording(3600), {window(kRecording, 0, 1300)}, std::nullopt);
    const Json sj = json::encode(scope);
    EXPECT_EQ(sj.size(), 11u);
    EXPECT_TRUE(sj["estimatedCSVByteCount"].is_number_integer());
    EXPECT_EQ(json::decode<ResolvedResearchScope>(json::parse(json::serialize(sj))), scope);
    Json noWindow = sj;
    noWindow.erase("savedWindowId");
    EXPECT_FALSE(json::decode<ResolvedResearchScope>(noWindow).savedWindowId);
    // savedWindowId is already gone and was just shown to be optional, so the throw below must
    // come from the missing warnings.
    noWindow.erase("warnings");
    EXPECT_THROW(json::decode<ResolvedResearchScope>(noWindow), json::DecodeError);

    const SavedResearchWindow w = window(kRecording, 12.25, 30);
    const Json wj = json::encode(w);
    EXPECT_EQ(wj.size(), 8u);
    EXPECT_EQ(json::decode<SavedResearchWindow>(wj), w);
    // Erasing from a copy keeps the iterator over wj valid. All eight keys of a saved window are
    // required.
    for (auto it = wj.begin(); it != wj.end(); ++it) {
        Json missing = wj;
        missing.erase(it.key());
        EXPECT_THROW(json::decode<SavedResearchWindow>(missing), json::DecodeError) << it.key();
    }
}

TEST(SavedWindowLabel, Cleaning) {
    // 200 characters in two halves: the first 120 are all the a's and 20 b's, so the cut falls at
    // the end of the label.
    const std::string clean200 = std::string(100, 'a') + std::string(100, 'b');
    std::string accents;
    // Each accented letter takes three bytes. Keeping 120 of the 130 leaves 360 bytes, so the
    // limit counts characters as a reader sees them, not bytes.
    for (int i = 0; i < 130; ++i) accents += "e\xCC\x81";  // e + combining acute: one character each
    std::string accents120;
    for (int i = 0; i < 120; ++i) accents120 += "e\xCC\x81";
    // A tab, a carriage return and a line feed each become one space, which is why "\r\n" leaves
    // two, and outer blanks are trimmed. A label left empty gets the fallback name. So does one
    // with a date, a long run of digits or the word patient in either case; the whole label is
    // replaced, not just that part. Trimming comes before the cut to 120, so the last row keeps
    // its trailing space.
    const std::pair<std::string, std::string> table[] = {
        {"Eyes closed", "Eyes closed"},
        {"  Eyes\tclosed\r\nrest  ", "Eyes closed  rest"},
        {" \t\n\r ", "Saved Window"},
        {"", "Saved Window"},
        {"Rest 03/04/2021", "Saved Window"},
        {"patient resting", "Saved Window"},
        {"Seen by PATIENT", "Saved Window"},
        {"Call 555 1234 567", "Saved Window"},
        {clean200, clean200.substr(0, 120)},
        {accents, accents120},
        {std::string(119, 'x') + " y", std::string(119, 'x') + " "},  // cut, not trimmed again
    };
    for (const auto& [in, out] : table) EXPECT_EQ(sanitizedWindowLabel(in), out) << in;
}
