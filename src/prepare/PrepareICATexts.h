#pragma once

// The sentences of the ICA steps: the rule rows that say why a component got its label, the
// component's name, share and summary, the note on a short fit, the fit line, the removal summary,
// the line of a saved removal and the bad-stretch search summary. Pure functions of their inputs.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/quality/BadChannelScan.h"
#include "model/quality/BadStretchScan.h"
#include "model/quality/ICADecomposition.h"
#include "model/edf/EDFHeader.h"

namespace nevo::prepare {

// x × 100 rounded half away from zero, then "%": 0.125 gives "13%", 0.4449 "44%".
std::string icaPercentText(double fraction);

// "12.3%": a component's share of the signal with one decimal.
std::string icaShareText(double share);

// One measure of a component against the labeller's limit.
struct ICAReasonRow {
    std::string title;
    std::string value;
    std::string limit;    // "over 45%", "under −0.5"
    bool counts = false;  // the value lies on the side that makes the rule fire

    bool operator==(const ICAReasonRow&) const = default;
};

// The rows of the rule block, in the labeller's order; a row whose input is absent is left out,
// and no scores give no rows.
std::vector<ICAReasonRow> icaReasonRows(const std::optional<ICAComponentScores>& scores);

// The scores of component `index` when the scores list has one entry per component, else none.
std::optional<ICAComponentScores> icaScoresOf(const ICADecomposition& decomposition, std::int64_t index);
// Its label from those scores; brain without them.
ICAComponentLabel icaLabelOf(const ICADecomposition& decomposition, std::int64_t index);
// Its share when the shares list has one entry per component, else 0.
double icaShareOf(const ICADecomposition& decomposition, std::int64_t index);

// "eye blinks or movements", "the heartbeat", ..., "none of the rules is met".
std::string_view icaLabelReason(ICAComponentLabel label);
// The detail's summary: "12.3% of the signal | suggested: eye blinks or movements"; a brain
// component reads "... | none of the rules is met".
std::string icaDetailSummary(const ICADecomposition& decomposition, std::int64_t index);
// "Why it is kept" for brain, else "Why it is suggested".
std::string_view icaReasonsTitle(ICAComponentLabel label);
// "Spectrum, 1 to 44 Hz (dB)"; 45 for a component without scores.
std::string icaSpectrumTitle(const std::optional<ICAComponentScores>& scores);

// Why a fit kept fewer components than the data's rank.
std::string icaShortFitNote(const ICADecomposition& decomposition);

// "19 components from 21 channels, T7 and T8 left out": the left-out labels are the recording's
// channels, in their stored order, whose index the decomposition left out.
std::string icaFitLine(const ICADecomposition& decomposition, const std::vector<EDFChannel>& channels);

// "2 suggested and ticked: IC00, IC04. Untick any to keep it." and its kin. Ticked indexes that
// name no component are left out.
std::string icaRemovalSummary(const ICADecomposition& decomposition, const std::set<std::int64_t>& ticked);

// "3 components removed (2 eye, 1 muscle). The recording itself is unchanged."
std::string icaRemovedLine(const ICADecomposition& decomposition, const std::vector<std::int64_t>& removed);

// "3 found (Strict), 6.1 s of 10 min: 00:10 to 00:12, ..." or "None found in 10 min (Lenient)."
std::string badStretchSummaryText(const BadStretchScanSummary& scan, const std::vector<BadStretch>& stretches,
                                  BadChannelSensitivity sensitivity);

// A length as the ICA texts write it: below 100 s whole seconds ("100 s" for 99.6), from 100 s
// the compact text ("1 min", "1.0 h").
std::string icaFitDurationText(double seconds);

// The step notes in their order of display, each an identifier and its text.
struct ICAFitNote {
    std::string id;
    std::string text;

    bool operator==(const ICAFitNote&) const = default;
};
// "ICAShortRecording" (fewer components than the rank), "ICANotSettled" (not converged; the pass
// count grouped in `locale`), "ICAStale" (when `isStale`).
std::vector<ICAFitNote> icaFitNotes(const ICADecomposition& decomposition, bool isStale,
                                    std::string_view locale = {});

}  // namespace nevo::prepare
