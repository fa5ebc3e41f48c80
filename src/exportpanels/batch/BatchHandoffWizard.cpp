/*
 * Holds the rules of the batch export wizard, apart from any drawing: it turns the choices in
 * BatchHandoffState into a window plan, step texts, a stored draft and job actions. evaluate picks
 * the recordings first, then plans their windows and runs the preflight on that plan. Functions
 * that take a BatchEvaluation expect one made from the state they are given. Drafts leave through
 * buildDraft and saveDraft and return through restoreDraft, and generate starts a job from the
 * stored draft. Lists, clock and identifiers come from BatchHandoffModel, which evaluationSnapshot
 * can replace with a copy.
 */
#include "exportpanels/batch/BatchHandoffWizard.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iterator>
#include <unordered_map>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "analysis/AnalysisDataSources.h"
#include "base/FramePool.h"
#include "base/Numbers.h"
#include "export/handoff/BatchPreflight.h"
#include "kit/PhoneTimeTexts.h"
#include "model/common/ModelTexts.h"

namespace nevo::exportpanels::batch {

namespace {

// Moves an index in from each end until it meets a character that is not a space. Text made only
// of spaces leaves both indexes equal and gives an empty string.
std::string trimmed(std::string_view text) {
    // std::isspace is undefined for negative values, so bytes above 127, as in UTF-8 text, must
    // arrive as unsigned char.
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    std::size_t a = 0, b = text.size();
    while (a < b && isSpace(static_cast<unsigned char>(text[a]))) ++a;
    while (b > a && isSpace(static_cast<unsigned char>(text[b - 1]))) --b;
    return std::string(text.substr(a, b - a));
}

// Changes the first byte only, so "partial" becomes "Partial"; the check keeps an empty text from
// being indexed.
std::string capitalised(std::string_view raw) {
    std::string out(raw);
    if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

// Works byte by byte, which suits the UUID texts that become window ids here.
std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Forms the plural by adding an "s", so it fits only nouns that take one: 1 gives "1 window", 0
// gives "0 windows".
std::string plural(std::int64_t n, std::string_view noun) {
    return numbers::integer(n) + " " + std::string(noun) + (n == 1 ? "" : "s");
}

std::string capitalisedView(BatchJobStatus status) {
    return capitalised(enums::toRaw(status));
}

// Steps are compared and counted by this number, so their enumerators must stay consecutive and in
// screen order.
int raw(BatchHandoffStep step) {
    return static_cast<int>(step);
}

// Collects the channels' own index values, which are not positions in the returned list.
std::vector<std::int64_t> selectedSignalIndexes(const Recording& recording) {
    std::vector<std::int64_t> out;
    for (const auto& channel : recording.selectedSignalChannels()) out.push_back(channel.index);
    return out;
}

// One candidate window of a recording before it becomes a definition. Its texts point into what
// the plan reads (the state's manual list, the recording's Saved Windows, the constants below);
// a segment carries its number instead of a label.
struct Candidate {
    // Set for a Saved Window, and for a manual entry that came with such an id.
    std::optional<Uuid> savedWindowId;
    // Empty when the window brings no id of its own; the plan then derives one from the saved id
    // or from the positions.
    std::string_view windowId;
    std::string_view label;
    std::int64_t segment = 0;  // "Segment N" from 1; 0 for a window with its own label
    double start = 0;
    double duration = 0;
    std::string_view warning;
    bool isShortTail = false;
};

// Below this many windows one thread writes the definitions sooner than several share them.
constexpr std::size_t kParallelPlanWindows = 2000;

constexpr std::string_view kShortTailWarning =
    "Shorter final tail segment; direct comparability may be reduced.";
constexpr std::string_view kMissingSavedWindowWarning =
    "This recording has no Saved Window. Choose another window mode or save a window first.";
constexpr std::string_view kSkippedWarning = "Skipped because this window overlaps an Excluded Window.";
constexpr std::string_view kOverlapWarning =
    "This window overlaps an Excluded Window and will be generated because skip is off.";

std::string_view windowModeTitle(BatchHandoffWindowMode mode) {
    switch (mode) {
        case BatchHandoffWindowMode::fixed:
            return "Same Range for Every Recording";
        case BatchHandoffWindowMode::perRecording:
            return "Set a Range for Each Recording";
        case BatchHandoffWindowMode::fullRecordingSegments:
            return "Split Full Recordings into Segments";
        case BatchHandoffWindowMode::reviewedWindows:
            return "Older Window Choice (Needs Review)";
        case BatchHandoffWindowMode::savedWindows:
            return "Use Saved Windows";
        case BatchHandoffWindowMode::manualList:
            return "Build a Window List";
    }
    return "";
}

// An upper estimate of the segments of one recording, without building them.
double segmentEstimate(double duration, double length, double overlap) {
    // The comparisons are written as negations so that a NaN, for which every ordering test is
    // false, also gives an estimate of 0.
    if (!(duration > 0) || !(length > 0) || !(overlap >= 0) || !(overlap < 100)) return 0;
    // The distance between segment starts: a length of 10 with 50 percent overlap gives 5, so 60
    // seconds are estimated at 60 / 5 + 1 = 13 segments.
    const double step = length * (1 - overlap / 100);
    // An extremely small length can round the step down to zero, which must not reach the
    // division.
    if (!(step > 0)) return 0;
    return duration / step + 1;
}

// Writes `value` in decimal at `at`, left-padded with zeros to `width` digits; returns the end.
// `at` needs room for max(width, 20) characters.
char* writePadded(char* at, std::int64_t value, std::size_t width) {
    // A 64-bit integer needs at most 20 characters with its sign, so the conversion cannot run out
    // of room.
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    const auto count = static_cast<std::size_t>(end - digits.data());
    // Pads only what is missing: 7 with width 3 becomes "007", while 12345 with width 4 stays as
    // it is.
    if (count < width) at = std::fill_n(at, width - count, '0');
    return std::copy(digits.data(), end, at);
}

// "Segment N" and "r%03d-w%04d" are written in place: a plan made again reuses their storage.
void writeSegmentLabel(std::string& out, std::int64_t segment) {
    // The prefix takes the first 8 characters, and the number is written right behind it without
    // padding.
    std::array<char, 32> text{'S', 'e', 'g', 'm', 'e', 'n', 't', ' '};
    char* end = writePadded(text.data() + 8, segment, 0);
    out.assign(text.data(), end);
}

// Recording 2 and window 15 give "r002-w0015". Numbers that need more digits than the padding
// simply make the id longer.
void writePositionalWindowId(std::string& out, std::int64_t recordingPosition, std::int64_t windowPosition) {
    // Two numbers of up to 20 characters and the three fixed letters and dash need 43 characters
    // at most.
    std::array<char, 48> text{'r'};
    char* at = writePadded(text.data() + 1, recordingPosition, 3);
    *at++ = '-';
    *at++ = 'w';
    at = writePadded(at, windowPosition, 4);
    out.assign(text.data(), at);
}

// Assigns `from` to `to` where they differ. A plan made again over the definitions of the last one
// finds the same channel labels in every window, so it only reads them.
void assignLabels(std::vector<std::string>& to, const std::vector<std::string>& from) {
    // With another number of labels the lists have to be copied anyway, so nothing is compared.
    if (to.size() != from.size()) {
        to = from;
        return;
    }
    for (std::size_t i = 0; i < from.size(); ++i) {
        const std::string& a = from[i];
        std::string& b = to[i];
        const std::size_t n = a.size();
        // The lengths are compared first, which also keeps the loop below from reading past the
        // end of the shorter label.
        bool same = b.size() == n;
        // Labels are a few bytes: a plain loop beats a call to memcmp.
        for (std::size_t k = 0; same && k < n; ++k) same = a[k] == b[k];
        if (!same) b = a;
    }
}

// Writes only when the text differs, so a definition that is used again keeps its string and
// storage.
void assignText(std::optional<std::string>& to, std::string_view from) {
    if (!to)
        to.emplace(from);
    else if (*to != from)
        to->assign(from);
}

// The Excluded Windows of one recording sorted by start, with the latest end among each prefix:
// a window overlaps one of them exactly when, among those starting before the window ends, the
// latest end lies after the window's start. Entries whose start or end is not a number never
// overlap anything under the strict test, so they are left out.
class ExcludedIndex {
public:
    // Rebuilds the index for one recording: collect the spans, sort them by start, then carry the
    // latest end forward. The clear keeps the vector's storage for the next use.
    void reset(const std::vector<ExcludedAnalysisWindow>& excluded) {
        spans_.clear();
        for (const auto& x : excluded) {
            const double end = x.startTime + x.duration;
            // A NaN start would also break the ordering that std::sort requires.
            if (std::isnan(x.startTime) || std::isnan(end)) continue;
            spans_.push_back({x.startTime, end});
        }
        std::sort(spans_.begin(), spans_.end(),
                  [](const Span& a, const Span& b) { return a.start < b.start; });
        // Spans 0 to 100 and 10 to 20 get latest ends of 100 and 100. A window from 50 to 60 is
        // therefore found, although the last span starting before it ended at 20.
        for (std::size_t i = 1; i < spans_.size(); ++i)
            spans_[i].latestEnd = std::max(spans_[i].latestEnd, spans_[i - 1].latestEnd);
    }

    // Whether [start, start + duration) overlaps one of them, as overlapsExcludedWindow decides.
    bool overlaps(double start, double duration) const {
        const double end = start + duration;
        // A binary search for the first span that starts at or after the window's end. It depends
        // on the sorting done in reset.
        const auto before =
            std::partition_point(spans_.begin(), spans_.end(), [&](const Span& x) { return x.start < end; });
        // With no earlier span there is nothing to overlap. The strict comparison lets a window
        // begin exactly where an excluded one ends.
        return before != spans_.begin() && start < std::prev(before)->latestEnd;
    }

private:
    struct Span {
        double start;
        double latestEnd;  // first the entry's own end, then the latest end up to it
    };
    std::vector<Span> spans_;
};

}  // namespace

// ---- recordings and channels ----

std::vector<Recording> selectedRecordings(const BatchHandoffState& state, const BatchHandoffModel& model) {
    // Whatever the mode, the result follows the order of the library and holds copies, so project
    // order and selection order have no effect on window positions.
    const auto& library = model.recordings();
    switch (state.recordingMode) {
        case BatchRecordingSelection::allRecent:
            return library;
        case BatchRecordingSelection::project: {
            // A project mode without a chosen project, or with one that no longer exists, selects
            // nothing.
            if (!state.selectedProjectID) return {};
            const auto& projects = model.researchProjects();
            const auto project =
                std::find_if(projects.begin(), projects.end(),
                             [&](const ResearchProject& p) { return p.id == *state.selectedProjectID; });
            if (project == projects.end()) return {};
            // The set makes each lookup quick and lets an id listed twice count once. Ids that are
            // not in the library drop out.
            const std::set<Uuid> ids(project->recordingIds.begin(), project->recordingIds.end());
            std::vector<Recording> out;
            for (const auto& r : library)
                if (ids.count(r.id)) out.push_back(r);
            return out;
        }
        case BatchRecordingSelection::manual: {
            std::vector<Recording> out;
            for (const auto& r : library)
                if (state.selectedRecordingIDs.count(r.id)) out.push_back(r);
            return out;
        }
    }
    return {};
}

// A display name that is empty or made only of spaces gives way to the anonymized id, so a row has
// a name to show.
std::string batchRecordingLabel(const Recording& recording) {
    std::string name = trimmed(recording.displayName);
    return name.empty() ? recording.anonymizedRecordingId : name;
}

// Keeps a label only when exactly one eligible channel carries it, because a repeated label could
// not tell which channel is meant. Eligible channels Fp1, Cz and Cz leave just Fp1.
std::set<std::string> uniqueVoltageLabels(const Recording& recording) {
    std::map<std::string, int> counts;
    for (const auto& channel : recording.channels)
        if (ResearchExportEngine::isEligibleSignalChannel(channel)) ++counts[channel.label];
    std::set<std::string> out;
    for (const auto& [label, n] : counts)
        if (n == 1) out.insert(label);
    return out;
}

// Starts with the first recording's unique labels and intersects them with those of the others. A
// label repeated within one recording is therefore not shared, even if the rest have it once.
std::vector<std::string> commonChannels(const std::vector<Recording>& recordings) {
    if (recordings.empty()) return {};
    std::set<std::string> common = uniqueVoltageLabels(recordings.front());
    // Stops as soon as nothing is shared, since further recordings can only remove labels.
    for (std::size_t i = 1; i < recordings.size() && !common.empty(); ++i) {
        const std::set<std::string> next = uniqueVoltageLabels(recordings[i]);
        std::set<std::string> both;
        // std::set_intersection needs both ranges sorted alike, which the two sets provide.
        std::set_intersection(common.begin(), common.end(), next.begin(), next.end(),
                              std::inserter(both, both.end()));
        common = std::move(both);
    }
    // std::string compares bytes, which for UTF-8 is code-point order.
    return {common.begin(), common.end()};
}

// Returns the channel's own index, not its position. The first eligible match wins; for a label
// from commonChannels it is the only one.
std::optional<std::int64_t> channelIndex(std::string_view label, const Recording& recording) {
    for (const auto& channel : recording.channels)
        if (channel.label == label && ResearchExportEngine::isEligibleSignalChannel(channel))
            return channel.index;
    return std::nullopt;
}

// The order of the result depends on the mode: shared channels follow the sorted labels, so that
// recordings line up, while a selection per recording follows the recording's channel list.
std::vector<std::int64_t> channelIndexes(const BatchHandoffState& state, const Recording& recording,
                                         const std::vector<std::string>& common) {
    std::vector<std::int64_t> out;
    switch (state.channelMode) {
        case BatchHandoffChannelMode::commonChannels:
            for (const auto& label : common)
                if (const auto index = channelIndex(label, recording)) out.push_back(*index);
            return out;
        case BatchHandoffChannelMode::perRecordingSelection: {
            std::set<std::int64_t> chosen;
            // A stored entry counts even when it is empty, meaning that no channel is chosen. Only
            // a missing entry falls back to the recording's selected signals.
            if (const auto entry = state.perRecordingChannels.find(recording.id);
                entry != state.perRecordingChannels.end())
                chosen = entry->second;
            else
                for (const auto index : selectedSignalIndexes(recording)) chosen.insert(index);
            // Goes through the recording's channels rather than the chosen set, so stale indexes
            // and ineligible channels fall away.
            for (const auto& channel : recording.channels)
                if (chosen.count(channel.index) && ResearchExportEngine::isEligibleSignalChannel(channel))
                    out.push_back(channel.index);
            return out;
        }
        case BatchHandoffChannelMode::visibleSelectedChannels:
            return analyzableChannelIndexes(selectedSignalIndexes(recording), recording);
    }
    return out;
}

// Looks labels up by channel index. An index that the recording does not have is left out, in
// which case the result is shorter than the input.
std::vector<std::string> channelLabels(const std::vector<std::int64_t>& indexes, const Recording& recording) {
    std::vector<std::string> out;
    out.reserve(indexes.size());
    for (const auto index : indexes) {
        const auto channel = std::find_if(recording.channels.begin(), recording.channels.end(),
                                          [&](const EDFChannel& c) { return c.index == index; });
        if (channel != recording.channels.end()) out.push_back(channel->label);
    }
    return out;
}

// Fills in a starting selection for recordings that have none.
void seedPerRecordingChannels(BatchHandoffState& state, const BatchHandoffModel& model) {
    for (const auto& recording : model.recordings()) {
        // An existing entry is kept even if it is empty, so clearing all of a recording's channels
        // survives another call.
        if (state.perRecordingChannels.count(recording.id)) continue;
        const auto kept = analyzableChannelIndexes(selectedSignalIndexes(recording), recording);
        state.perRecordingChannels[recording.id] = std::set<std::int64_t>(kept.begin(), kept.end());
    }
}

// A missing entry reads as not selected, whereas channelIndexes falls back to the selected signals
// for it. seedPerRecordingChannels has to run first for the two to agree.
bool isChannelSelected(const BatchHandoffState& state, const Uuid& recording, std::int64_t index) {
    const auto entry = state.perRecordingChannels.find(recording);
    return entry != state.perRecordingChannels.end() && entry->second.count(index) != 0;
}

// Creates the entry when it is missing. Switching on one channel of an unseeded recording
// therefore starts from an empty set.
void setChannelSelected(BatchHandoffState& state, const Uuid& recording, std::int64_t index, bool on) {
    auto& set = state.perRecordingChannels[recording];
    if (on)
        set.insert(index);
    else
        set.erase(index);
}

// ---- the window plan ----

std::optional<PreprocessingRun> preprocessingRun(const BatchHandoffState& state, const Recording& recording,
                                                 const BatchHandoffModel& model) {
    switch (state.sourceMode) {
        case BatchHandoffSourceMode::raw:
            return std::nullopt;
        case BatchHandoffSourceMode::latestPreparedRun: {
            auto runs = model.preprocessingRuns(recording.id);
            if (runs.empty()) return std::nullopt;
            // "Latest" means the first run in the model's list; no dates are compared here.
            return runs.front();
        }
        case BatchHandoffSourceMode::specificPreparedRun: {
            const auto chosen = state.specificRunIDs.find(recording.id);
            // No run has been chosen for this recording, and a chosen run that has since gone ends
            // the same way. The planned windows then carry no run id, although they keep the
            // source mode.
            if (chosen == state.specificRunIDs.end()) return std::nullopt;
            for (auto& run : model.preprocessingRuns(recording.id))
                if (run.id == chosen->second) return run;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Gives the same text as the plan's in-place writer, as a new string.
std::string positionalWindowId(std::int64_t recordingPosition, std::int64_t windowPosition) {
    std::string out;
    writePositionalWindowId(out, recordingPosition, windowPosition);
    return out;
}

// Both tests are strict, so windows that merely touch do not overlap: 0 to 10 is clear of an
// excluded window from 10 to 15. ExcludedIndex must keep deciding in the same way.
bool overlapsExcludedWindow(double start, double duration, const ExcludedAnalysisWindow& excluded) {
    return start < excluded.startTime + excluded.duration && excluded.startTime < start + duration;
}

// Zero gives no note; one and more differ in the plural of "segment".
std::optional<std::string> tailNote(std::int64_t shortTailCount) {
    if (shortTailCount < 1) return std::nullopt;
    return numbers::integer(shortTailCount) + " shorter final segment" + (shortTailCount == 1 ? "" : "s") +
           " will show a comparison warning.";
}

namespace {

// Has the kernel map the pages of [begin, begin + bytes) for writing, slices side by side on the
// frame pool's threads: a first plan's definitions are tens of megabytes of fresh memory, whose
// page faults would otherwise come one after the other on the thread that constructs them. The
// memory's contents are not touched; where the kernel cannot do it, the faults come as before.
void mapForWriting(void* begin, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    constexpr std::uintptr_t kPage = 4096;
    constexpr std::uintptr_t kSlice = 1 << 20;
    // The start is rounded up and the end down to whole pages, since neighbouring memory may share
    // the outer ones. A block from 5000 to 15000 leaves 8192 to 12288; the edges are mapped when
    // first written.
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(begin) + kPage - 1) / kPage * kPage;
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(begin) + bytes) / kPage * kPage;
    // Less than one whole page leaves nothing to map, and the subtraction below must not wrap
    // around.
    if (to <= from) return;
    // Rounds up, so 2.5 MiB becomes three slices, the last of them cut off at `to`.
    const std::size_t slices = static_cast<std::size_t>((to - from + kSlice - 1) / kSlice);
    FramePool::shared().run(slices, [&](std::size_t i, unsigned) {
        const std::uintptr_t a = from + i * kSlice;
        ::madvise(reinterpret_cast<void*>(a), static_cast<std::size_t>(std::min(kSlice, to - a)),
                  MADV_POPULATE_WRITE);
    });
#else
    (void)begin;
    (void)bytes;
#endif
}

}  // namespace

// Plans in two passes: the first asks the model and counts the windows, the second fills in the
// definitions. Too many windows give an empty plan marked tooLarge. `reuse` only lends its
// storage, and its length does not matter.
BatchWindowPlan planWindows(const BatchHandoffState& state, const std::vector<Recording>& recordings,
                            BatchHandoffModel& model, std::vector<BatchHandoffWindowDefinition> reuse) {
    BatchWindowPlan out;
    // This older mode has no rule for building windows. The empty plan leaves the windows step
    // incomplete until another mode is chosen.
    if (state.windowMode == BatchHandoffWindowMode::reviewedWindows) return out;
    if (state.windowMode == BatchHandoffWindowMode::fullRecordingSegments) {
        double estimate = 0;
        for (const auto& r : recordings)
            estimate += segmentEstimate(r.durationSeconds, state.segmentLength, state.overlapPercent);
        // A quick stop before any segment is built. The margin of 3 per recording allows for the
        // estimate being too high; the exact count is checked further down. An infinite estimate
        // also ends here, ahead of the reserve.
        if (estimate >
            static_cast<double>(kMaximumBatchWindows) + 3.0 * static_cast<double>(recordings.size())) {
            out.tooLarge = true;
            return out;
        }
        // Reserving now lets the later resize stay within this memory, which is the condition for
        // mapping its pages in advance.
        reuse.reserve(static_cast<std::size_t>(estimate));
    }
    // Definitions of an earlier plan are overwritten in place: their texts and lists keep their
    // storage, so a plan made again allocates next to nothing.
    out.windows = std::move(reuse);
    // Shared labels are worked out once for the whole plan; the other channel modes do not read
    // them.
    const std::vector<std::string> common = state.channelMode == BatchHandoffChannelMode::commonChannels
                                                ? commonChannels(recordings)
                                                : std::vector<std::string>{};
    // First what each recording's windows come from, asked of the model in recording order; then
    // the definitions, recording by recording side by side on the helper threads (a first plan
    // allocates the texts and lists of tens of thousands of them).
    struct Part {
        // Points into the caller's list, which must stay unchanged until the plan is finished.
        const Recording* recording = nullptr;
        std::int64_t position = 0;
        std::size_t first = 0;  // of its definitions in the plan
        std::vector<Candidate> candidates;
        // Moving a Part hands over the vector's buffer without moving its elements, so the views
        // into the labels remain valid.
        std::vector<SavedResearchWindow> saved;  // the candidates' texts point into it
        std::vector<std::int64_t> indexes;
        std::vector<std::string> labels;
        std::optional<PreprocessingRun> run;
        ExcludedIndex excluded;
        // One id for each candidate, fetched in the first pass so that the threads need not call
        // the model.
        std::vector<Uuid> ids;
        // Counted per recording and added up at the end, so the threads share no counter.
        std::int64_t skipped = 0;
        std::int64_t shortTails = 0;
    };
    std::vector<Part> parts;
    parts.reserve(recordings.size());
    std::size_t used = 0;
    std::int64_t position = 0;
    for (const auto& recording : recordings) {
        // Counts each selected recording, even one that gets no windows, so "r003" stands for the
        // third selected recording whatever the others contain.
        ++position;
        Part part;
        std::vector<Candidate>& candidates = part.candidates;
        std::vector<SavedResearchWindow>& saved = part.saved;
        switch (state.windowMode) {
            case BatchHandoffWindowMode::fixed:
                // The range is stored as start and length: 5 to 35 becomes a start of 5 and a
                // duration of 30.
                candidates.push_back({{},
                                      {},
                                      "Fixed window",
                                      0,
                                      state.fixedStart,
                                      state.fixedEnd - state.fixedStart,
                                      {},
                                      false});
                break;
            case BatchHandoffWindowMode::perRecording: {
                const auto s = state.perRecordingStart.find(recording.id);
                const auto e = state.perRecordingEnd.find(recording.id);
                // The defaults are 0 and 30 seconds, or the whole recording when it is shorter, so
                // 12 seconds give 0 to 12. perRecordingStartValue and perRecordingEndValue show
                // the same defaults and must change together with these.
                const double start = s == state.perRecordingStart.end() ? 0 : s->second;
                const double end =
                    e == state.perRecordingEnd.end() ? std::min(recording.durationSeconds, 30.0) : e->second;
                candidates.push_back({{}, {}, "Per-recording window", 0, start, end - start, {}, false});
                break;
            }
            case BatchHandoffWindowMode::fullRecordingSegments:
                // The segment's index goes where its label number is kept, and the label text is
                // written from it later.
                for (const auto& segment : PlannedBatchSegment::plan(
                         recording.durationSeconds, state.segmentLength, state.overlapPercent))
                    candidates.push_back({{},
                                          {},
                                          {},
                                          segment.index,
                                          segment.startSeconds,
                                          segment.durationSeconds,
                                          segment.isShortTail ? kShortTailWarning : std::string_view{},
                                          segment.isShortTail});
                break;
            case BatchHandoffWindowMode::savedWindows:
                // The copy is stored in the part before views into its labels are taken.
                saved = model.savedWindows(recording.id);
                for (const auto& w : saved)
                    candidates.push_back({w.id, {}, w.label, 0, w.start, w.duration, {}, false});
                // A recording without Saved Windows gets a placeholder of zero length with a
                // warning, so it stays visible in the plan.
                if (saved.empty())
                    candidates.push_back(
                        {{}, {}, "Missing Saved Window", 0, 0, 0, kMissingSavedWindowWarning, false});
                break;
            case BatchHandoffWindowMode::manualList:
                // Manual windows keep the order of the list within their recording. The candidates
                // hold views into the state, which must not change during planning.
                for (const auto& w : state.manualWindows)
                    if (w.recordingId == recording.id)
                        candidates.push_back({w.savedWindowId,
                                              w.windowId,
                                              w.windowLabel,
                                              0,
                                              w.startSeconds,
                                              w.durationSeconds,
                                              {},
                                              false});
                break;
            case BatchHandoffWindowMode::reviewedWindows:
                break;
        }
        // A recording without windows takes no room in the plan, but it has already used up its
        // position.
        if (candidates.empty()) continue;
        // The limit applies to the total over the recordings. Going past it drops the partial
        // plan, so the result is either complete or empty.
        if (used + candidates.size() > static_cast<std::size_t>(kMaximumBatchWindows)) {
            out = BatchWindowPlan{};
            out.tooLarge = true;
            return out;
        }

        // What every window of this recording shares.
        part.recording = &recording;
        part.position = position;
        // Gives this part the range from `first` up to `first` plus its number of candidates. The
        // ranges do not overlap, which is what lets several threads write the definitions without
        // locks.
        part.first = used;
        part.indexes = channelIndexes(state, recording, common);
        part.labels = channelLabels(part.indexes, recording);
        part.run = preprocessingRun(state, recording, model);
        part.excluded.reset(model.excludedWindows(recording.id));
        part.ids = model.newUuids(candidates.size());
        used += candidates.size();
        parts.push_back(std::move(part));
    }
    if (out.windows.size() < used) {
        // Mapping pays off only for many new definitions, and only if they fit the present
        // capacity. Otherwise the resize would move to other memory and the mapped pages would go
        // unused.
        if (used - out.windows.size() >= kParallelPlanWindows && used <= out.windows.capacity())
            mapForWriting(out.windows.data() + out.windows.size(),
                          (used - out.windows.size()) * sizeof(BatchHandoffWindowDefinition));
        out.windows.resize(used);
    }

    // Writes one recording's definitions. It changes nothing but its own part and that part's
    // range, and does not call the model, so calls for different parts can run at the same time.
    const auto fill = [&](std::size_t index, unsigned) {
        Part& part = parts[index];
        const Recording& recording = *part.recording;
        // The same raw label always cleans to the same text.
        std::unordered_map<std::string_view, std::string> cleaned;
        std::int64_t w = 0;
        for (std::size_t c = 0; c < part.candidates.size(); ++c) {
            const Candidate& candidate = part.candidates[c];
            // Window positions count from 1, like the recording positions.
            ++w;
            BatchHandoffWindowDefinition& d = out.windows[part.first + c];
            d.id = part.ids[c];
            d.recordingId = recording.id;
            if (d.recordingAnonymizedId != recording.anonymizedRecordingId)
                d.recordingAnonymizedId = recording.anonymizedRecordingId;
            // An id that the window brought along wins, so manual windows keep theirs across
            // plans. Next comes the Saved Window's id in lower case, and last the id made from the
            // positions.
            if (!candidate.windowId.empty())
                d.windowId.assign(candidate.windowId);
            else if (candidate.savedWindowId)
                d.windowId = lowerCase(candidate.savedWindowId->text());
            else
                writePositionalWindowId(d.windowId, part.position, w);
            if (candidate.segment > 0) {
                writeSegmentLabel(d.windowLabel, candidate.segment);  // clean already
            } else {
                // Labels often repeat within a recording, so each different one is cleaned once
                // and then copied.
                auto [it, fresh] = cleaned.try_emplace(candidate.label);
                if (fresh) it->second = sanitizedWindowLabel(candidate.label);
                d.windowLabel = it->second;
            }
            d.startSeconds = candidate.start;
            d.durationSeconds = candidate.duration;
            d.sourceMode = state.sourceMode;
            d.channelMode = state.channelMode;
            // Copying into the existing vector can use the storage it already has.
            d.selectedChannelIndexes = part.indexes;
            assignLabels(d.selectedChannels, part.labels);
            d.skipExcludedWindows = state.skipExcludedWindows;
            // The definition may come from an earlier plan, so old warnings have to go; clearing
            // keeps the vector's storage.
            d.warnings.clear();
            if (!candidate.warning.empty()) d.warnings.emplace_back(candidate.warning);
            // A new plan has no output yet. Values left in a reused definition would tie it to
            // something made before.
            d.bundleRelativePath.reset();
            d.manifestRelativePath.reset();
            d.checksum.reset();
            d.savedWindowId = candidate.savedWindowId;
            if (part.run) {
                d.preprocessingRunId = part.run->id;
                d.preprocessingRunName = part.run->name;
            } else {
                // Resetting is necessary here too, since the reused definition may still name a
                // run.
                d.preprocessingRunId.reset();
                d.preprocessingRunName.reset();
            }
            // Sorts the window into one of three outcomes: no overlap, overlap that is skipped, or
            // overlap that is generated with a warning.
            if (!part.excluded.overlaps(candidate.start, candidate.duration)) {
                d.status = BatchHandoffItemStatus::ready;
                assignText(d.exclusionDisposition, "no-overlap");
            } else if (state.skipExcludedWindows) {
                // A skipped window stays in the plan with its reason, so the screens can count it
                // and show it.
                d.status = BatchHandoffItemStatus::skipped;
                d.warnings.emplace_back(kSkippedWarning);
                assignText(d.exclusionDisposition, "skipped-overlap");
                ++part.skipped;
            } else {
                d.status = BatchHandoffItemStatus::ready;
                d.warnings.emplace_back(kOverlapWarning);
                assignText(d.exclusionDisposition, "generated-with-overlap-warning");
            }
            if (candidate.isShortTail) ++part.shortTails;
        }
    };
    // A recording is the smallest unit of work. A single recording is therefore filled on this
    // thread, however many windows it has.
    if (parts.size() > 1 && used >= kParallelPlanWindows)
        FramePool::shared().run(parts.size(), fill);
    else
        for (std::size_t i = 0; i < parts.size(); ++i) fill(i, 0);
    for (const Part& part : parts) {
        out.skippedCount += part.skipped;
        out.shortTailCount += part.shortTails;
    }
    // Cuts off what a longer earlier plan left behind: with 500 definitions reused and 120 needed,
    // the last 380 are dropped.
    out.windows.resize(used);
    return out;
}

// Runs selection, shared channels, plan and preflight for one state. `reuse` takes the windows of
// an earlier evaluation to save allocations.
BatchEvaluation evaluate(const BatchHandoffState& state, BatchHandoffModel& model,
                         std::vector<BatchHandoffWindowDefinition> reuse) {
    BatchEvaluation e;
    e.recordings = selectedRecordings(state, model);
    e.commonChannels = commonChannels(e.recordings);
    // The recordings are stored in the result first and planned from there, so the plan and the
    // preflight see the same list.
    e.plan = planWindows(state, e.recordings, model, std::move(reuse));
    e.preflight = model.preflight(e.recordings, e.plan.windows);
    return e;
}

namespace {

// The model's lists as they were when the copy was made.
class EvaluationSnapshot final : public BatchHandoffModel {
public:
    std::vector<Recording> library;
    std::vector<ResearchProject> projects;
    // The three maps hold entries only for the recordings that were selected when the copy was
    // made.
    std::map<Uuid, std::vector<PreprocessingRun>> runs;
    std::map<Uuid, std::vector<SavedResearchWindow>> saved;
    std::map<Uuid, std::vector<ExcludedAnalysisWindow>> excluded;
    // One fixed time, used both by now() and by the preflight.
    Timestamp clock;

    const std::vector<Recording>& recordings() const override { return library; }
    const std::vector<ResearchProject>& researchProjects() const override { return projects; }
    std::vector<PreprocessingRun> preprocessingRuns(const Uuid& r) const override { return lookup(runs, r); }
    std::vector<SavedResearchWindow> savedWindows(const Uuid& r) const override { return lookup(saved, r); }
    std::vector<ExcludedAnalysisWindow> excludedWindows(const Uuid& r) const override {
        return lookup(excluded, r);
    }
    // Drafts, jobs and commands do nothing in a snapshot; it answers just what an evaluation asks
    // for.
    std::optional<BatchHandoffDraft> batchHandoffDraft() const override { return std::nullopt; }
    bool saveBatchHandoffDraft(const BatchHandoffDraft&) override { return false; }
    const std::vector<BatchHandoffJob>& batchJobs() const override { return jobs_; }
    std::optional<std::string> batchRuntimeFailure(const Uuid&) const override { return std::nullopt; }
    bool isBatchWorkerRunning(const Uuid&) const override { return false; }
    bool isAnyBatchWorkerRunning() const override { return false; }
    bool isCompletedBatchOutputMissing(const BatchHandoffJob&) const override { return false; }
    BatchHandoffPreflightResult preflight(const std::vector<Recording>& r,
                                          const std::vector<BatchHandoffWindowDefinition>& w) override {
        return ResearchExportEngine::batchHandoffPreflight(r, w, clock);
    }
    std::optional<Uuid> startBatchHandoffJob(const BatchHandoffDraft&, const std::vector<Recording>&,
                                             const BatchHandoffPreflightResult&) override {
        return std::nullopt;
    }
    void cancelBatchJob(const Uuid&) override {}
    void retryBatchJob(const Uuid&) override {}
    void rebuildMissingBatchExport(const Uuid&) override {}
    Timestamp now() const override { return clock; }
    // Identifiers are still freshly generated, so two evaluations of one snapshot differ in their
    // window ids.
    Uuid newUuid() override { return Uuid::random(); }
    std::vector<Uuid> newUuids(std::size_t count) override { return Uuid::randomMany(count); }

private:
    template <class T>
    static std::vector<T> lookup(const std::map<Uuid, std::vector<T>>& m, const Uuid& id) {
        // A recording without an entry reads as having an empty list, which also covers data that
        // was left out of the copy.
        const auto it = m.find(id);
        return it == m.end() ? std::vector<T>{} : it->second;
    }
    std::vector<BatchHandoffJob> jobs_;
};

}  // namespace

// Copies only what this state's evaluation reads, so the snapshot fits this state. Under a state
// with another source, window mode or selection, its lists could be empty for lack of copying.
std::unique_ptr<BatchHandoffModel> evaluationSnapshot(const BatchHandoffState& state,
                                                      const BatchHandoffModel& model) {
    auto copy = std::make_unique<EvaluationSnapshot>();
    copy->library = model.recordings();
    copy->projects = model.researchProjects();
    copy->clock = model.now();
    for (const auto& r : selectedRecordings(state, model)) {
        // Raw sources do not look at runs, so copying them would be wasted work; the Saved Windows
        // below are treated likewise.
        if (state.sourceMode != BatchHandoffSourceMode::raw) copy->runs[r.id] = model.preprocessingRuns(r.id);
        if (state.windowMode == BatchHandoffWindowMode::savedWindows)
            copy->saved[r.id] = model.savedWindows(r.id);
        copy->excluded[r.id] = model.excludedWindows(r.id);
    }
    return copy;
}

// Evaluates again only when the revision differs, so the caller has to change the number whenever
// the state or the model's lists change. The returned reference shows new contents after the next
// evaluation.
const BatchEvaluation& BatchEvaluationCache::get(std::uint64_t revision, const BatchHandoffState& state,
                                                 BatchHandoffModel& model) {
    if (revision_ != revision) {
        // The old windows are moved out and passed on as storage, just before the old value is
        // replaced.
        value_ = evaluate(state, model, std::move(value_.plan.windows));
        revision_ = revision;
        ++evaluations_;
    }
    return value_;
}

// ---- checks, steps and titles ----

bool isStepComplete(BatchHandoffStep step, const BatchHandoffState& state, const BatchEvaluation& e) {
    // Only recordings, windows and channels can be incomplete; the other steps start with usable
    // choices.
    switch (step) {
        case BatchHandoffStep::recordings:
            return !e.recordings.empty();
        case BatchHandoffStep::windows:
            return !e.plan.windows.empty();
        case BatchHandoffStep::sourceChannels:
            // An empty list of shared channels blocks this step only in the mode that depends on
            // it.
            return state.channelMode != BatchHandoffChannelMode::commonChannels || !e.commonChannels.empty();
        default:
            return true;
    }
}

// The result is also the furthest step that may be opened. With nothing incomplete, that is the
// last one.
BatchHandoffStep firstIncompleteStep(const BatchHandoffState& state, const BatchEvaluation& e) {
    for (const auto step : kAllBatchHandoffSteps)
        if (!isStepComplete(step, state, e)) return step;
    return BatchHandoffStep::checkGenerate;
}

// The later of the current and the furthest step, so going back does not lose the progress shown.
BatchHandoffStep reachedStep(const BatchHandoffState& state) {
    if (state.furthestStep && raw(*state.furthestStep) > raw(state.step)) return *state.furthestStep;
    return state.step;
}

std::string_view stepTitle(BatchHandoffStep step) {
    switch (step) {
        case BatchHandoffStep::output:
            return "Choose What to Export";
        case BatchHandoffStep::recordings:
            return "Choose Recordings";
        case BatchHandoffStep::windows:
            return "Choose Windows";
        case BatchHandoffStep::sourceChannels:
            return "Data Source & Channels";
        case BatchHandoffStep::options:
            return "Files to Include";
        case BatchHandoffStep::checkGenerate:
            return "Check Before Export";
    }
    return "";
}

std::string stepSummary(BatchHandoffStep step, const BatchHandoffState& state, const BatchEvaluation& e) {
    const bool gated = step != BatchHandoffStep::output && step != BatchHandoffStep::checkGenerate;
    // The state has a default for each of these choices, but showing it before the step was
    // reached would look like a decision. The first and last step show their text from the
    // beginning.
    if (gated && raw(reachedStep(state)) < raw(step)) return "Not set yet";
    switch (step) {
        case BatchHandoffStep::output:
            return state.outputMode == BatchHandoffWorkspaceMode::package ? "Export Batch Setup"
                                                                          : "Generate Complete Handoffs";
        case BatchHandoffStep::recordings: {
            std::string_view name =
                state.recordingMode == BatchRecordingSelection::allRecent ? "All Recordings"
                : state.recordingMode == BatchRecordingSelection::project ? "Recordings in a Project"
                                                                          : "Choose Recordings Manually";
            return std::string(name) + " | " +
                   numbers::integer(static_cast<std::int64_t>(e.recordings.size())) + " selected";
        }
        case BatchHandoffStep::windows:
            return std::string(windowModeTitle(state.windowMode));
        case BatchHandoffStep::sourceChannels: {
            std::string_view source = state.sourceMode == BatchHandoffSourceMode::raw
                                          ? "Raw | Original Recording Data"
                                      : state.sourceMode == BatchHandoffSourceMode::latestPreparedRun
                                          ? "Latest Saved Preprocessing Run"
                                          : "Choose a Saved Preprocessing Run for Each Recording";
            std::string_view channels = state.channelMode == BatchHandoffChannelMode::commonChannels
                                            ? "Channels Shared by All Recordings"
                                        : state.channelMode == BatchHandoffChannelMode::perRecordingSelection
                                            ? "Choose Channels for Each Recording"
                                            : "Saved or Currently Selected Channels";
            return std::string(source) + ", " + std::string(channels);
        }
        case BatchHandoffStep::options:
            return state.includePSD ? "Standard files and PSD outputs" : "Standard files";
        case BatchHandoffStep::checkGenerate:
            return "Ready, warnings and blocked windows";
    }
    return "";
}

// Builds the rows from two marks: how far the user has been and how far the choices are complete.
std::vector<BatchStepRow> stepRows(const BatchHandoffState& state, const BatchEvaluation& e) {
    const BatchHandoffStep limit = firstIncompleteStep(state, e);
    const BatchHandoffStep reached = reachedStep(state);
    std::vector<BatchStepRow> rows;
    for (const auto step : kAllBatchHandoffSteps) {
        BatchStepRow row;
        row.step = step;
        row.number = raw(step) + 1;
        row.title = std::string(stepTitle(step));
        row.summary = stepSummary(step, state, e);
        row.current = step == state.step;
        // The first incomplete step itself stays enabled, because that is where the missing choice
        // is made; rows after it are disabled.
        row.enabled = raw(step) <= raw(limit);
        // A step counts as done only if it lies before both marks. If an earlier choice becomes
        // incomplete again, the steps from there on lose their mark.
        row.done = !row.current && raw(step) < raw(reached) && raw(step) < raw(limit);
        row.accessibilityLabel = "Step " + numbers::integer(row.number) + ", " + row.title;
        row.accessibilityValue = row.current ? "Current step, " + row.summary
                                 : row.done  ? "Done, " + row.summary
                                             : row.summary;
        row.identifier = "BatchHandoffStep-" + numbers::integer(row.number);
        rows.push_back(std::move(row));
    }
    return rows;
}

// The count of 6 is written out here and must follow the number of steps.
std::string stepIndicatorLabel(const BatchHandoffState& state) {
    return "Step " + numbers::integer(raw(state.step) + 1) + " of 6, " + std::string(stepTitle(state.step));
}

// Only moves forward. While the user has seen nothing but the first step, the mark remains unset.
void recordFurthestStep(BatchHandoffState& state, BatchHandoffStep newStep) {
    if (!state.furthestStep) {
        if (newStep != BatchHandoffStep::output) state.furthestStep = newStep;
    } else if (raw(newStep) > raw(*state.furthestStep)) {
        state.furthestStep = newStep;
    }
}

namespace {
void setStep(BatchHandoffState& state, BatchHandoffStep step) {
    // Choosing the current step again changes nothing.
    if (step == state.step) return;
    state.step = step;
    recordFurthestStep(state, step);
}
}  // namespace

// Refuses a step beyond the first incomplete one, so a row cannot jump over a missing choice.
void goToStep(BatchHandoffState& state, BatchHandoffStep target, const BatchEvaluation& e,
              BatchHandoffModel& model) {
    if (target == state.step || raw(target) > raw(firstIncompleteStep(state, e))) return;
    // The draft is saved only when moving on. A failed save does not hold the user back, since
    // generate saves once more and checks the result.
    if (raw(target) > raw(state.step)) (void)saveDraft(state, e, model);
    setStep(state, target);
}

// Going back neither saves the draft nor lowers the furthest step.
void stepBack(BatchHandoffState& state) {
    if (state.step != BatchHandoffStep::output)
        setStep(state, static_cast<BatchHandoffStep>(raw(state.step) - 1));
}

// Unlike goToStep, this does not test whether the step is complete, so the caller has to offer it
// only when it is. On the last step it just saves.
void stepForward(BatchHandoffState& state, const BatchEvaluation& e, BatchHandoffModel& model) {
    (void)saveDraft(state, e, model);
    if (state.step != BatchHandoffStep::checkGenerate)
        setStep(state, static_cast<BatchHandoffStep>(raw(state.step) + 1));
}

// A batch setup needs only recordings and planned windows. Complete handoffs also need at least
// one window that the preflight found ready or ready with warnings.
bool canGenerate(const BatchHandoffState& state, const BatchEvaluation& e) {
    if (e.recordings.empty() || e.plan.windows.empty()) return false;
    return state.outputMode == BatchHandoffWorkspaceMode::package ||
           e.preflight.readyCount + e.preflight.warningCount > 0;
}

// With 12 ready, 3 with warnings, 2 blocked and 1 skipped by the plan, the title reads "Generate
// 15 Complete Handoffs | Skip 3".
std::string generateButtonTitle(const BatchHandoffState& state, const BatchEvaluation& e) {
    if (state.outputMode == BatchHandoffWorkspaceMode::ultimatePackage)
        return "Generate " + numbers::integer(e.preflight.readyCount + e.preflight.warningCount) +
               " Complete Handoffs | Skip " +
               numbers::integer(e.preflight.blockedCount + e.plan.skippedCount);
    return "Export Batch Setup for " + numbers::integer(static_cast<std::int64_t>(e.plan.windows.size())) +
           " Windows";
}

std::string footerNote(const BatchHandoffState& state) {
    return std::string("Saved in Workspace as ") +
           (state.outputMode == BatchHandoffWorkspaceMode::ultimatePackage
                ? "Ultimate Research Handoff Package"
                : "Research Handoff Package") +
           ".";
}

std::string panelSubtitle(const BatchHandoffState& state) {
    return state.outputMode == BatchHandoffWorkspaceMode::ultimatePackage
               ? "Generates one complete Research Handoff per valid recording and window."
               : "Saves the batch setup and check results. No signal Handoffs are generated.";
}

// Goes through its conditions in order and returns the first that fails. The cheap checks come
// first, so nothing is saved when a job could not start anyway.
GenerateOutcome generate(BatchHandoffState& state, const BatchEvaluation& e, BatchHandoffModel& model) {
    if (!canGenerate(state, e)) return GenerateOutcome::cannotGenerate;
    if (model.isAnyBatchWorkerRunning()) return GenerateOutcome::workerRunning;
    if (!saveDraft(state, e, model)) return GenerateOutcome::draftNotSaved;
    // The draft is read back after saving, so the job is started from what the model has stored.
    const std::optional<BatchHandoffDraft> draft = model.batchHandoffDraft();
    if (!draft) return GenerateOutcome::noDraft;
    if (draft->needsReview) {
        state.draftStatus = std::string(kDraftNeedsReviewText);
        return GenerateOutcome::needsReview;
    }
    // Recordings and preflight come from the evaluation the draft was just built from. If no job
    // starts, the selection becomes empty and selectedJob shows the latest job instead.
    state.selectedJobID = model.startBatchHandoffJob(*draft, e.recordings, e.preflight);
    return state.selectedJobID ? GenerateOutcome::started : GenerateOutcome::notStarted;
}

// The limits belong to the larger arrangement: 880 gives three columns, 879 two, and 599 one.
BatchWideArrangement wideArrangement(double contentWidth) {
    if (contentWidth >= 880) return BatchWideArrangement::threeColumns;
    if (contentWidth >= 600) return BatchWideArrangement::twoColumns;
    return BatchWideArrangement::singleColumn;
}

// ---- the saved draft ----

bool draftNeedsReview(const BatchHandoffState& state, const std::vector<Recording>& selected) {
    // The older window mode cannot be planned, so its draft needs a decision from the user.
    if (state.windowMode == BatchHandoffWindowMode::reviewedWindows) return true;
    if (state.sourceMode != BatchHandoffSourceMode::specificPreparedRun) return false;
    // One selected recording without a chosen run is enough. The test looks for a choice, not for
    // whether that run still exists.
    return std::any_of(selected.begin(), selected.end(),
                       [&](const Recording& r) { return !state.specificRunIDs.count(r.id); });
}

// Turns the state and its evaluation into a record for storage. The evaluated selection is stored
// as a list of ids, so the mode that produced it is not kept.
BatchHandoffDraft buildDraft(const BatchHandoffState& state, const BatchEvaluation& e,
                             const BatchHandoffModel& model) {
    BatchHandoffDraft d;
    d.schemaVersion = "1.2";
    d.outputMode = std::string(enums::toRaw(state.outputMode));
    for (const auto& r : e.recordings) d.selectedRecordingIds.push_back(r.id);
    d.windowMode = state.windowMode;
    d.windowDefinitions = e.plan.windows;
    d.segmentLengthSeconds = state.segmentLength;
    d.overlapPercent = state.overlapPercent;
    d.sourceMode = state.sourceMode;
    d.specificPreprocessingRunIds = state.specificRunIDs;
    d.channelMode = state.channelMode;
    // Goes through the whole library, not just the selection, so channel choices of recordings
    // that are currently unselected survive as well.
    for (const auto& recording : model.recordings()) {
        // The lookup creates an entry, so a recording without a channel choice is stored with an
        // empty list of labels.
        std::vector<std::string>& labels = d.perRecordingChannelLabels[recording.id];
        const auto entry = state.perRecordingChannels.find(recording.id);
        if (entry == state.perRecordingChannels.end()) continue;
        for (const auto& channel : recording.channels)
            if (entry->second.count(channel.index)) labels.push_back(channel.label);
    }
    // Indexes are stored beside the labels because they stay exact when labels repeat.
    // restoreDraft prefers them.
    std::map<Uuid, std::vector<std::int64_t>> indexes;
    for (const auto& [id, set] : state.perRecordingChannels) indexes[id] = {set.begin(), set.end()};
    d.perRecordingChannelIndexes = std::move(indexes);
    d.skipExcludedWindows = state.skipExcludedWindows;
    d.includePSD = state.includePSD;
    d.needsReview = draftNeedsReview(state, e.recordings);
    d.updatedAt = model.now();
    return d;
}

// Returns the model's answer; the step functions ignore it, and generate stops on a failure.
bool saveDraft(const BatchHandoffState& state, const BatchEvaluation& e, BatchHandoffModel& model) {
    return model.saveBatchHandoffDraft(buildDraft(state, e, model));
}

// Puts a stored draft back into the state. Without one, the state remains as it was.
void restoreDraft(BatchHandoffState& state, const BatchHandoffModel& model) {
    const std::optional<BatchHandoffDraft> stored = model.batchHandoffDraft();
    if (!stored) return;
    const BatchHandoffDraft& d = *stored;
    // Only this exact text means complete handoffs; anything else is read as the batch setup.
    state.outputMode = d.outputMode == "ultimatePackage" ? BatchHandoffWorkspaceMode::ultimatePackage
                                                         : BatchHandoffWorkspaceMode::package;
    // A draft holds recording ids and not how they were found, so it comes back as a manual
    // selection.
    state.recordingMode = BatchRecordingSelection::manual;
    state.selectedRecordingIDs = std::set<Uuid>(d.selectedRecordingIds.begin(), d.selectedRecordingIds.end());
    // A draft marked for review loses its window mode here, and its plan stays empty until the
    // user picks one again.
    state.windowMode = d.needsReview ? BatchHandoffWindowMode::reviewedWindows : d.windowMode;
    state.segmentLength = d.segmentLengthSeconds;
    state.overlapPercent = d.overlapPercent;
    state.sourceMode = d.sourceMode;
    state.specificRunIDs = d.specificPreprocessingRunIds;
    state.channelMode = d.channelMode;

    if (d.perRecordingChannelIndexes) {
        // The stored indexes replace the whole map, so choices made before the restore do not mix
        // with them.
        state.perRecordingChannels.clear();
        for (const auto& [id, list] : *d.perRecordingChannelIndexes)
            state.perRecordingChannels[id] = std::set<std::int64_t>(list.begin(), list.end());
    } else {
        // Drafts without indexes are matched by label. This reads the selection restored above, so
        // it has to come after it.
        for (const auto& recording : selectedRecordings(state, model)) {
            const auto stored = d.perRecordingChannelLabels.find(recording.id);
            std::set<std::int64_t> chosen;
            bool failed = false;
            if (stored != d.perRecordingChannelLabels.end())
                for (const auto& label : stored->second) {
                    std::int64_t matches = 0, index = 0;
                    for (const auto& channel : recording.channels)
                        if (channel.label == label &&
                            ResearchExportEngine::isEligibleSignalChannel(channel)) {
                            ++matches;
                            index = channel.index;
                        }
                    // Exactly one eligible channel must carry the label. With none or several
                    // there is no telling which was meant.
                    if (matches == 1)
                        chosen.insert(index);
                    else {
                        failed = true;
                        state.draftStatus = std::string(kLegacyChannelsText);
                    }
                }
            // One label that cannot be matched empties the recording's whole choice, so that a
            // partial selection is not mistaken for the stored one.
            state.perRecordingChannels[recording.id] = failed ? std::set<std::int64_t>{} : chosen;
        }
    }
    state.skipExcludedWindows = d.skipExcludedWindows;
    state.includePSD = d.includePSD;

    // Tests the draft's own mode, not the state's, so ranges and manual windows are recovered even
    // if the draft is marked for review.
    switch (d.windowMode) {
        case BatchHandoffWindowMode::fixed:
            if (!d.windowDefinitions.empty()) {
                // In this mode the recordings share one range, so the first definition is enough:
                // start 5 and duration 30 give 5 to 35.
                state.fixedStart = d.windowDefinitions.front().startSeconds;
                state.fixedEnd =
                    d.windowDefinitions.front().startSeconds + d.windowDefinitions.front().durationSeconds;
            }
            break;
        case BatchHandoffWindowMode::perRecording: {
            std::map<Uuid, std::vector<const BatchHandoffWindowDefinition*>> byRecording;
            for (const auto& w : d.windowDefinitions) byRecording[w.recordingId].push_back(&w);
            // With no definitions this is true as well; both maps are then emptied and the default
            // ranges apply.
            const bool single = std::all_of(byRecording.begin(), byRecording.end(),
                                            [](const auto& entry) { return entry.second.size() == 1; });
            if (single) {
                state.perRecordingStart.clear();
                state.perRecordingEnd.clear();
                for (const auto& [id, list] : byRecording) {
                    state.perRecordingStart[id] = list.front()->startSeconds;
                    state.perRecordingEnd[id] = list.front()->startSeconds + list.front()->durationSeconds;
                }
            } else {
                // Several windows for one recording do not fit a single range, so the user has to
                // choose the windows again.
                state.windowMode = BatchHandoffWindowMode::reviewedWindows;
                state.draftStatus = std::string(kLegacyRangesText);
            }
            break;
        }
        case BatchHandoffWindowMode::manualList:
            // The definitions are taken over complete with their ids, so each manual window keeps
            // its identity.
            state.manualWindows = d.windowDefinitions;
            break;
        default:
            break;
    }
    // Set last, so this message replaces the more specific ones from above.
    if (d.needsReview) state.draftStatus = std::string(kDraftNeedsReviewText);
}

// Restores the draft first and then fills the gaps, so defaults do not overwrite stored choices.
void prepareOnAppear(BatchHandoffState& state, const BatchHandoffModel& model) {
    restoreDraft(state, model);
    // An empty selection becomes the whole library, whether there was no draft or a draft without
    // recordings.
    if (state.selectedRecordingIDs.empty())
        for (const auto& r : model.recordings()) state.selectedRecordingIDs.insert(r.id);
    if (!state.selectedProjectID && !model.researchProjects().empty())
        state.selectedProjectID = model.researchProjects().front().id;
    if (!state.manualRecordingID) {
        // Depends on the mode, selection and project settled above, so it cannot move further up.
        const auto selected = selectedRecordings(state, model);
        if (!selected.empty()) state.manualRecordingID = selected.front().id;
    }
    // Comes last because it adds channels only for recordings that the draft did not cover.
    seedPerRecordingChannels(state, model);
}

// ---- the manual window list ----

bool canAddManualWindow(const BatchHandoffState& state) {
    // A NaN start gets past the first comparison but fails the second, so it is refused too. An
    // end equal to the start is refused as well.
    return state.manualRecordingID && !(state.manualStart < 0) && state.manualEnd > state.manualStart;
}

// Appends a window for the chosen recording if it is still among the selected ones. The range is
// not checked here; canAddManualWindow is the test for that.
void addManualWindow(BatchHandoffState& state, const std::vector<Recording>& selected,
                     const std::vector<std::string>& common, BatchHandoffModel& model) {
    if (!state.manualRecordingID) return;
    const auto recording = std::find_if(selected.begin(), selected.end(),
                                        [&](const Recording& r) { return r.id == *state.manualRecordingID; });
    if (recording == selected.end()) return;
    BatchHandoffWindowDefinition w;
    w.id = model.newUuid();
    w.recordingId = recording->id;
    w.recordingAnonymizedId = recording->anonymizedRecordingId;
    // A second identifier, separate from the definition's own id. Because it is not empty,
    // planWindows keeps it instead of deriving one from the position.
    w.windowId = lowerCase(model.newUuid().text());
    w.windowLabel = sanitizedWindowLabel(state.manualLabel);
    w.startSeconds = state.manualStart;
    w.durationSeconds = state.manualEnd - state.manualStart;
    w.sourceMode = state.sourceMode;
    w.channelMode = state.channelMode;
    w.skipExcludedWindows = state.skipExcludedWindows;
    // planWindows works out the channels again and takes only ids, label and range from the list,
    // so later channel changes also reach this window.
    const auto indexes = channelIndexes(state, *recording, common);
    w.selectedChannels = channelLabels(indexes, *recording);
    w.selectedChannelIndexes = indexes;
    state.manualWindows.push_back(std::move(w));
    // The default label returns, so the next window does not take over a name meant for this one.
    state.manualLabel = "Manual Window";
}

// A recording that has left the selection reads as not chosen, in line with addManualWindow, which
// would ignore it.
std::string manualRecordingLabel(const BatchHandoffState& state, const std::vector<Recording>& selected) {
    if (state.manualRecordingID)
        for (const auto& r : selected)
            if (r.id == *state.manualRecordingID) return batchRecordingLabel(r);
    return "Choose a recording";
}

void moveManualWindowUp(BatchHandoffState& state, std::size_t position) {
    auto& list = state.manualWindows;
    // The first row has nothing above it, and a position past the end is ignored.
    if (position == 0 || position >= list.size()) return;
    std::swap(list[position - 1], list[position]);
}

void moveManualWindowDown(BatchHandoffState& state, std::size_t position) {
    auto& list = state.manualWindows;
    // Covers the last row and an empty list in one test.
    if (position + 1 >= list.size()) return;
    std::swap(list[position], list[position + 1]);
}

void deleteManualWindow(BatchHandoffState& state, std::size_t position) {
    if (position < state.manualWindows.size())
        state.manualWindows.erase(state.manualWindows.begin() + static_cast<std::ptrdiff_t>(position));
}

// Shows start and end rather than start and length: 5 with a duration of 2.5 reads "5.00-7.50 s"
// after the anonymized id.
std::string manualWindowDetail(const BatchHandoffWindowDefinition& window) {
    return window.recordingAnonymizedId + " | " + numbers::fixed(window.startSeconds, 2) + "-" +
           numbers::fixed(window.startSeconds + window.durationSeconds, 2) + " s";
}

std::string savedWindowRowText(const Recording& recording, std::size_t count) {
    return recording.anonymizedRecordingId + ": " + numbers::integer(static_cast<std::int64_t>(count)) +
           " Saved Window" + (count == 1 ? "" : "s");
}

// ---- step texts the screens show ----

std::string recordingRowDetail(const Recording& recording) {
    return recording.anonymizedRecordingId + " | " + clockText(recording.durationSeconds) + " | " +
           numbers::integer(recording.channelCount) + " channels";
}

std::string recordingCaption(const Recording& recording, std::size_t preprocessingRuns) {
    const auto signals_ = recording.selectedSignalChannels();
    // The rate shown is that of the first selected signal; other channels may differ. Without a
    // selected signal there is no rate to read.
    const std::string rate =
        signals_.empty() ? "sample rate unavailable" : signals_.front().sampleRateLabel();
    return batchRecordingLabel(recording) + " | " + clockText(recording.durationSeconds) + " | " + rate +
           " | " + plural(static_cast<std::int64_t>(preprocessingRuns), "preprocessing run");
}

// A project that is not in the list gives the same prompt as no project at all.
std::string projectTitle(const std::optional<Uuid>& project, const std::vector<ResearchProject>& projects) {
    if (project)
        for (const auto& p : projects)
            if (p.id == *project) return p.name;
    return "Choose a project";
}

double perRecordingStartValue(const BatchHandoffState& state, const Recording& recording) {
    const auto found = state.perRecordingStart.find(recording.id);
    return found == state.perRecordingStart.end() ? 0.0 : found->second;
}

// A range that was not edited ends at 30 seconds or at the end of a shorter recording, just as
// planWindows assumes.
double perRecordingEndValue(const BatchHandoffState& state, const Recording& recording) {
    const auto found = state.perRecordingEnd.find(recording.id);
    return found == state.perRecordingEnd.end() ? std::min(recording.durationSeconds, 30.0) : found->second;
}

std::string perRecordingRangeSummary(const BatchHandoffState& state, const Recording& recording) {
    return numbers::fixed(perRecordingStartValue(state, recording), 2) + " to " +
           numbers::fixed(perRecordingEndValue(state, recording), 2) + " s";
}

// If the chosen run is not in `runs`, the prompt comes back although the state still holds its id.
std::string specificRunLabel(const BatchHandoffState& state, const Recording& recording,
                             const std::vector<PreprocessingRun>& runs) {
    const auto chosen = state.specificRunIDs.find(recording.id);
    if (chosen != state.specificRunIDs.end())
        for (const auto& run : runs)
            if (run.id == chosen->second) return run.name;
    return "Choose a run";
}

std::vector<EDFChannel> validVoltageChannels(const Recording& recording) {
    std::vector<EDFChannel> out;
    for (const auto& channel : recording.channels)
        if (ResearchExportEngine::isEligibleSignalChannel(channel)) out.push_back(channel);
    return out;
}

// Tells channels with the same label apart. Two eligible channels named Cz with indexes 4 and 9
// get "ch4" and "ch9", while a unique label needs no addition.
std::optional<std::string> channelChipDetail(const Recording& recording, const EDFChannel& channel) {
    int same = 0;
    for (const auto& other : recording.channels)
        if (other.label == channel.label && ResearchExportEngine::isEligibleSignalChannel(other)) ++same;
    // The count includes an eligible channel itself, so a repeated label starts at 2.
    if (same < 2) return std::nullopt;
    return "ch" + numbers::integer(channel.index);
}

std::string commonChannelsText(const std::vector<std::string>& common) {
    // Says "blocked" because the channel step stays incomplete while nothing is shared.
    if (common.empty()) return "None \u2014 blocked";
    std::string out;
    for (const auto& label : common) out += (out.empty() ? "" : ", ") + label;
    return out;
}

std::string_view generatingText(const BatchHandoffState& state) {
    return state.outputMode == BatchHandoffWorkspaceMode::ultimatePackage
               ? "Generating complete Research Handoffs one at a time"
               : "Exporting the batch setup";
}

std::string_view generateSymbol(const BatchHandoffState& state) {
    return state.outputMode == BatchHandoffWorkspaceMode::ultimatePackage ? "shippingbox.and.arrow.backward"
                                                                          : "doc.text.magnifyingglass";
}

std::string_view generateIdentifier(const BatchHandoffState& state) {
    return state.outputMode == BatchHandoffWorkspaceMode::ultimatePackage
               ? "GenerateUltimateResearchHandoffPackageButton"
               : "GenerateResearchHandoffPackageButton";
}

// Needs both a chosen project and a job that has produced an export record; otherwise it does
// nothing.
void addResultToProject(const BatchHandoffState& state, const BatchHandoffJob& job,
                        BatchHandoffModel& model) {
    if (!state.resultProjectID || !job.exportRecordId) return;
    model.addExportToProject(*job.exportRecordId, *state.resultProjectID);
}

// ---- jobs ----

const BatchHandoffJob* selectedJob(const BatchHandoffState& state, const BatchHandoffModel& model) {
    const auto& jobs = model.batchJobs();
    // An id that is no longer in the list falls through to the latest job. The returned pointer
    // leads into the model's list and must not be kept once that list changes.
    if (state.selectedJobID)
        for (const auto& job : jobs)
            if (job.id == *state.selectedJobID) return &job;
    // The latest created; the first of equal times.
    const BatchHandoffJob* latest = nullptr;
    for (const auto& job : jobs)
        if (!latest || latest->createdAt < job.createdAt) latest = &job;
    return latest;
}

// Picks the first text that applies: the draft's status when there is no job, the job's runtime
// failure, or else its progress. With 3 of 5 windows generated, the middle part reads "3/5
// successful children."
std::optional<std::string> jobStatusText(const BatchHandoffState& state, const BatchHandoffModel& model) {
    const BatchHandoffJob* job = selectedJob(state, model);
    if (!job) return state.draftStatus;
    // Eight characters of the id are enough to tell jobs apart on screen.
    const std::string prefix = "Job " + job->id.text().substr(0, 8) + ": ";
    if (const auto failure = model.batchRuntimeFailure(job->id)) return prefix + *failure;
    return prefix + capitalised(enums::toRaw(job->status)) + " | " +
           numbers::integer(jobSummary(*job).generated) + "/" +
           numbers::integer(static_cast<std::int64_t>(job->request.windowDefinitions.size())) +
           " successful children. " +
           job->failure.value_or("Frozen request; edits below affect only the next job.");
}

// Counts the items by outcome. Items with another status fall into no group, so the four numbers
// need not add up to the number of items.
BatchJobSummary jobSummary(const BatchHandoffJob& job) {
    BatchJobSummary s;
    for (const auto& item : job.items) switch (item.status) {
            case BatchHandoffItemStatus::generated:
                ++s.generated;
                break;
            case BatchHandoffItemStatus::skipped:
                ++s.skipped;
                break;
            case BatchHandoffItemStatus::failed:
                ++s.failed;
                break;
            case BatchHandoffItemStatus::cancelled:
                ++s.cancelled;
                break;
            default:
                break;
        }
    return s;
}

// Each recorded item counts, whatever its outcome: 3 items for 12 windows give 0.25. A job without
// windows is divided by 1 and gives 0 while it has no items.
double jobProgress(const BatchHandoffJob& job) {
    const double total = static_cast<double>(std::max<std::size_t>(job.request.windowDefinitions.size(), 1));
    return static_cast<double>(job.items.size()) / total;
}

// Recording and window id must both match, since the window id alone need not be unique among
// recordings.
std::string childStatusText(const BatchHandoffJob& job, const BatchHandoffWindowDefinition& window) {
    for (const auto& item : job.items)
        if (item.recordingId == window.recordingId && item.windowId == window.windowId)
            return capitalised(enums::toRaw(item.status));
    return "Pending / not checkpointed";
}

// Uses three decimals and a derived end: start 1.5 and duration 2 show 1.500 and 3.500, followed
// by the window id.
std::string childRangeText(const BatchHandoffWindowDefinition& window) {
    return numbers::fixed(window.startSeconds, 3) + "\u2013" +
           numbers::fixed(window.startSeconds + window.durationSeconds, 3) + " s | " + window.windowId;
}

std::string_view jobStatusRawValue(BatchJobStatus status) {
    return enums::toRaw(status);
}

// The stable sort leaves jobs of equal time in their order, so the first of them remains the one
// that selectedJob takes.
void sortNewestFirst(std::vector<BatchHandoffJob>& jobs) {
    std::stable_sort(jobs.begin(), jobs.end(), [](const BatchHandoffJob& a, const BatchHandoffJob& b) {
        return b.createdAt < a.createdAt;
    });
}

// Offers at most one action. A running job can be cancelled in the wide layout, an unfinished one
// without a worker can be retried, and a completed one can be rebuilt if its output is missing.
// The second value tells whether the button is enabled.
BatchJobActionChoice jobAction(BatchJobLayout layout, bool workerRunsForJob, bool anyWorkerRuns,
                               BatchJobStatus status, bool completedOutputMissing) {
    // While the job is already cancelling, the button stays visible but disabled.
    if (workerRunsForJob && layout == BatchJobLayout::wide)
        return {BatchJobAction::cancel, status != BatchJobStatus::cancelling};
    // Retry and rebuild wait until no worker runs for another job either.
    if (!workerRunsForJob && status != BatchJobStatus::completed)
        return {BatchJobAction::retry, !anyWorkerRuns};
    if (status == BatchJobStatus::completed && completedOutputMissing)
        return {BatchJobAction::rebuild, !anyWorkerRuns};
    return {};
}

// Asks about missing output only for a completed job; the answer would not matter for the others.
BatchJobActionChoice jobAction(BatchJobLayout layout, const BatchHandoffJob& job,
                               const BatchHandoffModel& model) {
    return jobAction(layout, model.isBatchWorkerRunning(job.id), model.isAnyBatchWorkerRunning(), job.status,
                     job.status == BatchJobStatus::completed && model.isCompletedBatchOutputMissing(job));
}

void runJobAction(BatchJobAction action, const BatchHandoffJob& job, BatchHandoffModel& model) {
    // The job lives in the model's list, which the action replaces: its id is copied first.
    const Uuid id = job.id;
    switch (action) {
        case BatchJobAction::cancel:
            model.cancelBatchJob(id);
            break;
        case BatchJobAction::retry:
            model.retryBatchJob(id);
            break;
        case BatchJobAction::rebuild:
            model.rebuildMissingBatchExport(id);
            break;
        case BatchJobAction::none:
            break;
    }
}

// Cancels the first job that has a running worker and does nothing when there is none.
void cancelGeneration(BatchHandoffModel& model) {
    for (const auto& job : model.batchJobs())
        if (model.isBatchWorkerRunning(job.id)) {
            const Uuid id = job.id;  // the cancel replaces the list the job is in
            model.cancelBatchJob(id);
            // The loop must end here, because its iterators belong to the list that the cancel has
            // replaced.
            return;
        }
}

std::string_view leavingPageNote() {
    return "Leaving this page keeps the same job. The system may suspend work; after relaunch an interrupted "
           "job "
           "requires explicit retry.";
}

// Counts planned windows from the job's request and only the generated items as done, so failed
// and skipped windows keep the first number below the second.
std::string compactRecordingProgress(const BatchHandoffJob& job, const Uuid& recording) {
    std::int64_t windows = 0, done = 0;
    for (const auto& w : job.request.windowDefinitions)
        if (w.recordingId == recording) ++windows;
    for (const auto& item : job.items)
        if (item.recordingId == recording && item.status == BatchHandoffItemStatus::generated) ++done;
    return numbers::integer(done) + " of " + numbers::integer(windows);
}

// ---- the compact job list ----

bool isBatchJobActive(const BatchHandoffJob& job, bool workerRuns) {
    // A running worker makes the job active even if its status does not say so yet.
    return workerRuns || job.status == BatchJobStatus::queued || job.status == BatchJobStatus::running ||
           job.status == BatchJobStatus::cancelling;
}

// Counts different recordings, not windows: 40 windows spread over 3 recordings give "Research
// Handoffs for 3 recordings".
std::string batchJobTitle(const BatchHandoffJob& job) {
    std::set<Uuid> recordings;
    for (const auto& w : job.request.windowDefinitions) recordings.insert(w.recordingId);
    const std::string prefix =
        job.request.outputMode == "package" ? "Batch setup for " : "Research Handoffs for ";
    return prefix + plural(static_cast<std::int64_t>(recordings.size()), "recording");
}

// The date arrives as finished text, so its format is up to the caller. The first number counts
// generated windows only.
std::string batchJobSummaryLine(const BatchHandoffJob& job, std::string_view date) {
    std::string_view word;
    switch (job.status) {
        case BatchJobStatus::cancelled:
            word = "Cancelled";
            break;
        case BatchJobStatus::interrupted:
            word = "Interrupted";
            break;
        case BatchJobStatus::completed:
            word = "Completed";
            break;
        case BatchJobStatus::partial:
            word = "Partly done";
            break;
        case BatchJobStatus::failed:
            word = "Failed";
            break;
        default:
            // States that are still open show their own name with a capital letter.
            word = capitalisedView(job.status);
            break;
    }
    return plural(jobSummary(job).generated, "handoff") + " | " + std::string(date) + " | " +
           std::string(word);
}

// Describes the choice the job was started with, taken from its request and not from the wizard's
// present state.
std::string batchWindowModeSummary(const BatchHandoffJob& job) {
    const auto& windows = job.request.windowDefinitions;
    switch (job.request.windowMode) {
        case BatchHandoffWindowMode::fixed:
            // Without a window there is no range to quote, and front() must not be called.
            if (windows.empty()) return "Same range for each";
            return "Same range for each: " + nevo::kit::phoneClockText(windows.front().startSeconds) +
                   " to " +
                   nevo::kit::phoneClockText(windows.front().startSeconds + windows.front().durationSeconds);
        case BatchHandoffWindowMode::perRecording:
            return "A range for each recording";
        case BatchHandoffWindowMode::fullRecordingSegments:
            return "Whole recordings in " + nevo::kit::phoneDurationText(job.request.segmentLengthSeconds) +
                   " segments";
        case BatchHandoffWindowMode::savedWindows:
            return "The saved windows of each";
        case BatchHandoffWindowMode::reviewedWindows:
        case BatchHandoffWindowMode::manualList:
            // Lists built by hand and the older mode have no common rule to describe, so the
            // number of windows stands in.
            break;
    }
    return plural(static_cast<std::int64_t>(windows.size()), "window");
}

// Cancelling takes the place of the numbers. A job without windows counts as one, so it reads "0
// of 1 done" before it has items.
std::string batchJobProgressText(const BatchHandoffJob& job) {
    if (job.status == BatchJobStatus::cancelling) return "Cancelling\u2026";
    const auto total = std::max<std::size_t>(job.request.windowDefinitions.size(), 1);
    return numbers::integer(static_cast<std::int64_t>(job.items.size())) + " of " +
           numbers::integer(static_cast<std::int64_t>(total)) + " done";
}

// Derives a recording's state by comparing its finished items with its planned windows, because
// the job keeps its items in one list.
BatchRecordingState batchRecordingState(const BatchHandoffJob& job, const Uuid& recording, bool workerRuns) {
    const auto windowsOf = [&](const Uuid& id) {
        return std::count_if(job.request.windowDefinitions.begin(), job.request.windowDefinitions.end(),
                             [&](const BatchHandoffWindowDefinition& w) { return w.recordingId == id; });
    };
    const auto itemsOf = [&](const Uuid& id) {
        return std::count_if(job.items.begin(), job.items.end(),
                             [&](const BatchResearchHandoffItem& i) { return i.recordingId == id; });
    };
    // One failed item decides the state, even while other windows of the recording are still open.
    for (const auto& item : job.items)
        if (item.recordingId == recording && item.status == BatchHandoffItemStatus::failed)
            return BatchRecordingState::failed;
    const auto windows = windowsOf(recording);
    // At least one window is required, or a recording without windows would count as done with 0
    // of 0.
    if (windows >= 1 && itemsOf(recording) >= windows) return BatchRecordingState::done;
    // The first recording in the job's order that still lacks items is taken to be the running
    // one. With items 3 of 3, 1 of 4 and 0 of 2, the second is running and the third is waiting.
    if (workerRuns)
        for (const auto& r : job.recordings)
            if (itemsOf(r.id) < windowsOf(r.id))
                return r.id == recording ? BatchRecordingState::running : BatchRecordingState::waiting;
    return BatchRecordingState::waiting;
}

std::string_view batchRecordingStateText(BatchRecordingState state) {
    switch (state) {
        case BatchRecordingState::failed:
            return "Failed";
        case BatchRecordingState::done:
            return "Done";
        case BatchRecordingState::running:
            return "Running";
        case BatchRecordingState::waiting:
            break;
    }
    return "Waiting";
}

// ---- the compact wizard ----

std::string_view phoneStepTitle(PhoneBatchStep step) {
    switch (step) {
        case PhoneBatchStep::recordings:
            return "Recordings";
        case PhoneBatchStep::windows:
            return "Windows";
        case PhoneBatchStep::source:
            return "Data source";
        case PhoneBatchStep::channels:
            return "Channels";
        case PhoneBatchStep::contents:
            return "Contents";
        case PhoneBatchStep::confirm:
            return "Confirm";
    }
    return "";
}

// The steps are numbered from 0 in the code and from 1 on screen.
std::string phoneSubtitle(PhoneBatchStep step) {
    return "Step " + numbers::integer(static_cast<int>(step) + 1) +
           " of 6: " + std::string(phoneStepTitle(step));
}

// Shows the number that fits the step: recordings at the start, handoffs or the setup note at the
// end, and planned windows in between.
std::string phoneBarNote(const BatchHandoffState& state, const BatchEvaluation& e) {
    switch (state.phoneStep) {
        case PhoneBatchStep::recordings:
            return plural(static_cast<std::int64_t>(e.recordings.size()), "recording");
        case PhoneBatchStep::confirm:
            if (state.outputMode == BatchHandoffWorkspaceMode::package)
                return "The setup only, no signal files";
            return plural(e.preflight.readyCount + e.preflight.warningCount, "handoff");
        default:
            return plural(static_cast<std::int64_t>(e.plan.windows.size()), "window");
    }
}

// Tests only the step on screen. The earlier ones were passed in order to get here.
bool phoneCanContinue(const BatchHandoffState& state, const BatchEvaluation& e) {
    switch (state.phoneStep) {
        case PhoneBatchStep::recordings:
            return !e.recordings.empty();
        case PhoneBatchStep::windows:
            return !e.plan.windows.empty();
        case PhoneBatchStep::source:
            // The compact wizard asks for a run for each recording right here. The wide one lets
            // the step pass and reports the gap in generate.
            return state.sourceMode != BatchHandoffSourceMode::specificPreparedRun ||
                   std::all_of(e.recordings.begin(), e.recordings.end(),
                               [&](const Recording& r) { return state.specificRunIDs.count(r.id) != 0; });
        case PhoneBatchStep::channels:
            return state.channelMode != BatchHandoffChannelMode::commonChannels || !e.commonChannels.empty();
        default:
            return true;
    }
}

// From the first step, going back leaves the new job. The choices stay in the state.
void phoneGoBack(BatchHandoffState& state) {
    if (state.phoneStep == PhoneBatchStep::recordings)
        state.phoneNewJob = false;
    else
        state.phoneStep = static_cast<PhoneBatchStep>(static_cast<int>(state.phoneStep) - 1);
}

// Saves the draft before moving on and goes ahead even if that fails. On the last step it only
// saves; generating is a separate call.
void phoneContinue(BatchHandoffState& state, const BatchEvaluation& e, BatchHandoffModel& model) {
    (void)saveDraft(state, e, model);
    if (state.phoneStep != PhoneBatchStep::confirm)
        state.phoneStep = static_cast<PhoneBatchStep>(static_cast<int>(state.phoneStep) + 1);
}

void phoneGenerate(BatchHandoffState& state, const BatchEvaluation& e, BatchHandoffModel& model) {
    (void)generate(state, e, model);
    const auto draft = model.batchHandoffDraft();
    // The wizard closes unless the stored draft needs review, in which case it stays open so the
    // user can make the missing choice.
    if (!(draft && draft->needsReview)) state.phoneNewJob = false;
}

// Resets the output, step and recording mode for a new job. Windows, channels and selected
// recordings keep their values.
void openPhoneNewJob(BatchHandoffState& state) {
    state.outputMode = BatchHandoffWorkspaceMode::ultimatePackage;
    state.phoneStep = PhoneBatchStep::recordings;
    state.phoneNewJob = true;
    state.recordingMode = BatchRecordingSelection::manual;
}

void commitFixedStart(BatchHandoffState& state, double v) {
    // Keeps the start at 0 or later and 0.1 seconds before the end: with an end of 30, entering 35
    // gives 29.9. If the end lies below 0.1, the start becomes 0.
    state.fixedStart = std::min(std::max(v, 0.0), std::max(state.fixedEnd - 0.1, 0.0));
}
void commitFixedEnd(BatchHandoffState& state, double v) {
    // Pushes the end instead of the start: with a start of 10, entering 8 gives 10.1.
    state.fixedEnd = std::max(v, state.fixedStart + 0.1);
}
void commitSegmentLength(BatchHandoffState& state, double v) {
    // One second is the shortest segment, which keeps the step between segments above zero for
    // overlaps below 100 percent.
    state.segmentLength = std::max(v, 1.0);
}
void commitRecordingStart(BatchHandoffState& state, const Uuid& recording, double v) {
    // Stores an entry of its own for the recording, which from now on replaces the default start.
    state.perRecordingStart[recording] = std::max(v, 0.0);
}
void commitRecordingEnd(BatchHandoffState& state, const Recording& recording, double v) {
    // An end beyond the recording is cut back: entering 40 for a recording of 25 seconds stores
    // 25.
    state.perRecordingEnd[recording.id] = std::min(v, recording.durationSeconds);
}

double wideOverlapValue(double v) {
    // std::clamp would pass a NaN through, so values that are not finite become no overlap.
    if (!std::isfinite(v)) return 0;
    // Rounds to steps of 5 and stops at 95, because at 100 percent the segments would no longer
    // advance: 52 becomes 50, and 98 rounds to 100 and is cut to 95.
    return std::clamp(std::round(v / 5) * 5, 0.0, 95.0);
}

// Built from the stored name of the mode rather than its title, so rewording the title leaves the
// identifier alone.
std::string windowModeIdentifier(BatchHandoffWindowMode mode) {
    return "BatchWindowMode-" + std::string(enums::toRaw(mode));
}

}  // namespace nevo::exportpanels::batch
