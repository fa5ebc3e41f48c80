/*
 * Builds the summary rows of an overview from a channel grouping, and the wording that goes with
 * them. The labels-only specs obtains the grouping and hands it to the two-argument specs, which
 * makes the rows and returns the grouping's kind beside them. That kind is what
 * recordingOverviewGroupingWord and recordingOverviewSummaryRowsDefinition take, so the
 * description can match the rows. Members are positions in the label list passed in, so rows and
 * labels must come from the same list.
 */
#include "analysis/overview/RecordingOverviewSummary.h"

#include "base/Numbers.h"

namespace nevo {

RecordingOverviewGrouping RecordingOverviewGrouping::of(const std::vector<std::string>&) {
    // The label grouping of signal preparation is not in this tree yet: every recording takes
    // the all-channel average until it is.
    return {};
}

// The plural only appends "s", so a noun must form its plural that way; a count of 0 also takes
// the plural.
std::string countPhrase(std::int64_t count, const std::string& noun) {
    if (count == 1) return "1 " + noun;
    return numbers::integer(count) + " " + noun + "s";
}

bool allLabelsContainHyphen(const std::vector<std::int64_t>& members,
                            const std::vector<std::string>& labels) {
    for (const std::int64_t m : members) {
        // A position outside the label list answers false instead of indexing past the vector.
        if (m < 0 || m >= static_cast<std::int64_t>(labels.size())) return false;
        if (labels[static_cast<std::size_t>(m)].find('-') == std::string::npos) return false;
    }
    return true;
}

std::string recordingOverviewGroupingWord(RecordingOverviewGrouping::Kind kind) {
    switch (kind) {
        case RecordingOverviewGrouping::Kind::hemisphere:
            return "hemisphere";
        case RecordingOverviewGrouping::Kind::shaft:
            return "shaft";
        case RecordingOverviewGrouping::Kind::none:
            break;
    }
    return "none";
}

// The wording must follow what specs builds for the same kind; a changed rule there needs a
// changed sentence here.
std::string recordingOverviewSummaryRowsDefinition(RecordingOverviewGrouping::Kind kind,
                                                   std::int64_t analysedChannels) {
    switch (kind) {
        case RecordingOverviewGrouping::Kind::shaft:
            return "One row per electrode shaft (the label's letters before the contact number; heart, "
                   "muscle, "
                   "eye and marker inputs in none), each the mean of its channels' power; then each channel";
        case RecordingOverviewGrouping::Kind::hemisphere:
            return "Left and right hemisphere rows (and midline), each the mean of that side's channels' "
                   "power, "
                   "from their 10-20 / 10-10 positions (x below 0 left, above 0 right, 0 midline); then each "
                   "channel";
        case RecordingOverviewGrouping::Kind::none:
            break;
    }
    // The same threshold of 2 as in specs: below it there is no average row, so the text speaks of
    // the single channel.
    if (analysedChannels >= 2)
        return "The mean of every channel's power at each time and frequency (power averaged, then shown in "
               "dB); "
               "then each channel";
    return "One channel: its own row";
}

RecordingOverviewSummarySpec::Result RecordingOverviewSummarySpec::specs(
    const std::vector<std::string>& labels) {
    return specs(labels, RecordingOverviewGrouping::of(labels));
}

// Groups become rows one to one and in the given order, an empty group included. The specs are
// filled by position, so the braces depend on the field order id, label, kind, members.
RecordingOverviewSummarySpec::Result RecordingOverviewSummarySpec::specs(
    const std::vector<std::string>& labels, const RecordingOverviewGrouping& grouping) {
    Result out;
    out.kind = grouping.kind;
    switch (grouping.kind) {
        case RecordingOverviewGrouping::Kind::shaft:
            for (const auto& g : grouping.groups) {
                // The noun is chosen per group: a group named A with "A1-A2" and "A2-A3" reads "A,
                // 2 bipolar pairs", while a single label without a hyphen turns the whole group
                // into contacts.
                const std::string noun =
                    allLabelsContainHyphen(g.members, labels) ? "bipolar pair" : "contact";
                out.specs.push_back({g.id, g.name + ", " + countPhrase(std::int64_t(g.members.size()), noun),
                                     RecordingOverviewRowKind::group, g.members});
            }
            break;
        case RecordingOverviewGrouping::Kind::hemisphere:
            for (const auto& g : grouping.groups)
                out.specs.push_back({g.id,
                                     g.name + ", " + countPhrase(std::int64_t(g.members.size()), "channel"),
                                     RecordingOverviewRowKind::group, g.members});
            break;
        case RecordingOverviewGrouping::Kind::none:
            // An average of one channel would only repeat that channel's row, so one label, or
            // none, leaves specs empty.
            if (labels.size() >= 2) {
                RecordingOverviewSummarySpec average{
                    "average",
                    "Average of " + numbers::integer(std::int64_t(labels.size())) + " channels",
                    RecordingOverviewRowKind::average,
                    {}};
                // The average lists every position from 0 to the last label, so its members can be
                // read like those of a group.
                for (std::size_t i = 0; i < labels.size(); ++i) average.members.push_back(std::int64_t(i));
                out.specs.push_back(std::move(average));
            }
            break;
    }
    return out;
}

}  // namespace nevo
