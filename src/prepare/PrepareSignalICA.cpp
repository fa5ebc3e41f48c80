// The Prepare Signal page's ICA: the fit as a background task, the component maps and traces of
// the decomposition on the page, the removals, and the stored review read back.

#include <algorithm>

#include "base/Numbers.h"
#include "electrodes/ScalpMapPicture.h"
#include "preprocessing/ScanChannelChoice.h"
#include "prepare/PrepareSignalPage.h"
#include "prepare/PrepareSignalParts.h"

namespace nevo::prepare {

using detail::cleanUp;
using detail::endText;

// ---- derived values ---------------------------------------------------------------------------

std::optional<PreprocessingICARemoval> PrepareSignalPage::icaRemoval() const {
    // No removal is offered unless the fit still matches the page and at least one component is
    // ticked. Without the out-of-date test, a removal could be based on channels or ranges that
    // have since changed.
    if (!state_.icaDecomposition || icaIsOutOfDate() || state_.icaRemoved.empty()) return std::nullopt;
    PreprocessingICARemoval removal;
    removal.version = 1;
    removal.decomposition = *state_.icaDecomposition;
    // Copied from a set, so the indexes are ascending and free of duplicates.
    removal.removed.assign(state_.icaRemoved.begin(), state_.icaRemoved.end());
    return removal;
}

// Rebuilds the inputs a fit would get now and compares them with those stored in the
// decomposition. Channel choice and excluded ranges must be derived here just as in runICA(), or a
// fresh fit would at once count as out of date.
bool PrepareSignalPage::icaIsOutOfDate() const {
    if (!state_.icaDecomposition) return false;
    const auto layout = electrodeLayout();
    std::vector<std::int64_t> current;
    if (const auto choice = scanChannels(state_.recording.channels, layout ? &*layout : nullptr))
        for (const auto index : choice->channelIndexes)
            if (isNotMarkedBad(index)) current.push_back(index);
    // Order counts as well as content. If channels 0, 1 and 2 were fitted and 1 is now marked bad,
    // the current list is 0, 2 and the fit is out of date.
    if (current != state_.icaDecomposition->channelIndexes) return true;
    std::vector<std::vector<double>> ranges;
    for (const auto& [a, b] : icaExcludedRanges()) ranges.push_back({a, b});
    // The times are compared exactly, so even a small shift of an excluded window makes the fit
    // out of date.
    return ranges != state_.icaDecomposition->leftOutStretches;
}

// Joins the found bad stretches and the user's excluded windows as pairs of start and end: a start
// of 10 with a duration of 5 becomes (10, 15). Overlapping ranges are not merged.
std::vector<std::pair<double, double>> PrepareSignalPage::icaExcludedRanges() const {
    std::vector<std::pair<double, double>> out;
    for (const auto& s : badStretches()) out.emplace_back(s.start, s.start + s.duration);
    for (const auto& w : context_.model->excludedWindows(state_.recording.id))
        if (w.duration > 0) out.emplace_back(w.startTime, w.startTime + w.duration);
    // Sorting gives the comparison in icaIsOutOfDate() a fixed order. Ranges with equal starts
    // keep their place, stretches before windows.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

// ---- the step cards ---------------------------------------------------------------------------

bool PrepareSignalPage::badStretchSearchIsStale() const {
    // The search is stale when the channels marked bad now differ from those it left out. If it
    // left out 3 and the user then marks 7, the lists are 3 and 3, 7.
    if (!state_.badStretchScan) return false;
    const auto layout = electrodeLayout();
    std::vector<std::int64_t> marked;
    if (const auto choice = scanChannels(state_.recording.channels, layout ? &*layout : nullptr))
        for (const auto index : choice->channelIndexes)
            if (isMarkedBad(index)) marked.push_back(index);
    return marked != state_.badStretchScan->leftOut;
}

bool PrepareSignalPage::badStretchesAllExcluded() const {
    const auto stretches = badStretches();
    // The test for an empty list is needed because all_of is true for no elements, which would
    // report everything as excluded when nothing was found.
    return !stretches.empty() && std::all_of(stretches.begin(), stretches.end(), [&](const BadStretch& s) {
        return isStretchExcluded(s.start, s.duration);
    });
}

BadStretchStepInputs PrepareSignalPage::badStretchesStep() const {
    BadStretchStepInputs in;
    const auto stretches = badStretches();
    if (state_.badStretchScan)
        in.line = badStretchSummaryText(*state_.badStretchScan, stretches, state_.badChannelSensitivity);
    in.stretchCount = stretches.size();
    in.allExcluded = badStretchesAllExcluded();
    in.isStale = badStretchSearchIsStale();
    // The task pointer is the sign that work is running; progress only supplies the text, with a
    // fixed word when there is none.
    in.isRunning = static_cast<bool>(state_.badStretchScanTask);
    if (in.isRunning)
        in.runningLine = state_.badStretchScanProgress ? state_.badStretchScanProgress->phase : "Looking";
    // The search and the ICA fit exclude each other, so each card names the other task as the one
    // it waits for.
    if (state_.icaTask) in.waitingFor = std::string(kBadStretchWaitsForICA);
    return in;
}

RunICAStepInputs PrepareSignalPage::runICAStep() const {
    RunICAStepInputs in;
    if (const auto& d = state_.icaDecomposition) {
        in.fitLine = icaFitLine(*d, state_.recording.channels);
        in.notes = icaFitNotes(*d, icaIsOutOfDate());
    }
    in.isRunning = static_cast<bool>(state_.icaTask);
    if (in.isRunning) in.runningLine = state_.icaProgress ? state_.icaProgress->phase : "Starting";
    if (state_.badStretchScanTask) in.waitingFor = std::string(kICAWaitsForBadStretches);
    return in;
}

// Describes the removal stored with the saved run, so later changes to the ticked components do
// not alter this line.
std::optional<std::string> PrepareSignalPage::savedRunRemovedLine() const {
    const auto run = savedRun();
    if (!run || !run->icaRemoval) return std::nullopt;
    return icaRemovedLine(run->icaRemoval->decomposition, run->icaRemoval->removed);
}

// ---- ICA --------------------------------------------------------------------------------------

namespace {
// Carries one progress report from the background fit to the page. The phase is an owned string,
// because the engine passes a view that may not last until the report is handled.
struct ICAProgressValue {
    double fraction = 0;
    std::string phase;
};
}  // namespace

// Checks the inputs, publishes the running state and starts the fit. The result or the error
// arrives later in the completion callback, so a return from here does not mean that a fit exists.
void PrepareSignalPage::runICA() {
    if (state_.icaTask || state_.badStretchScanTask) return;
    const auto layout = electrodeLayout();
    const auto choice = scanChannels(state_.recording.channels, layout ? &*layout : nullptr);
    // Splits the chosen channels in two: those to fit and those marked bad, which the request
    // names as left out.
    std::vector<std::int64_t> good, leftOut;
    if (choice)
        for (const auto index : choice->channelIndexes)
            (isNotMarkedBad(index) ? good : leftOut).push_back(index);
    // Without a channel choice both lists are empty, so this test also covers that case and
    // reports 0 channels.
    if (static_cast<std::int64_t>(good.size()) < ICADecomposer::kMinimumChannels) {
        state_.icaError =
            ICADecomposer::Failure::tooFewChannels(static_cast<std::int64_t>(good.size())).what();
        changed();
        return;
    }
    EDFHeader header;
    std::filesystem::path file;
    if (!locateFile(header, file, state_.icaError)) {
        changed();
        return;
    }
    // An earlier error is cleared only after all checks have passed.
    state_.icaError.reset();
    ICAFitRequest request;
    request.fileURL = file;
    request.header = header;
    request.channelIndexes = good;
    request.leftOut = leftOut;
    // The fit covers the recording from its start, less the excluded ranges. These come from the
    // function that icaIsOutOfDate() later uses for its comparison.
    request.start = 0;
    request.duration = recordingSpan(header);
    request.excluded = icaExcludedRanges();
    // The page uses the same seed for each fit, so the seed is not a source of differences between
    // two runs.
    request.seed = ICADecomposer::kPageSeed;

    state_.icaProgress =
        newProgress(AnalysisOperationKind::icaDecomposition,
                    "Reading " + numbers::integer(static_cast<std::int64_t>(good.size())) + " channels",
                    "Fitting Extended Infomax on a copy. The recording is not changed.", 0.0);
    const auto task = std::make_shared<BackgroundTask>();
    // Stored before the start, so a second call is refused and the completion callback finds the
    // task in place, however early it comes.
    state_.icaTask = task;
    changed();
    // Copied so that the background work needs nothing from the page. The work lambda holds this
    // copy and the request, while the callbacks that change state_ are the ones that capture the
    // page.
    const auto decompose = context_.engines.decompose;
    task->start<ICADecomposer::Result, ICAProgressValue>(
        context_.executor, weak_from_this(),
        [decompose, request](const std::function<void(ICAProgressValue)>& progress,
                             const CancellationToken& cancel) {
            return decompose(
                request,
                [&progress](std::string_view phase, double fraction) {
                    progress(ICAProgressValue{fraction, std::string(phase)});
                },
                cancel);
        },
        [this](const ICAProgressValue& value) {
            auto& progress = state_.icaProgress;
            // A report can arrive after the progress has been cleared; it is then dropped instead
            // of bringing the card back.
            if (!progress) return;
            AnalysisOperationProgress p = *progress;
            p.fractionCompleted = value.fraction;
            p.isIndeterminate = false;
            p.phase = value.phase;
            refreshElapsed(p);
            progress = p;
            changed();
        },
        [this, task](TaskOutcome<ICADecomposer::Result> outcome) {
            auto& s = state_;
            auto& result = outcome.result;
            // A result that arrives after a cancel is discarded. The earlier decomposition, its
            // ticks and its maps then stay on the page.
            if (result && !outcome.cancelled) {
                s.icaDecomposition = result->decomposition;
                const auto artefacts = result->decomposition.artefactComponentIndexes();
                // Components classed as artefacts start out ticked, and this replaces the ticks of
                // the previous fit, whose indexes meant other components.
                s.icaRemoved = std::set<std::int64_t>(artefacts.begin(), artefacts.end());
                s.icaSelected = 0;
                showICAResult(result->decomposition, std::move(result->traces));
            } else {
                s.icaError = endText(result.has_value(), outcome.error, texts::icaStopped);
            }
            cleanUp(s.icaProgress, s.icaTask, task);
            changed();
            // Reached after a failed or cancelled fit as well as after a successful one.
            keepReviews();
        });
}

// Ticking needs a valid index, so 20 components allow 0 to 19. Unticking is allowed for any index,
// which lets a stray one be taken out.
void PrepareSignalPage::setComponentRemoved(std::int64_t component, bool removed) {
    const auto& d = state_.icaDecomposition;
    const bool names = d && component >= 0 && static_cast<std::size_t>(component) < d->componentCount();
    if (removed && !names) return;  // an index that names no component is never ticked
    if (removed)
        state_.icaRemoved.insert(component);
    else
        state_.icaRemoved.erase(component);
    changed();
    keepReviews();
}

void PrepareSignalPage::cancelICA() {
    // This only asks the task to stop. The task pointer stays set until the completion callback
    // cleans up, so runICA() refuses a new fit until then.
    if (state_.icaTask) state_.icaTask->cancel();
    stopping(state_.icaProgress, "Waiting for ICA to stop.");
    changed();
}

// Resets the displayed traces and maps for a new decomposition. The caller must have put that
// decomposition into state_ first, because the map callback compares against it and drops its
// result on a mismatch.
void PrepareSignalPage::showICAResult(const ICADecomposition& decomposition,
                                      std::optional<ICAComponentTraces> traces) {
    state_.icaTraces = traces ? std::make_shared<const ICAComponentTraces>(std::move(*traces)) : nullptr;
    ++state_.icaTraceRevision;
    // Old images are keyed by component index alone and would otherwise appear beside the new
    // components with the same numbers.
    state_.icaMapImages.clear();
    state_.icaMapsPending = false;
    ++state_.icaMapRevision;
    changed();
    renderComponentMaps(decomposition);
}

namespace {
// Keyed by component index; a component whose map could not be made has no entry.
struct ComponentMaps {
    std::map<std::int64_t, figures::Image> images;
};

// The mixing weights of component i on the placed rows; none when a row is out of shape.
std::optional<std::vector<double>> componentValues(const ICADecomposition& d,
                                                   const std::vector<std::size_t>& rows, std::size_t i) {
    std::vector<double> values;
    for (const auto r : rows) {
        if (r >= d.mixing.size() || i >= d.mixing[r].size()) return std::nullopt;
        values.push_back(d.mixing[r][i]);
    }
    return values;
}
}  // namespace

// Prepares the positions on the page's side, draws the maps in the background and, if the traces
// are still missing, recovers them in a second task. Both callbacks first check that the page
// still shows the same decomposition.
void PrepareSignalPage::renderComponentMaps(const ICADecomposition& decomposition) {
    // A decomposition whose matrices break their shapes gets neither maps nor traces.
    if (!decomposition.hasValidMatrices()) return;
    const auto placed = scalpPositions(decomposition.channelLabels, electrodeLayout());
    std::map<std::string, std::size_t> rowOfLabel;
    // If a label occurs twice, emplace keeps the first row.
    for (std::size_t i = 0; i < decomposition.channelLabels.size(); ++i)
        rowOfLabel.emplace(decomposition.channelLabels[i], i);
    std::vector<ScalpSphericalLayout::Point> points;
    std::vector<std::size_t> rows;
    for (const auto& e : placed)
        if (const auto found = rowOfLabel.find(e.label); found != rowOfLabel.end()) {
            // The two lists run in parallel: points[k] is the position of mixing row rows[k]. With
            // labels A, B and C where B has no position, and the others placed in that order, rows
            // holds 0 and 2.
            points.push_back(e.point);
            rows.push_back(found->second);
        }
    std::optional<EDFHeader> header;
    std::optional<std::filesystem::path> file;
    // A missing header or file is not an error here. The maps need neither, and only the later
    // recovery of traces is skipped.
    try {
        header = context_.model->header(state_.recording);
    } catch (const std::exception&) {
    }
    try {
        file = context_.model->recordingFile(state_.recording);
    } catch (const std::exception&) {
    }

    state_.icaMapsPending = true;
    BackgroundTask maps;  // nobody keeps or cancels it
    // The work gets copies, so it can continue while the page moves on to another decomposition.
    maps.start<ComponentMaps>(
        context_.executor, weak_from_this(),
        [decomposition, points, rows](const CancellationToken& cancel) {
            // The fit, the grid and the colours of every map here: the main side only stores them.
            ComponentMaps out;
            // Cancellation is checked between components. A component without usable values,
            // range, spline or image is skipped, and the others are still drawn.
            for (std::size_t i = 0; i < decomposition.unmixing.size() && !cancel.isCancelled(); ++i) {
                const auto values = componentValues(decomposition, rows, i);
                if (!values) continue;
                // The range is taken from this component's own weights, so colours are scaled for
                // each map separately and do not compare strength between components.
                const auto range = ScalpMapRange::change(*values);
                if (!range) continue;
                const auto spline = ScalpSphericalLayout::fitSpline(points, *values);
                if (!spline) continue;
                const auto grid = ScalpSphericalLayout::interpolateGrid(
                    scalpMapPictureSize, spline->positions, spline->weights, spline->constant);
                if (auto image = ScalpMapPicture::render(grid, *range, ScalpMapColourScale::change))
                    out.images.emplace(static_cast<std::int64_t>(i), std::move(*image));
            }
            return out;
        },
        [this, decomposition, header, file](TaskOutcome<ComponentMaps> outcome) {
            auto& s = state_;
            // A newer fit or a restored review may have replaced the decomposition meanwhile. The
            // pending flag is then left alone, because it now belongs to the newer one.
            if (!s.icaDecomposition || !(*s.icaDecomposition == decomposition)) return;
            s.icaMapsPending = false;
            // Without a result the maps stay empty, the pending state ends, and no recovery of
            // traces is started.
            if (!outcome.result) {
                changed();
                return;
            }
            s.icaMapImages = std::move(outcome.result->images);
            ++s.icaMapRevision;
            changed();
            // A fresh fit may bring its traces along, while a restored review has none, so this
            // step mainly serves the latter.
            if (s.icaTraces || !header || !file) return;
            BackgroundTask traces;  // nobody keeps or cancels it
            traces.start<ICAComponentTraces>(
                context_.executor, weak_from_this(),
                [recover = context_.engines.componentTraces, decomposition, header,
                 file](const CancellationToken& cancel) {
                    return recover(decomposition, *file, *header, cancel);
                },
                [this, decomposition](TaskOutcome<ICAComponentTraces> recovered) {
                    auto& st = state_;
                    // Checked again because the decomposition can also change while the traces are
                    // being recovered.
                    if (!st.icaDecomposition || !(*st.icaDecomposition == decomposition)) return;
                    // A failed recovery leaves empty traces, so it is not tried again.
                    st.icaTraces = std::make_shared<const ICAComponentTraces>(
                        recovered.result ? std::move(*recovered.result) : ICAComponentTraces{});
                    ++st.icaTraceRevision;
                    changed();
                });
        });
}

// Reads the stored review back in two independent parts: the stretch search is restored even when
// the decomposition after it is absent or not accepted.
void PrepareSignalPage::restoreICAReview() {
    const auto current = currentRecording();
    if (!current || !current->icaReview) return;
    const auto& review = *current->icaReview;
    if (review.stretchScan && review.stretchScan->version == 1)
        state_.badStretchScan = review.stretchScan;
    else
        state_.badStretchScan.reset();
    // Only version 1 is accepted. Returning here leaves the page's decomposition and ticks
    // untouched.
    if (!review.decomposition || review.decomposition->version != 1) return;
    // A stored decomposition out of its shapes is never shown (the review reader keeps it aside).
    if (!review.decomposition->hasValidShape()) return;
    state_.icaDecomposition = review.decomposition;
    // A stored but empty list means that nothing is ticked and is kept so. Only when no list was
    // stored do the artefact components serve as the starting choice.
    if (review.removed) {
        state_.icaRemoved = std::set<std::int64_t>(review.removed->begin(), review.removed->end());
    } else {
        const auto artefacts = review.decomposition->artefactComponentIndexes();
        state_.icaRemoved = std::set<std::int64_t>(artefacts.begin(), artefacts.end());
    }
    // Passing no traces makes renderComponentMaps() recover them from the recording once the maps
    // are finished.
    showICAResult(*review.decomposition, std::nullopt);
}

}  // namespace nevo::prepare
