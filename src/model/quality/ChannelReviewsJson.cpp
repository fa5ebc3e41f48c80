/*
 * Converts bad-channel marks, suggestions, saved component removals and the two recording reviews
 * to and from JSON. The plain types go through key tables. The reviews are coded by hand because
 * their scans and decomposition are versioned parts: readReviewPart() puts each into either the
 * decoded field or the unread one, and writeReviewPart() writes back whichever is filled. Both
 * sides must use the same key for a part, or an unread part would not survive a load and save.
 */
#include "model/quality/ChannelReviews.h"

#include "base/json/JsonFields.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

namespace {

// Reads one versioned part of a review. A part whose version this program doesn't know, or
// whose lists break the sizes their use needs, is kept as read in `unread` and left absent;
// a part of a known version is otherwise read strictly, so its missing keys fail the document.
template <class T, class Check>
void readReviewPart(const ObjectReader& o, std::string_view key, std::int64_t knownVersion,
                    std::optional<T>& value, std::optional<json::Opaque>& unread, Check&& usable) {
    // Both outputs are cleared first, so reading into an object that already holds a review can't
    // leave an old part beside the new one.
    value.reset();
    unread.reset();
    const Json* member = o.find(key);
    // A missing key and an explicit null both mean there is no such part; neither is an error.
    if (member == nullptr || member->is_null()) return;
    if (member->is_object()) {
        const auto version = member->find("version");
        // A part that isn't an object, or whose version is missing or not a number, skips the
        // comparison and goes to the strict decoding below rather than being kept as unread.
        if (version != member->end() && version->is_number()) {
            // The number is compared in the type it was parsed as. Unsigned comes first because
            // is_number_integer() is also true for unsigned values, and a huge one read as signed
            // could wrap. With a known version of 1, stored 1 and 1.0 both match, while 2 and 1.5
            // are kept as unread.
            const bool known = version->is_number_unsigned()
                                   ? version->get<std::uint64_t>() == static_cast<std::uint64_t>(knownVersion)
                               : version->is_number_integer()
                                   ? version->get<std::int64_t>() == knownVersion
                                   : version->get<double>() == static_cast<double>(knownVersion);
            if (!known) {
                unread = *member;
                return;
            }
        }
    }
    T decoded = o.required<T>(key);
    // The sizes can be judged only after decoding. On failure the stored JSON is kept, not the
    // decoded value, so a save writes back what was read.
    if (!usable(decoded)) {
        unread = *member;
        return;
    }
    value = std::move(decoded);
}

// The decoded part wins over the unread one. With neither present the key is left out altogether,
// which readReviewPart() reads back as absent.
void writeReviewPart(Json& out, std::string_view key, const std::optional<Json>& part,
                     const std::optional<json::Opaque>& unread) {
    if (part)
        out[std::string(key)] = *part;
    else if (unread)
        out[std::string(key)] = unread->get();
}

}  // namespace

namespace {
constexpr auto kBadChannelMarkFields = json::fields(
    json::required("id", &BadChannelMark::id), json::required("channelIndex", &BadChannelMark::channelIndex),
    json::required("channelLabel", &BadChannelMark::channelLabel),
    json::required("note", &BadChannelMark::note), json::required("markedAt", &BadChannelMark::markedAt),
    json::required("confirmedByUser", &BadChannelMark::confirmedByUser));
}  // namespace

void toJson(Json& out, const BadChannelMark& v) {
    out = json::writeFields(v, kBadChannelMarkFields);
}

void fromJson(const Json& in, BadChannelMark& v) {
    json::readFields(in, v, kBadChannelMarkFields);
}

namespace {
// The last three keys are optional, so a suggestion stored without measurements, sensitivity or
// detector version can still be read. The other keys, "warnings" and "userDecision" among them,
// are required.
constexpr auto kSuggestedBadChannelFields =
    json::fields(json::required("id", &SuggestedBadChannel::id),
                 json::required("channelIndex", &SuggestedBadChannel::channelIndex),
                 json::required("channelLabel", &SuggestedBadChannel::channelLabel),
                 json::required("reasons", &SuggestedBadChannel::reasons),
                 json::required("score", &SuggestedBadChannel::score),
                 json::required("threshold", &SuggestedBadChannel::threshold),
                 json::required("windowStart", &SuggestedBadChannel::windowStart),
                 json::required("windowDuration", &SuggestedBadChannel::windowDuration),
                 json::required("sampleCount", &SuggestedBadChannel::sampleCount),
                 json::required("warnings", &SuggestedBadChannel::warnings),
                 json::required("userDecision", &SuggestedBadChannel::userDecision),
                 json::optional("measurements", &SuggestedBadChannel::measurements),
                 json::optional("sensitivity", &SuggestedBadChannel::sensitivity),
                 json::optional("detectorVersion", &SuggestedBadChannel::detectorVersion));
}  // namespace

void toJson(Json& out, const SuggestedBadChannel& v) {
    out = json::writeFields(v, kSuggestedBadChannelFields);
}

void fromJson(const Json& in, SuggestedBadChannel& v) {
    json::readFields(in, v, kSuggestedBadChannelFields);
}

namespace {
// The decomposition is decoded directly, not through readReviewPart(): its version is carried as
// read, and hasValidShape() is not called on this path.
constexpr auto kPreprocessingICARemovalFields =
    json::fields(json::required("version", &PreprocessingICARemoval::version),
                 json::required("decomposition", &PreprocessingICARemoval::decomposition),
                 json::required("removed", &PreprocessingICARemoval::removed));
}  // namespace

void toJson(Json& out, const PreprocessingICARemoval& v) {
    out = json::writeFields(v, kPreprocessingICARemovalFields);
}

void fromJson(const Json& in, PreprocessingICARemoval& v) {
    json::readFields(in, v, kPreprocessingICARemovalFields);
}

// The plain fields are written first, then "scan" is added from either the decoded or the unread
// field. The object is built aside and moved into `out` at the end.
void toJson(Json& out, const RecordingBadChannelReview& v) {
    Json object = ObjectWriter()
                      .put("sensitivity", v.sensitivity)
                      .put("markedBad", v.markedBad)
                      .put("kept", v.kept)
                      .put("notes", v.notes)
                      .put("interpolates", v.interpolates)
                      .put("updatedAt", v.updatedAt)
                      .take();
    writeReviewPart(object, "scan", v.scan ? std::optional<Json>(json::encode(*v.scan)) : std::nullopt,
                    v.unreadScan);
    out = std::move(object);
}

void fromJson(const Json& in, RecordingBadChannelReview& v) {
    ObjectReader o(in);
    // The check accepts every decoded scan, so only an unknown version can send a bad-channel scan
    // to `unreadScan`.
    readReviewPart(o, "scan", kBadChannelScanSummaryVersion, v.scan, v.unreadScan,
                   [](const BadChannelScanSummary&) { return true; });
    o.required("sensitivity", v.sensitivity);
    o.required("markedBad", v.markedBad);
    o.required("kept", v.kept);
    o.required("notes", v.notes);
    o.required("interpolates", v.interpolates);
    o.optional("updatedAt", v.updatedAt);
}

// The two versioned parts are written independently, so a review can carry a freshly made stretch
// scan next to a decomposition that is still unread.
void toJson(Json& out, const RecordingICAReview& v) {
    Json object = ObjectWriter().put("updatedAt", v.updatedAt).put("removed", v.removed).take();
    writeReviewPart(object, "stretchScan",
                    v.stretchScan ? std::optional<Json>(json::encode(*v.stretchScan)) : std::nullopt,
                    v.unreadStretchScan);
    writeReviewPart(object, "decomposition",
                    v.decomposition ? std::optional<Json>(json::encode(*v.decomposition)) : std::nullopt,
                    v.unreadDecomposition);
    out = std::move(object);
}

void fromJson(const Json& in, RecordingICAReview& v) {
    ObjectReader o(in);
    // A scan of the known version is still set aside if a window has other than three counts.
    readReviewPart(o, "stretchScan", kBadStretchScanSummaryVersion, v.stretchScan, v.unreadStretchScan,
                   [](const BadStretchScanSummary& s) { return s.hasValidShape(); });
    o.optional("updatedAt", v.updatedAt);
    // Here the shape check covers the matrix sizes and the left-out stretches. Two unmixing rows
    // with three scores, for example, end up in `unreadDecomposition`.
    readReviewPart(o, "decomposition", kICADecompositionVersion, v.decomposition, v.unreadDecomposition,
                   [](const ICADecomposition& d) { return d.hasValidShape(); });
    // Read whether or not the decomposition was usable, so the chosen components stay with an
    // unread decomposition through the next save.
    o.optional("removed", v.removed);
}

}  // namespace nevo
