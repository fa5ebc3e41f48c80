/*
 * Tests how applyMontage turns recorded traces into the rows to display for each montage mode.
 * Helpers build presets, pairs and a three-trace window, and the tests compare labels, order,
 * samples and ids of the rows. Voltage traces are re-referenced or paired and given in microvolts,
 * while traces without a voltage unit pass through. The last test runs difficult inputs against a
 * list of presets to show that the function neither throws nor alters its input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>

#include "signal/Montage.h"
#include "signal/TraceFixtures.h"

namespace nevo {
namespace {

using testing::labelsOf;
using testing::makeTrace;
using Labels = std::vector<std::string>;
using Samples = std::vector<double>;

// Reference, hiding and pairs keep their defaults, so a preset in referential or bipolar mode is
// incomplete until the test fills it in.
MontagePreset preset(MontageMode mode) {
    MontagePreset p;
    p.id = Uuid::random();
    p.name = "Test";
    p.mode = mode;
    p.createdAt = Timestamp::fromUnixSeconds(1'600'000'000);
    p.updatedAt = p.createdAt;
    return p;
}

MontagePreset referential(std::int64_t reference, bool hide) {
    MontagePreset p = preset(MontageMode::referential);
    p.referenceChannelIndex = reference;
    p.hideReferenceChannel = hide;
    return p;
}

// The order is separate from the position in the preset's list, and the random id later identifies
// the derived row.
BipolarPair pair(std::int64_t first, std::int64_t second, std::string label, std::int64_t order) {
    return BipolarPair{Uuid::random(), first, second, std::move(label), order};
}

// Fp1 and Cz in microvolts with a trigger channel (no voltage unit) between them.
std::vector<SignalTrace> window() {
    return {makeTrace(0, "Fp1", "uV", {5, 7, 9}), makeTrace(1, "Trigger", "", {0, 1, 0}),
            makeTrace(2, "Cz", "uV", {1, 2, 3})};
}

TEST(ApplyMontage, OriginalKeepsTracesAsRecorded) {
    // Millivolts are used on purpose: the rows must equal the input, so a conversion to microvolts
    // on these paths would fail the test.
    const std::vector<SignalTrace> traces = {makeTrace(0, "Fp1", "mV", {0.5, -1}),
                                             makeTrace(1, "Status", "", {3, 4})};
    EXPECT_EQ(applyMontage(std::nullopt, traces), traces);
    EXPECT_EQ(applyMontage(preset(MontageMode::original), traces), traces);
    // A referential montage without reference leaves the voltage traces in their unit too.
    EXPECT_EQ(applyMontage(preset(MontageMode::referential), traces), traces);
}

TEST(ApplyMontage, ReferentialRowsAndMergeOrder) {
    // Cz is subtracted sample by sample: 5-1, 7-2 and 9-3 give 4, 5, 6. Hiding the reference
    // removes the Cz row and nothing else.
    const auto hidden = applyMontage(referential(2, true), window());
    EXPECT_EQ(labelsOf(hidden), (Labels{"Fp1-Cz", "Trigger"}));
    EXPECT_EQ(hidden[0].samples, (Samples{4, 5, 6}));
    EXPECT_EQ(hidden[1], window()[1]);

    const auto shown = applyMontage(referential(2, false), window());
    // Rows follow the places of their source traces, so the trigger stays between the two voltage
    // rows.
    EXPECT_EQ(labelsOf(shown), (Labels{"Fp1-Cz", "Trigger", "Cz-Cz"}));
    // The reference minus itself is zero throughout, yet the row is kept when hiding is off.
    EXPECT_EQ(shown[2].samples, (Samples{0, 0, 0}));
    // A referential row keeps the id of its channel, unlike a bipolar row, which takes the id of
    // its pair.
    EXPECT_EQ(shown[2].id(), "channel-2");

    // A reference that was not loaded empties the voltage rows; the trigger stays.
    EXPECT_EQ(labelsOf(applyMontage(referential(7, false), window())), (Labels{"Trigger"}));
    // A non-voltage reference is no reference.
    EXPECT_EQ(labelsOf(applyMontage(referential(1, false), window())), (Labels{"Trigger"}));
}

TEST(ApplyMontage, AverageReferenceKeepsNonVoltagePlaces) {
    auto traces = window();
    // A third voltage trace of zeros makes the mean differ from that of two: (5+1+0)/3 = 2, then 3
    // and 4.
    traces.push_back(makeTrace(3, "O1", "uV", {0, 0, 0}));
    const auto rows = applyMontage(preset(MontageMode::averageReference), traces);
    EXPECT_EQ(labelsOf(rows), (Labels{"Fp1-Avg", "Trigger", "Cz-Avg", "O1-Avg"}));
    // Fp1 minus the means 2, 3, 4 gives 3, 4, 5. Had the trigger been averaged in, the first mean
    // would be 6/4 = 1.5.
    EXPECT_EQ(rows[0].samples, (Samples{3, 4, 5}));
    EXPECT_EQ(rows[2].samples, (Samples{-1, -1, -1}));

    // A single voltage channel gives no voltage rows; the non-voltage trace stays.
    const std::vector<SignalTrace> single = {makeTrace(0, "Fp1", "uV", {1, 2}),
                                             makeTrace(1, "Trigger", "", {0, 1})};
    EXPECT_EQ(labelsOf(applyMontage(preset(MontageMode::averageReference), single)), (Labels{"Trigger"}));
    // Voltage traces only: the rows are the re-referenced traces.
    EXPECT_EQ(labelsOf(applyMontage(preset(MontageMode::averageReference), {traces[0], traces[2]})),
              (Labels{"Fp1-Avg", "Cz-Avg"}));
}

TEST(ApplyMontage, BipolarRowsInOrderThenNonVoltage) {
    auto traces = window();
    // It has as many samples as the others and differs from them in the last argument, 512. Its
    // pair is expected to give no row.
    traces.push_back(makeTrace(3, "Fast", "uV", {1, 1, 1}, 512));
    MontagePreset p = preset(MontageMode::bipolar);
    // The list is out of order on purpose. Two pairs share order 1 and must keep their list order,
    // and the pair with the unknown channel 9 is left out without disturbing the rest.
    p.bipolarPairs = {pair(2, 2, "Cz-Cz", 5), pair(0, 2, "Fp1-Cz", 1), pair(0, 3, "Fp1-Fast", 2),
                      pair(0, 9, "Fp1-Missing", 3), pair(2, 0, "Cz-Fp1", 1)};
    const auto rows = applyMontage(p, traces);
    EXPECT_EQ(labelsOf(rows), (Labels{"Fp1-Cz", "Cz-Fp1", "Cz-Cz", "Trigger"}));
    EXPECT_EQ(rows[0].samples, (Samples{4, 5, 6}));
    // Swapping the channels of a pair flips the sign: 1-5, 2-7, 3-9.
    EXPECT_EQ(rows[1].samples, (Samples{-4, -5, -6}));
    EXPECT_EQ(rows[2].samples, (Samples{1, 2, 3}));  // a pair of one channel shows the channel itself
    // Index 1 is the place of Fp1-Cz in the unsorted list, while its row comes first. Ids have to
    // be looked up in the preset's list and not by row number.
    EXPECT_EQ(rows[0].derivedChannelID, p.bipolarPairs[1].id.text());
    EXPECT_EQ(rows[0].id(), p.bipolarPairs[1].id.text());
    // The row takes the index of the pair's first channel.
    EXPECT_EQ(rows[0].channelIndex, 0);
    // Unlike in the other modes, the trigger does not keep its place among the voltage traces but
    // follows the pairs.
    EXPECT_EQ(rows[3], traces[1]);
    // Even the trigger is absent here, so the non-voltage rows are added by applyMontage and not
    // by bipolarMontage.
    EXPECT_TRUE(bipolarMontage(traces, {}).empty());
}

TEST(ApplyMontage, DerivedRowsAreInMicrovolts) {
    const std::vector<SignalTrace> traces = {makeTrace(0, "Fp1", "mV", {0.5, -1}),
                                             makeTrace(1, "Cz", "mV", {0, 0})};
    // The ASSERT leaves just this lambda when it fails, so the later calls in the test still run.
    const auto check = [](const std::vector<SignalTrace>& rows, const Samples& first) {
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0].unit, "uV");
        EXPECT_EQ(rows[0].originalUnit, "mV");
        // The factor belongs to the original unit: the samples are already in microvolts, and 1000
        // records how they were scaled from mV.
        EXPECT_EQ(rows[0].unitScaleToMicrovolts, 1000.0);
        EXPECT_EQ(rows[0].samples, first);
    };
    // 0.5 mV is 500 uV and the reference is zero, so 500 and -1000 remain.
    check(applyMontage(referential(1, true), traces), {500, -1000});
    // The mean of 500 and 0 is 250, and that of -1000 and 0 is -500, so half of each value is
    // left.
    check(applyMontage(preset(MontageMode::averageReference), traces), {250, -500});
    MontagePreset bipolar = preset(MontageMode::bipolar);
    bipolar.bipolarPairs = {pair(0, 1, "Fp1-Cz", 0)};
    check(applyMontage(bipolar, traces), {500, -1000});
    // 1e-6 V and 1000 nV are both 1 uV, so the difference is zero once each side is converted with
    // its own factor.
    const auto volts =
        applyMontage(bipolar, {makeTrace(0, "A", "V", {1e-6}), makeTrace(1, "B", "nV", {1000})});
    ASSERT_EQ(volts.size(), 1u);
    EXPECT_EQ(volts[0].samples, (Samples{0}));
}

// Whatever the input, a montage returns rows and leaves the input as it was.
TEST(ApplyMontage, NeverThrowsNorChangesItsInput) {
    // The assertions at the end pick entries 3, 4 and 5 by position, so new inputs belong at the
    // end of the list. Entry 5 holds 1e303 V, which times 1e6 is above the largest double and
    // overflows to infinity. Other entries have a NaN, unequal lengths, a zero fifth argument and
    // a repeated channel index.
    const std::vector<std::vector<SignalTrace>> inputs = {
        {},
        window(),
        {makeTrace(0, "Fp1", "uV", {std::nan(""), 1}), makeTrace(1, "Cz", "uV", {1, 2})},
        {makeTrace(0, "Fp1", "uV", {1, 2}), makeTrace(1, "Cz", "uV", {1, 2, 3})},
        {makeTrace(0, "Fp1", "uV", {1, 2}, 256, 0), makeTrace(1, "Cz", "uV", {1, 2}, 256, 0.5)},
        {makeTrace(0, "Fp1", "V", {1e303, 1}), makeTrace(1, "Cz", "V", {0, 0})},
        {makeTrace(0, "Fp1", "uV", {1, 2}, 0), makeTrace(1, "Cz", "uV", {1, 2}, 0)},
        {makeTrace(0, "Fp1", "uV", {1, 2}), makeTrace(0, "Fp1 again", "uV", {3, 4}),
         makeTrace(1, "%", "%", {1, 2})},
    };
    // Both directions of one pair, so each of the two traces is once the first and once the
    // second.
    MontagePreset bipolar = preset(MontageMode::bipolar);
    bipolar.bipolarPairs = {pair(0, 1, "Fp1-Cz", 0), pair(1, 0, "Cz-Fp1", 1)};
    const std::vector<std::optional<MontagePreset>> presets = {std::nullopt,
                                                               preset(MontageMode::original),
                                                               preset(MontageMode::referential),
                                                               referential(1, false),
                                                               referential(0, true),
                                                               preset(MontageMode::averageReference),
                                                               bipolar};
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        for (const auto& p : presets) {
            SCOPED_TRACE("input " + std::to_string(i) + ", mode " +
                         (p ? std::string(toRaw(p->mode)) : "none"));
            // A full copy taken before the call; the comparisons below set the traces passed in
            // against it.
            const std::vector<SignalTrace> before = inputs[i];
            std::vector<SignalTrace> rows;
            // The assignment is inside the macro, so a throw is reported with the traced input and
            // mode and the loops go on.
            EXPECT_NO_THROW(rows = applyMontage(p, inputs[i]));
            // Element-wise comparison: NaN samples compare unequal under ==, so compare bits.
            ASSERT_EQ(inputs[i].size(), before.size());
            for (std::size_t k = 0; k < before.size(); ++k) {
                EXPECT_EQ(inputs[i][k].label, before[k].label);
                EXPECT_EQ(inputs[i][k].unit, before[k].unit);
                // An ASSERT, because the loop below indexes both sample lists by the same
                // position.
                ASSERT_EQ(inputs[i][k].samples.size(), before[k].samples.size());
                for (std::size_t s = 0; s < before[k].samples.size(); ++s)
                    EXPECT_EQ(std::memcmp(&inputs[i][k].samples[s], &before[k].samples[s], sizeof(double)),
                              0);
            }
        }
    }
    // Cases that cannot be formed: referential and average lose every voltage row.
    EXPECT_TRUE(applyMontage(preset(MontageMode::averageReference), inputs[3]).empty());
    // The two traces differ in their last argument, 0 and 0.5. Even the reference's own row is
    // gone, although hiding is off.
    EXPECT_TRUE(applyMontage(referential(1, false), inputs[4]).empty());
    // The overflowed sample costs both pairs their row, in either direction, and there is no
    // non-voltage trace to remain.
    EXPECT_TRUE(applyMontage(bipolar, inputs[5]).empty());
}

}  // namespace
}  // namespace nevo
