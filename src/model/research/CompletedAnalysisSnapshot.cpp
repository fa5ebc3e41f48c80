#include "model/research/CompletedAnalysisSnapshot.h"

#include "base/json/JsonFields.h"

#include <algorithm>
#include <array>

namespace nevo {

namespace {

constexpr std::array<std::string_view, 7> kCaseNames{
    "spectrum", "spectrogram", "timeline", "regional", "timeDomain", "aperiodic", "recordingOverview"};

void addIndex(std::vector<std::int64_t>& out, const json::Json& entry) {
    if (!entry.is_object()) return;
    const auto it = entry.find("channelIndex");
    if (it == entry.end() || !(it->is_number_integer() || it->is_number_unsigned())) return;
    if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) return;
    out.push_back(it->get<std::int64_t>());
}

// The channelIndex of every element of `listKey`, skipping elements without one.
void addIndexes(std::vector<std::int64_t>& out, const json::Json& object, const char* listKey) {
    const auto list = object.find(listKey);
    if (list == object.end() || !list->is_array()) return;
    for (const auto& entry : *list) addIndex(out, entry);
}

template <class R>
void addTypedIndexes(std::vector<std::int64_t>& out, const R& result) {
    for (const auto& channel : result.channelResults) out.push_back(channel.channelIndex);
}

}  // namespace

template <int Tag>
void toJson(json::Json& out, const CarriedAnalysisResult<Tag>& value) {
    out = value.object.get();
}
template <int Tag>
void fromJson(const json::Json& in, CarriedAnalysisResult<Tag>& value) {
    if (!in.is_object()) json::typeMismatch("an object");
    value.object = in;
}
template void toJson(json::Json&, const CarriedRecordingOverviewAnalysis&);
template void fromJson(const json::Json&, CarriedRecordingOverviewAnalysis&);

std::string_view CompletedAnalysisSnapshot::caseName() const {
    return kCaseNames[result.index()];
}

std::optional<Uuid> CompletedAnalysisSnapshot::recordingId() const {
    return std::visit(
        [](const auto& r) -> std::optional<Uuid> {
            if constexpr (requires { r.recordingId; }) {
                return r.recordingId;
            } else {
                const json::Json& object = r.object.get();
                const auto it = object.find("recordingId");
                if (it == object.end() || !it->is_string()) return std::nullopt;
                return Uuid::parse(it->template get<std::string>());
            }
        },
        result);
}

std::vector<std::int64_t> CompletedAnalysisSnapshot::analyzedChannelIndexes() const {
    std::vector<std::int64_t> indexes;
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
            addIndexes(indexes, std::get<6>(result).object.get(), "rows");
            break;
    }
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    return indexes;
}

void toJson(json::Json& out, const CompletedAnalysisSnapshot& value) {
    std::visit([&](const auto& r) { out = json::wrapCase(value.caseName(), r); }, value.result);
}

namespace {
template <std::size_t I>
bool decodeCase(const json::Json& in, std::string_view name, CompletedAnalysisSnapshot::Result& out) {
    if constexpr (I < kCaseNames.size()) {
        if (name == kCaseNames[I]) {
            out.emplace<I>(
                json::casePayload<std::variant_alternative_t<I, CompletedAnalysisSnapshot::Result>>(in,
                                                                                                    name));
            return true;
        }
        return decodeCase<I + 1>(in, name, out);
    } else {
        return false;
    }
}
}  // namespace

void fromJson(const json::Json& in, CompletedAnalysisSnapshot& value) {
    const std::string name = json::singleCaseKey(in, {"spectrum", "spectrogram", "timeline", "regional",
                                                      "timeDomain", "aperiodic", "recordingOverview"});
    CompletedAnalysisSnapshot::Result result;
    decodeCase<0>(in, name, result);
    value.result = std::move(result);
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
