/*
 * Names, inspects and converts a completed analysis result held as one of seven variant
 * alternatives, and converts the recipe stored beside it. The variant's index drives everything:
 * caseName uses it to pick the JSON key, and decodeCase walks the same name table back from a key
 * to an index. Adding or moving an alternative therefore means changing the variant, the name
 * table, the key list in fromJson and the switch over channel indexes together.
 */
#include "model/research/CompletedAnalysisSnapshot.h"

#include "base/json/JsonFields.h"

#include <algorithm>
#include <array>

namespace nevo {

namespace {

// Position is meaning here: entry i names alternative i of Result, and the names are also the
// stored JSON keys.
constexpr std::array<std::string_view, 7> kCaseNames{
    "spectrum", "spectrogram", "timeline", "regional", "timeDomain", "aperiodic", "recordingOverview"};

// Serves the alternatives whose entries are in channelResults; cases 3 and 6 keep theirs in
// channelValues and rows and are read separately.
template <class R>
void addTypedIndexes(std::vector<std::int64_t>& out, const R& result) {
    for (const auto& channel : result.channelResults) out.push_back(channel.channelIndex);
}

}  // namespace

// A default Result holds its first alternative, so an empty snapshot reports "spectrum" and the
// pointer is still non-null.
CompletedAnalysisSnapshot::CompletedAnalysisSnapshot() : result_(std::make_shared<Result>()) {}

CompletedAnalysisSnapshot::CompletedAnalysisSnapshot(Result result)
    : result_(std::make_shared<Result>(std::move(result))) {}

std::string_view CompletedAnalysisSnapshot::caseName() const {
    // A held TimeDomainAnalysis has index 4, which gives "timeDomain".
    return kCaseNames[result().index()];
}

std::optional<Uuid> CompletedAnalysisSnapshot::recordingId() const {
    return std::visit([](const auto& r) -> std::optional<Uuid> { return r.recordingId; }, result());
}

std::vector<std::int64_t> CompletedAnalysisSnapshot::analyzedChannelIndexes() const {
    std::vector<std::int64_t> indexes;
    const Result& result = this->result();
    switch (result.index()) {
        case 0:
            addTypedIndexes(indexes, std::get<0>(result));
            break;
        case 1:
            addTypedIndexes(indexes, std::get<1>(result));
            break;
        case 2:
            addTypedIndexes(indexes, std::get<2>(result));
            break;
        case 3:
            for (const auto& value : std::get<3>(result).channelValues) indexes.push_back(value.channelIndex);
            break;
        case 4:
            addTypedIndexes(indexes, std::get<4>(result));
            break;
        case 5:
            addTypedIndexes(indexes, std::get<5>(result));
            break;
        case 6:
            // A row's channel is optional; rows without one add nothing.
            for (const auto& row : std::get<6>(result).rows)
                if (row.channelIndex) indexes.push_back(*row.channelIndex);
            break;
    }
    // std::unique drops only adjacent repeats, so the sort has to come first: 3, 1, 3 becomes 1,
    // 3, 3 and then 1, 3.
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    return indexes;
}

void toJson(json::Json& out, const CompletedAnalysisSnapshot& value) {
    std::visit([&](const auto& r) { out = json::wrapCase(value.caseName(), r); }, value.result());
}

namespace {
// The case named `name`, which singleCaseKey has found among the case names.
template <std::size_t I>
CompletedAnalysisSnapshot::Result decodeCase(const json::Json& in, std::string_view name) {
    // Tries one index per instantiation: "timeline" fails at 0 and 1 and is decoded at 2. The last
    // index is taken without a comparison, so an unknown name would be decoded as
    // "recordingOverview"; the caller must have checked the name.
    if constexpr (I + 1 < kCaseNames.size()) {
        if (name != kCaseNames[I]) return decodeCase<I + 1>(in, name);
    }
    using Alternative = std::variant_alternative_t<I, CompletedAnalysisSnapshot::Result>;
    return CompletedAnalysisSnapshot::Result(std::in_place_index<I>,
                                             json::casePayload<Alternative>(in, name));
}
}  // namespace

void fromJson(const json::Json& in, CompletedAnalysisSnapshot& value) {
    // These keys must stay equal to kCaseNames, because decodeCase relies on this check.
    const std::string name = json::singleCaseKey(in, {"spectrum", "spectrogram", "timeline", "regional",
                                                      "timeDomain", "aperiodic", "recordingOverview"});
    // Decoding finishes before the assignment, so an exception thrown by it leaves value as it
    // was.
    value = CompletedAnalysisSnapshot(decodeCase<0>(in, name));
}

namespace {
constexpr auto kCompletedAnalysisRecipeFields = json::fields(
    json::required("schemaVersion", &CompletedAnalysisRecipe::schemaVersion),
    json::required("recordingSnapshot", &CompletedAnalysisRecipe::recordingSnapshot),
    json::optional("preprocessingRunSnapshot", &CompletedAnalysisRecipe::preprocessingRunSnapshot),
    json::required("filterSettings", &CompletedAnalysisRecipe::filterSettings));
}  // namespace

void toJson(json::Json& out, const CompletedAnalysisRecipe& value) {
    out = json::writeFields(value, kCompletedAnalysisRecipeFields);
}

void fromJson(const json::Json& in, CompletedAnalysisRecipe& value) {
    json::readFields(in, value, kCompletedAnalysisRecipeFields);
}

}  // namespace nevo
