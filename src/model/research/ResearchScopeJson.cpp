/*
 * Maps the three research scope records to and from JSON through one field table per type. The
 * same table drives the writer and the reader, so a key cannot differ between the two directions.
 * The key strings are the stored form: a struct member can be renamed freely, but a changed key no
 * longer matches documents already written. Values are only moved here; checking bounds against a
 * recording and cleaning labels are left to other code.
 */
#include "model/research/ResearchScope.h"

#include "base/json/JsonFields.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

namespace {
// The optional keys follow the std::optional members, whatever the kind is. A custom segment
// without bounds or a saved window without an id is therefore not turned away by this table.
constexpr auto kResearchScopeSelectionFields =
    json::fields(json::required("recordingId", &ResearchScopeSelection::recordingId),
                 json::required("kind", &ResearchScopeSelection::kind),
                 json::optional("startSeconds", &ResearchScopeSelection::startSeconds),
                 json::optional("endSeconds", &ResearchScopeSelection::endSeconds),
                 json::optional("savedWindowId", &ResearchScopeSelection::savedWindowId),
                 json::required("channelIndexes", &ResearchScopeSelection::channelIndexes),
                 json::required("entryContext", &ResearchScopeSelection::entryContext));
}  // namespace

void toJson(Json& out, const ResearchScopeSelection& value) {
    out = json::writeFields(value, kResearchScopeSelectionFields);
}

void fromJson(const Json& in, ResearchScopeSelection& value) {
    json::readFields(in, value, kResearchScopeSelectionFields);
}

namespace {
// The derived numbers are stored, not worked out again on reading, so a record keeps the figures
// it was resolved with. A reader must not assume that a document edited by hand still has
// durationSeconds equal to endSeconds minus startSeconds.
constexpr auto kResolvedResearchScopeFields =
    json::fields(json::required("recordingId", &ResolvedResearchScope::recordingId),
                 json::required("kind", &ResolvedResearchScope::kind),
                 json::optional("savedWindowId", &ResolvedResearchScope::savedWindowId),
                 json::required("startSeconds", &ResolvedResearchScope::startSeconds),
                 json::required("endSeconds", &ResolvedResearchScope::endSeconds),
                 json::required("durationSeconds", &ResolvedResearchScope::durationSeconds),
                 json::required("sampleStart", &ResolvedResearchScope::sampleStart),
                 json::required("estimatedSampleCount", &ResolvedResearchScope::estimatedSampleCount),
                 json::required("channelIndexes", &ResolvedResearchScope::channelIndexes),
                 json::required("estimatedCSVByteCount", &ResolvedResearchScope::estimatedCSVByteCount),
                 json::required("warnings", &ResolvedResearchScope::warnings));
}  // namespace

void toJson(Json& out, const ResolvedResearchScope& value) {
    out = json::writeFields(value, kResolvedResearchScopeFields);
}

void fromJson(const Json& in, ResolvedResearchScope& value) {
    json::readFields(in, value, kResolvedResearchScopeFields);
}

namespace {
// A member added to the struct must be listed here too, or it is lost on saving although
// operator== still compares it. List it as optional if windows saved without it must stay
// readable.
constexpr auto kSavedResearchWindowFields =
    json::fields(json::required("id", &SavedResearchWindow::id),
                 json::required("recordingId", &SavedResearchWindow::recordingId),
                 json::required("label", &SavedResearchWindow::label),
                 json::required("start", &SavedResearchWindow::start),
                 json::required("duration", &SavedResearchWindow::duration),
                 json::required("channelIndexes", &SavedResearchWindow::channelIndexes),
                 json::required("createdAt", &SavedResearchWindow::createdAt),
                 json::required("updatedAt", &SavedResearchWindow::updatedAt));
}  // namespace

void toJson(Json& out, const SavedResearchWindow& value) {
    out = json::writeFields(value, kSavedResearchWindowFields);
}

void fromJson(const Json& in, SavedResearchWindow& value) {
    json::readFields(in, value, kSavedResearchWindowFields);
}

}  // namespace nevo
