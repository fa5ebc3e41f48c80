#pragma once

// One persisted batch handoff job of the workspace document: the frozen request with its
// recordings and runs, the check made before it started, its status and its items.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"
#include "model/research/BatchHandoffRecords.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"

namespace nevo {

enum class BatchJobStatus { queued, running, cancelling, cancelled, interrupted, completed, partial, failed };
NEVO_ENUM_TEXTS(BatchJobStatus, {BatchJobStatus::queued, "queued"}, {BatchJobStatus::running, "running"},
                {BatchJobStatus::cancelling, "cancelling"}, {BatchJobStatus::cancelled, "cancelled"},
                {BatchJobStatus::interrupted, "interrupted"}, {BatchJobStatus::completed, "completed"},
                {BatchJobStatus::partial, "partial"}, {BatchJobStatus::failed, "failed"});

inline constexpr std::int64_t kBatchHandoffJobSchemaVersion = 1;

struct BatchHandoffJob {
    Uuid id = Uuid::random();
    std::int64_t schemaVersion = kBatchHandoffJobSchemaVersion;
    Timestamp createdAt;
    Timestamp updatedAt;
    BatchHandoffDraft request;
    std::vector<Recording> recordings;
    std::vector<PreprocessingRun> preprocessingRuns;
    BatchHandoffPreflightResult preflight;
    BatchJobStatus status = BatchJobStatus::queued;
    std::vector<BatchResearchHandoffItem> items;
    std::string outputRelativePath;
    std::optional<Uuid> exportRecordId;
    std::optional<std::string> failure;

    bool operator==(const BatchHandoffJob&) const = default;
};

// Strict: every key but exportRecordId and failure is required.
void toJson(json::Json& out, const BatchHandoffJob& value);
void fromJson(const json::Json& in, BatchHandoffJob& value);

}  // namespace nevo
