/*
 * Checks how the channel selection of a batch window becomes a list of channel indexes in a
 * recording, and a few rules of the job records around it. A selection comes either as stable
 * indexes or, in older requests, as labels. Both go through the same helper, which turns success
 * and failure into text so that one table can hold all cases. The remaining tests cover counting
 * generated items, matching items that stand for the same bundle, and the JSON form of a job.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/json/Json.h"
#include "store/BatchJobRecords.h"
#include "store/IntegrityStorageError.h"
#include "support/RecordingFixture.h"

using namespace nevo;
using namespace nevo::store;
using nevo::testing::channel;

namespace {

// Channels 0 to 3 are usable, 4 to 7 each have one defect that rules them out, and 8 and 9 share a
// label, so only their indexes tell them apart.
Recording recordingWithChannels() {
    Recording r = nevo::testing::minimalRecording();
    EDFChannel annotations = channel(4, "EDF Annotations");
    annotations.isAnnotationChannel = true;
    EDFChannel flat = channel(5, "Flat");
    // Equal physical limits leave no range to scale the samples to.
    flat.physicalMax = flat.physicalMin;
    EDFChannel badDigital = channel(6, "O1");
    // EDF samples are signed 16-bit numbers, so a digital limit of 40000 lies outside what a file
    // can hold.
    badDigital.digitalMin = 40000;
    EDFChannel nanCalibration = channel(7, "O2");
    nanCalibration.physicalMin = std::nan("");
    // The number given to each channel equals its place in this list, so 10 is the first index out
    // of range.
    r.channels = {
        channel(0, "Fp1"), channel(1, "Fp2"), channel(2, "Cz"), channel(3, "Pz "), annotations, flat,
        badDigital,        nanCalibration,    channel(8, "T3"), channel(9, "T3")};
    r.channelCount = static_cast<std::int64_t>(r.channels.size());
    return r;
}

// Absent indexes and an empty list differ: std::nullopt sends the request to its labels, while an
// empty list is a stable selection that fails.
BatchHandoffWindowDefinition window(std::optional<std::vector<std::int64_t>> indexes,
                                    std::vector<std::string> labels = {}) {
    BatchHandoffWindowDefinition w;
    w.windowId = "rec-1-window-2";
    w.selectedChannelIndexes = std::move(indexes);
    w.selectedChannels = std::move(labels);
    return w;
}

// The resolved indexes, or the failure's sentence.
std::string outcome(const BatchHandoffWindowDefinition& w, const Recording& r) {
    try {
        std::string out;
        // Each index is followed by a space, so the expected texts end in one, as in "2 0 8 ".
        for (std::int64_t i : resolveBatchWindowChannelIndexes(w, r)) out += std::to_string(i) + " ";
        return out;
    } catch (const IntegrityStorageError& e) {
        EXPECT_EQ(e.code(), IntegrityStorageError::Code::unavailable);
        return e.detail();
    }
}

TEST(BatchWindowChannels, StableIndexesAndLegacyLabels) {
    const Recording r = recordingWithChannels();
    const std::string stable = "Missing or duplicate stable channel ID in batch window rec-1-window-2";
    const std::string none = "No channels selected in batch window rec-1-window-2";
    const auto legacy = [](const std::string& label) {
        return "Legacy batch channel " + label + " is ambiguous or missing; review and save a new request";
    };
    const std::string duplicate = "Duplicate legacy batch channel selection; review this request";
    struct Case {
        BatchHandoffWindowDefinition w;
        std::string expected;
    };
    // The order of the request is kept and not sorted. Labels must match exactly: "Pz" does not
    // find "Pz ", and "fp1" does not find "Fp1". T3 is ambiguous as a label, though index 8 picks
    // one of the two. One bad index refuses the whole window, as {0, 10} shows.
    const std::vector<Case> cases = {
        {window(std::vector<std::int64_t>{2, 0, 8}), "2 0 8 "},
        // Stable indexes win over labels.
        {window(std::vector<std::int64_t>{1}, {"Fp1"}), "1 "},
        {window(std::vector<std::int64_t>{3, 3}), stable},
        {window(std::vector<std::int64_t>{}, {"Fp1"}), stable},
        {window(std::vector<std::int64_t>{4}), stable},
        {window(std::vector<std::int64_t>{5}), stable},
        {window(std::vector<std::int64_t>{6}), stable},
        {window(std::vector<std::int64_t>{7}), stable},
        {window(std::vector<std::int64_t>{0, 10}), stable},
        {window(std::vector<std::int64_t>{-1}), stable},
        {window(std::nullopt, {"Cz", "Fp1"}), "2 0 "},
        {window(std::nullopt, {"Pz "}), "3 "},
        {window(std::nullopt, {}), none},
        {window(std::nullopt, {"Pz"}), legacy("Pz")},
        {window(std::nullopt, {"fp1"}), legacy("fp1")},
        {window(std::nullopt, {"T3"}), legacy("T3")},
        {window(std::nullopt, {"EDF Annotations"}), legacy("EDF Annotations")},
        {window(std::nullopt, {"O1"}), legacy("O1")},
        {window(std::nullopt, {"Fp1", "Fp1"}), duplicate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(outcome(c.w, r), c.expected);
    }
}

TEST(BatchJob, GeneratedItemsAndItemMatching) {
    BatchHandoffJob job;
    for (BatchHandoffItemStatus status :
         {BatchHandoffItemStatus::ready, BatchHandoffItemStatus::generated, BatchHandoffItemStatus::failed}) {
        BatchResearchHandoffItem item;
        item.id = Uuid::random();
        item.status = status;
        job.items.push_back(item);
    }
    // The count follows the status of each item at the time of the call, so items that are ready
    // or failed do not add to it.
    EXPECT_EQ(generatedItems(job), 1);
    job.items[0].status = BatchHandoffItemStatus::generated;
    EXPECT_EQ(generatedItems(job), 2);
    EXPECT_EQ(generatedItems(BatchHandoffJob{}), 0);

    BatchResearchHandoffItem a;
    a.id = Uuid::random();
    a.recordingId = nevo::testing::fixedId(1);
    a.windowId = "w1";
    BatchResearchHandoffItem b = a;
    b.id = Uuid::random();
    b.status = BatchHandoffItemStatus::failed;
    b.windowLabel = "other label";
    // Two items match when recording and window agree, although their own ids, statuses and labels
    // differ here. The window id is compared with its case.
    EXPECT_TRUE(sameChildBundle(a, b));
    b.windowId = "W1";
    EXPECT_FALSE(sameChildBundle(a, b));
    b.windowId = "w1";
    b.recordingId = nevo::testing::fixedId(2);
    EXPECT_FALSE(sameChildBundle(a, b));
}

TEST(BatchJob, UnknownKeysAreIgnoredAndAbsentOptionalsAreNotWritten) {
    BatchHandoffJob job;
    job.createdAt = Timestamp::fromUnixSeconds(1'735'689'600);
    job.updatedAt = job.createdAt;
    json::Json encoded = json::encode(job);
    // An unset optional leaves its key out altogether rather than writing null.
    EXPECT_FALSE(encoded.contains("failure"));
    EXPECT_FALSE(encoded.contains("exportRecordId"));
    encoded["addedLater"] = "ignored";
    // Equality after the round trip shows that the foreign key is dropped and that the missing
    // keys come back as unset.
    EXPECT_EQ(json::decode<BatchHandoffJob>(encoded), job);
}

}  // namespace
