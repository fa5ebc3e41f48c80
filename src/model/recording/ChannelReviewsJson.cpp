/*
 * Converts bad-channel marks, detector suggestions and the per-recording bad-channel and ICA
 * reviews to and from JSON. Plain fields go through ObjectWriter and ObjectReader under the same
 * key in both directions. The versioned parts of a review (scan, stretch scan, decomposition) take
 * another path: readReviewPart fills either the typed value or a raw JSON copy, and
 * writeReviewPart puts back whichever is there. A part this program can't use thus survives
 * loading and saving unchanged.
 */
#include "model/recording/ChannelReviews.h"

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
                    std::optional<T>& value, std::optional<Json>& unread, Check&& usable) {
    // Both outputs are cleared first, so reading into a review that already holds data leaves
    // nothing of the old part behind. A missing key and an explicit null both end here, with
    // neither output set.
    value.reset();
    unread.reset();
    const Json* member = o.find(key);
    if (member == nullptr || member->is_null()) return;
    if (member->is_object()) {
        const auto version = member->find("version");
        // A part that isn't an object, or whose version is missing or not a number, skips this
        // check and goes to the strict read below instead of being kept as unread.
        if (version != member->end() && version->is_number()) {
            // The comparison follows the stored number type, and unsigned is tested first because
            // is_number_integer is also true for unsigned values. With a known version of 2, a
            // stored 2 or 2.0 matches, while 3, -2 or 2.5 sends the part to `unread`.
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
    // The value is decoded into a local and moved to `value` after the check passes, so a part
    // with an unusable shape never shows up as a typed value.
    T decoded = o.required<T>(key);
    if (!usable(decoded)) {
        unread = *member;
        return;
    }
    value = std::move(decoded);
}

// The typed part wins over the unread copy, so a part computed after loading replaces the one that
// couldn't be read. With neither present the key is left out, which readReviewPart reads back as
// absent.
void writeReviewPart(Json& out, std::string_view key, const std::optional<Json>& part,
                     const std::optional<Json>& unread) {
    if (part)
        out[std::string(key)] = *part;
    else if (unread)
        out[std::string(key)] = *unread;
}

}  // namespace

void toJson(Json& out, const BadChannelMark& v) {
    out = ObjectWriter()
              .put("id", v.id)
              .put("channelIndex", v.channelIndex)
              .put("channelLabel", v.channelLabel)
              .put("note", v.note)
              .put("markedAt", v.markedAt)
              .put("confirmedByUser", v.confirmedByUser)
              .take();
}

// Each key is required, so a new field added here as required would make marks stored without it
// fail to load.
void fromJson(const Json& in, BadChannelMark& v) {
    ObjectReader o(in);
    o.required("id", v.id);
    o.required("channelIndex", v.channelIndex);
    o.required("channelLabel", v.channelLabel);
    o.required("note", v.note);
    o.required("markedAt", v.markedAt);
    o.required("confirmedByUser", v.confirmedByUser);
}

void toJson(Json& out, const SuggestedBadChannel& v) {
    out = ObjectWriter()
              .put("id", v.id)
              .put("channelIndex", v.channelIndex)
              .put("channelLabel", v.channelLabel)
              .put("reasons", v.reasons)
              .put("score", v.score)
              .put("threshold", v.threshold)
              .put("windowStart", v.windowStart)
              .put("windowDuration", v.windowDuration)
              .put("sampleCount", v.sampleCount)
              .put("warnings", v.warnings)
              .put("userDecision", v.userDecision)
              .put("measurements", v.measurements)
              .put("sensitivity", v.sensitivity)
              .put("detectorVersion", v.detectorVersion)
              .take();
}

// The last three keys are optional, so a suggestion stored without measurements, sensitivity or
// detectorVersion still loads; the others must be present.
void fromJson(const Json& in, SuggestedBadChannel& v) {
    ObjectReader o(in);
    o.required("id", v.id);
    o.required("channelIndex", v.channelIndex);
    o.required("channelLabel", v.channelLabel);
    o.required("reasons", v.reasons);
    o.required("score", v.score);
    o.required("threshold", v.threshold);
    o.required("windowStart", v.windowStart);
    o.required("windowDuration", v.windowDuration);
    o.required("sampleCount", v.sampleCount);
    o.required("warnings", v.warnings);
    o.required("userDecision", v.userDecision);
    o.optional("measurements", v.measurements);
    o.optional("sensitivity", v.sensitivity);
    o.optional("detectorVersion", v.detectorVersion);
}

void toJson(Json& out, const PreprocessingICARemoval& v) {
    out = ObjectWriter()
              .put("version", v.version)
              .put("decomposition", v.decomposition)
              .put("removed", v.removed)
              .take();
}

void fromJson(const Json& in, PreprocessingICARemoval& v) {
    ObjectReader o(in);
    o.required("version", v.version);
    o.required("decomposition", v.decomposition);
    o.required("removed", v.removed);
}

void toJson(Json& out, const RecordingBadChannelReview& v) {
    Json object = ObjectWriter()
                      .put("sensitivity", v.sensitivity)
                      .put("markedBad", v.markedBad)
                      .put("kept", v.kept)
                      .put("notes", v.notes)
                      .put("interpolates", v.interpolates)
                      .put("updatedAt", v.updatedAt)
                      .take();
    // The scan is encoded here because writeReviewPart takes raw JSON for both choices. The key is
    // added to the finished object, after the plain fields.
    writeReviewPart(object, "scan", v.scan ? std::optional<Json>(json::encode(*v.scan)) : std::nullopt,
                    v.unreadScan);
    out = std::move(object);
}

void fromJson(const Json& in, RecordingBadChannelReview& v) {
    ObjectReader o(in);
    // The check accepts any decoded scan, so here the version alone decides whether the part lands
    // in unreadScan.
    readReviewPart(o, "scan", kBadChannelScanSummaryVersion, v.scan, v.unreadScan,
                   [](const BadChannelScanSummary&) { return true; });
    o.required("sensitivity", v.sensitivity);
    o.required("markedBad", v.markedBad);
    o.required("kept", v.kept);
    o.required("notes", v.notes);
    o.required("interpolates", v.interpolates);
    o.optional("updatedAt", v.updatedAt);
}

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

// The two parts are judged separately: a decomposition with an unknown version or an invalid shape
// goes to unreadDecomposition, while the stretch scan beside it can still load. The `removed`
// field is read either way, so it can be present while `decomposition` is absent.
void fromJson(const Json& in, RecordingICAReview& v) {
    ObjectReader o(in);
    readReviewPart(o, "stretchScan", kBadStretchScanSummaryVersion, v.stretchScan, v.unreadStretchScan,
                   [](const BadStretchScanSummary& s) { return s.hasValidShape(); });
    o.optional("updatedAt", v.updatedAt);
    readReviewPart(o, "decomposition", kICADecompositionVersion, v.decomposition, v.unreadDecomposition,
                   [](const ICADecomposition& d) { return d.hasValidShape(); });
    o.optional("removed", v.removed);
}

}  // namespace nevo
