/*
 * Checks how a window of signal traces becomes the contract that a handoff's loaders rely on, and
 * when the build refuses. The tests take a valid window from the fixture, change one thing and
 * call HandoffSignalContract::build, which returns the contract or throws. A broken rule gives a
 * HandoffContractError with an exact sentence, a window without signal gives a
 * ResearchHandoffBundleError, and cancellation gives a CancelledError. The last test sends a built
 * contract through JSON and back.
 */
#include "export/engine/HandoffSignalContract.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "base/json/Json.h"
#include "export/engine/ResearchHandoffErrors.h"
#include "export/handoff/HandoffFixture.h"

namespace nevo {
namespace {

using testing::handoffTrace;
using testing::handoffWindow;

TEST(HandoffSignalContract, BuildsOneChannelPerTraceOnTheNativeGrid) {
    // The window starts at 10 s and lasts 2 s. At 256 Hz the first sample is 10 * 256 = 2560 and
    // the count is 2 * 256 = 512, so the exclusive end is 10 + 512 / 256 = 12 s.
    ExportWindowContext w = handoffWindow(10, 2);
    w.traces[1].unit = "mV";
    // A derived channel keeps its own identity; without one the id is built from the channel
    // index, as in "channel-0".
    w.traces[1].derivedChannelID = "bipolar:Fp1-Cz";
    const HandoffSignalContract c = HandoffSignalContract::build(w);
    EXPECT_EQ(c.requestedStartSeconds, 10);
    EXPECT_EQ(c.requestedEndSeconds, 12);
    ASSERT_EQ(c.channels.size(), 2u);
    EXPECT_EQ(c.channels[0].id, "channel-0");
    EXPECT_EQ(c.channels[1].id, "bipolar:Fp1-Cz");
    EXPECT_EQ(c.channels[1].bundleOrder, 1);
    EXPECT_EQ(c.channels[0].firstSampleIndex, 2560);
    EXPECT_EQ(c.channels[0].sampleCount, 512);
    EXPECT_EQ(c.channels[0].exclusiveEndSeconds, 12);
    EXPECT_EQ(c.channels[0].scaleToVolts, 1e-6);
    EXPECT_EQ(c.channels[1].scaleToVolts, 0.001);
    EXPECT_EQ(c.channels[1].originalUnit, "mV");  // falls back to the unit
}

// Each case breaks one rule; only the first failing check is reported.
TEST(HandoffSignalContract, RefusesEveryWindowALoaderCouldNotTakeAsItIs) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<void(ExportWindowContext&)> change;
        std::string message;
    };
    const std::string sampleOrigin =
        "Channel Fp1: sample origin or common-unit conversion exceeds the supported finite range.";
    const std::string geometry =
        "Channel Cz: common sample rate, sample count and sample origin are required; no truncation or "
        "padding is "
        "permitted.";
    // Sample rates must match exactly, so even the next double after 256 is refused. Origins have
    // a small tolerance: 1e-10 s is too much, while half of that passes, as the next test shows.
    // An index of 1280 is half of the true 2560, as a trace thinned to 128 Hz for display would
    // carry.
    const std::vector<Case> cases = {
        {"zero duration", [](ExportWindowContext& w) { w.duration = 0; },
         "Requested Handoff range is invalid."},
        {"negative duration", [](ExportWindowContext& w) { w.duration = -1; },
         "Requested Handoff range is invalid."},
        {"non-finite start", [&](ExportWindowContext& w) { w.startTime = nan; },
         "Requested Handoff range is invalid."},
        {"same channel twice",
         [](ExportWindowContext& w) { w.traces[1] = handoffTrace(0, "Fp1 again", 10, 2); },
         "Duplicate stable channel identity channel-0."},
        {"across a gap",
         [](ExportWindowContext& w) {
             // The first piece holds 256 samples, so it covers 10 s to 11 s, but the next starts
             // at 20 s, at sample 20 * 256 = 5120. The samples lie side by side in memory and not
             // in time.
             w.traces[0].pieces = std::vector<SignalTracePiece>{{0, 10, 2560}, {256, 20, 5120}};
         },
         "Channel Fp1: the range crosses a gap of the recording (EDF+D / BDF+D). A Research Handoff uses one "
         "continuous segment; choose a range inside one segment."},
        {"rate differs by a hair",
         [](ExportWindowContext& w) { w.traces[1].sampleRate = std::nextafter(256.0, 300.0); }, geometry},
        {"one sample short", [](ExportWindowContext& w) { w.traces[1].samples.pop_back(); }, geometry},
        {"start 1e-10 later", [](ExportWindowContext& w) { w.traces[1].startTime += 1e-10; }, geometry},
        {"unknown unit", [](ExportWindowContext& w) { w.traces[1].unit = "bpm"; },
         "Channel Cz: quantitative Handoff requires finite samples and a known voltage unit; received "
         "'bpm'."},
        {"empty unit", [](ExportWindowContext& w) { w.traces[1].unit = ""; },
         "Channel Cz: quantitative Handoff requires finite samples and a known voltage unit; received ''."},
        {"one NaN sample", [&](ExportWindowContext& w) { w.traces[1].samples[7] = nan; },
         "Channel Cz: quantitative Handoff requires finite samples and a known voltage unit; received 'uV'."},
        {"negative start",
         [](ExportWindowContext& w) {
             // The window and all traces move together, so their origins still agree and the check
             // of the sample origin is the one that answers. The index is cleared so that none is
             // left to contradict the new start.
             w.startTime = -1;
             for (SignalTrace& t : w.traces) {
                 t.startTime = -1;
                 t.firstSampleIndex.reset();
             }
         },
         sampleOrigin},
        {"volts that overflow microvolts",
         [](ExportWindowContext& w) {
             for (SignalTrace& t : w.traces) t.unit = "V";
             // 1e303 V is a finite sample, but in microvolts it would be 1e309, beyond the largest
             // double of about 1.8e308. The check therefore has to look at the converted value.
             w.traces[0].samples[3] = 1e303;
         },
         sampleOrigin},
        {"display-downsampled index", [](ExportWindowContext& w) { w.traces[0].firstSampleIndex = 1280; },
         "Channel Fp1: first sample index disagrees with the native sample grid. Viewer display downsampling "
         "is not "
         "a formal Handoff source."},
    };
    for (const Case& c : cases) {
        // A fresh window for every case, so that changes do not add up and hide which rule was
        // broken.
        ExportWindowContext w = handoffWindow(10, 2);
        c.change(w);
        try {
            (void)HandoffSignalContract::build(w);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const HandoffContractError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.name;
        }
    }
}

TEST(HandoffSignalContract, AcceptsWhatTheRulesAllow) {
    ExportWindowContext w = handoffWindow(10, 2);
    // Identity follows the channel index, so index 5 gives "channel-5" although both labels now
    // read "Fp1".
    w.traces[1].channelIndex = 5;  // a repeated label is fine, a repeated identity is not
    w.traces[1].label = "Fp1";
    EXPECT_EQ(HandoffSignalContract::build(w).channels[1].id, "channel-5");
    // A start 0.5e-10 s off passes the common-origin check, but then lies off the native grid.
    w.traces[1].startTime += 0.5e-10;
    // At 256 Hz the shift of 0.5e-10 s is about 1.3e-8 of a sample. That is within the tolerance
    // between channels, yet the grid check still refuses it, so the two checks do not replace each
    // other.
    try {
        (void)HandoffSignalContract::build(w);
        ADD_FAILURE() << "an off-grid start accepted";
    } catch (const HandoffContractError& e) {
        EXPECT_NE(std::string(e.what()).find("disagrees with the native sample grid"), std::string::npos)
            << e.what();
    }
}

TEST(HandoffSignalContract, AnEmptyWindowIsAMissingSignalWindowNotAContractError) {
    // No traces, no samples and a rate of zero all mean that there is nothing to hand off. The
    // user is then asked to select a window instead of reading about a contract rule.
    const std::vector<std::function<void(ExportWindowContext&)>> empties = {
        [](ExportWindowContext& w) { w.traces.clear(); },
        [](ExportWindowContext& w) { w.traces[0].samples.clear(); },
        [](ExportWindowContext& w) { w.traces[0].sampleRate = 0; },
    };
    for (const auto& empty : empties) {
        ExportWindowContext w = handoffWindow();
        empty(w);
        EXPECT_THROW((void)HandoffSignalContract::build(w), ResearchHandoffBundleError);
    }
}

TEST(HandoffSignalContract, StopsBeforeTheNextChannelWhenCancelled) {
    CancellationSource source;
    // Cancelled before the call, so build has to look at the token itself; a valid window would
    // otherwise simply return a contract.
    source.cancel();
    EXPECT_THROW((void)HandoffSignalContract::build(handoffWindow(), source.token()), CancelledError);
}

TEST(HandoffSignalContract, ReadsBackEqualAndRequiresEveryKeyButTheTimeOrigin) {
    ExportWindowContext w = handoffWindow();
    // Only the first trace gets a time origin, so one contract covers both forms: the key written,
    // and the key left out.
    w.traces[0].edfTimeOriginSeconds = 0.25;
    const HandoffSignalContract c = HandoffSignalContract::build(w);
    const json::Json encoded = json::encode(c);
    // The trip goes through real text, so numbers such as the scale to volts must survive printing
    // and parsing exactly.
    EXPECT_EQ(json::decode<HandoffSignalContract>(json::parse(json::serialize(encoded))), c);
    EXPECT_FALSE(encoded["channels"][1].contains("edfTimeOriginSeconds"));
    for (const char* key : {"schemaVersion", "algorithmVersion", "requestedStartSeconds",
                            "requestedEndSeconds", "boundaryRule", "eventPolicy", "channels"}) {
        // Starting from a new copy leaves exactly one key missing each time, so the error can only
        // be due to that key.
        json::Json broken = encoded;
        broken.erase(key);
        EXPECT_THROW((void)json::decode<HandoffSignalContract>(broken), json::DecodeError) << key;
    }
    // The keys come from the encoded channel itself, so a field added to the channel later is
    // required here without a change to the test.
    for (const auto& [key, value] : encoded["channels"][0].items()) {
        if (key == "edfTimeOriginSeconds") continue;
        json::Json broken = encoded;
        broken["channels"][0].erase(key);
        EXPECT_THROW((void)json::decode<HandoffSignalContract>(broken), json::DecodeError) << key;
    }
}

}  // namespace
}  // namespace nevo
