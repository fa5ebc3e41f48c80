#pragma once

// The cards of the bad-channel step as values built anew from the page state on every redraw:
// the map legend, the suggest card, the check's result card and status, the interpolation card,
// the hand-marking card with its menu and rows, and the suggestions card with its decision
// controls. They hold the texts, identifiers and enabled states a view shows; they decide
// nothing and keep no state. The page's width rules come in as plain values.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/analysis/AnalysisOperationProgress.h"
#include "model/edf/EDFHeader.h"
#include "model/quality/BadChannelScan.h"
#include "model/quality/ChannelReviews.h"
#include "model/trace/SignalTrace.h"
#include "prepare/PrepareBadChannelDecisions.h"
#include "preprocessing/ScanChannelChoice.h"

namespace nevo::prepare {

class PrepareSignalPage;

// ---- the small cards ----

struct BadChannelMapLegend {
    static constexpr std::string_view badText = "Bad";
    static constexpr std::string_view suggestedText = "Suggested";
    static constexpr std::string_view accessibilityLabel = "Red: marked bad. Orange dashed ring: suggested";
};

struct BadChannelSuggestCard {
    BadChannelSensitivity sensitivity = BadChannelSensitivity::standard;
    bool isRunning = false;

    static constexpr std::string_view buttonText = "Suggest Bad Channels";
    static constexpr std::string_view buttonIdentifier = "SuggestBadChannelsButton";
    static constexpr std::string_view sensitivityCaption = "Sensitivity";
    static constexpr std::string_view pickerIdentifier = "BadChannelSensitivityPicker";

    bool suggestEnabled() const { return !isRunning; }
    // The menu stays usable while a check runs.
    static constexpr bool sensitivityEnabled() { return true; }
    // The menu's value: "Lenient", "Standard" or "Strict".
    std::string sensitivityTitle() const;
    // The entries in menu order.
    static std::vector<BadChannelSensitivity> sensitivities();
    bool operator==(const BadChannelSuggestCard&) const = default;
};

struct BadChannelCheckResultCard {
    std::string line;
    std::string pointer;
    std::optional<std::string> notChecked;

    static constexpr std::string_view lineIdentifier = "BadChannelCheckResult";
    static constexpr std::string_view notCheckedIdentifier = "BadChannelNotChecked";
    bool operator==(const BadChannelCheckResultCard&) const = default;
};

struct BadChannelInterpolateCard {
    bool isOn = false;
    std::optional<std::string> planLine;

    static constexpr std::string_view title = "Interpolate in the result";
    static constexpr std::string_view toggleIdentifier = "InterpolateBadChannelsToggle";
    static constexpr std::string_view planIdentifier = "InterpolationPlanLine";
    // "On: rebuilt from the channels around them" or "Off: bad channels are left out".
    std::string_view detail() const;
    bool operator==(const BadChannelInterpolateCard&) const = default;
};

// ---- the manual section ----

// Between the suggest card and the hand-marking card: the running check's progress, else the
// last check's result; and the last failure while no check runs.
struct BadChannelCheckStatus {
    std::optional<AnalysisOperationProgress> progress;  // shown as the progress card
    std::optional<BadChannelCheckResultCard> result;    // only without progress
    std::optional<std::string> error;                   // only without progress

    static constexpr std::string_view progressTitle = "Checking channels";
    static constexpr std::string_view progressIdentifier = "BadChannelCheckProgress";
    static constexpr std::string_view cancelIdentifier = "CancelBadChannelCheckButton";
    static constexpr std::string_view errorIdentifier = "BadChannelCheckError";
    bool operator==(const BadChannelCheckStatus&) const = default;
};

// One toggle of the mark menu.
struct ManualBadChannelMenuItem {
    std::int64_t index = 0;
    std::string label;
    bool isOn = false;
    std::string identifier;  // "ManualBadChannel-<label>"
    bool operator==(const ManualBadChannelMenuItem&) const = default;
};

// One channel marked bad that no current suggestion names.
struct ManualBadChannelRow {
    std::int64_t index = 0;
    std::string label;
    std::string note;  // empty without one
    bool isLast = false;
    std::string noteIdentifier;    // "ManualBadChannelNote-<label>"
    std::string removeIdentifier;  // "ManualBadChannelRemove-<label>"
    std::string removeLabel;       // "Remove the bad marking of <label>"

    static constexpr std::string_view badWord = "bad";
    static constexpr std::string_view accessibilityValue =
        "User-confirmed bad channel for local research inspection";
    static constexpr std::string_view notePlaceholder = "Optional note";
    bool operator==(const ManualBadChannelRow&) const = default;
};

struct ManualBadChannelCard {
    std::vector<ManualBadChannelMenuItem> menu;  // every signal channel, in order
    bool markSelectedEnabled = false;
    bool clearEnabled = false;
    std::vector<ManualBadChannelRow> rows;

    static constexpr std::string_view rowLabel = "Mark a channel";
    static constexpr std::string_view menuValue = "Choose";
    static constexpr std::string_view menuAccessibilityLabel = "Mark a channel as bad";
    static constexpr std::string_view menuIdentifier = "ManualBadChannelMenu";
    static constexpr std::string_view channelSectionTitle = "Included unless marked";
    static constexpr std::string_view markSelectedText = "Mark Selected Bad";
    static constexpr std::string_view markSelectedIdentifier = "MarkSelectedBadChannelsButton";
    static constexpr std::string_view clearText = "Clear Bad Markings";
    static constexpr std::string_view clearIdentifier = "ClearBadMarkingsButton";

    // The "Mark a channel" row is the card's last exactly when no channel is hand-marked.
    bool markRowIsLast() const { return rows.empty(); }
    bool operator==(const ManualBadChannelCard&) const = default;
};

// What the section is built from: the page state and the values derived from it.
struct BadChannelSectionInputs {
    std::vector<EDFChannel> signalChannels;
    std::vector<SuggestedBadChannel> suggestions;  // with their decisions
    BadChannelDecisionSets decisions;
    std::map<std::int64_t, std::string> notes;
    std::set<std::int64_t> selected;
    std::optional<BadChannelScanSummary> scan;
    BadChannelSensitivity sensitivity = BadChannelSensitivity::standard;
    std::optional<AnalysisOperationProgress> progress;
    bool checkRunning = false;
    std::optional<std::string> error;
    bool interpolates = false;
    std::optional<ChannelRebuildPlan> plan;  // worked out only while interpolating
    std::vector<SignalTrace> rawTraces;      // the loaded channels; only their indexes and labels are read
    bool suggestionsBesideMap = false;
    std::string locale;  // for the window count; empty: the default

    static BadChannelSectionInputs of(const PrepareSignalPage& page, bool suggestionsBesideMap,
                                      std::string locale = {});
};

struct ManualBadChannelSection {
    std::string headingCounts;  // "2 marked | 3 suggested", or "0 marked" before a check
    BadChannelSuggestCard suggest;
    BadChannelCheckStatus status;
    ManualBadChannelCard marking;
    BadChannelInterpolateCard interpolate;

    static constexpr std::string_view heading = "Bad channels";
    static constexpr std::string_view identifier = "ManualBadChannelSection";
    bool operator==(const ManualBadChannelSection&) const = default;
};

// The marked channels no current suggestion names, in signal-channel order.
std::vector<EDFChannel> handMarkedBadChannels(const BadChannelSectionInputs& in);
std::string badChannelHeadingCounts(const BadChannelSectionInputs& in);
// "Each, with its reasons, in the table beside the map." / "... under the map."; with nothing
// suggested, the hint towards Strict at every sensitivity.
std::string checkResultPointer(std::int64_t suggested, bool besideMap);
BadChannelCheckStatus badChannelCheckStatus(const BadChannelSectionInputs& in);
ManualBadChannelCard manualBadChannelCard(const BadChannelSectionInputs& in);
ManualBadChannelSection manualBadChannelSection(const BadChannelSectionInputs& in);

// ---- the suggestions card ----

// One table row of a suggestion's measurement.
struct SuggestionMeasurementCells {
    std::string reason;    // "Bridged with C4"
    std::string measured;  // "distance 3%"
    std::string limit;     // "5%"
    std::string line;      // the compact list's "Bridged: with C4, 3% of the usual distance (limit 5%)"
    bool operator==(const SuggestionMeasurementCells&) const = default;
};

struct SuggestionRow {
    std::int64_t channelIndex = 0;
    std::string label;
    SuggestedBadChannelDecision decision = SuggestedBadChannelDecision::pending;
    std::string accessibilityLabel;  // the spoken summary with the reasons
    std::vector<SuggestionMeasurementCells> measurements;
    bool carriesDecideMark = false;  // on the first pending suggestion only

    bool labelIsBad() const { return decision == SuggestedBadChannelDecision::confirmed; }
    bool isPending() const { return decision == SuggestedBadChannelDecision::pending; }
    // "Marked bad" or "Kept" once decided; empty while pending.
    std::string_view decisionText() const;
    std::string channelIdentifier() const { return "SuggestedBadChannel-" + label; }
    std::string markBadIdentifier() const { return "SuggestionMarkBad-" + label; }
    std::string keepIdentifier() const { return "SuggestionKeep-" + label; }
    std::string decisionIdentifier() const { return "SuggestionDecision-" + label; }
    std::string undoIdentifier() const { return "SuggestionUndo-" + label; }
    std::string markBadLabel() const { return "Mark " + label + " bad"; }
    std::string keepLabel() const { return "Keep " + label; }
    std::string undoLabel() const { return "Undo the decision on " + label; }
    bool operator==(const SuggestionRow&) const = default;
};

struct BadChannelSuggestionsCard {
    std::optional<std::string> caption;
    BadChannelSensitivity sensitivity = BadChannelSensitivity::standard;
    bool isCompact = false;
    bool fillsHeight = false;
    std::vector<SuggestionRow> rows;

    static constexpr std::string_view title = "Suggested bad channels";
    static constexpr std::string_view identifier = "SuggestedBadChannelsTable";
    static constexpr std::string_view markAllText = "Mark All";
    static constexpr std::string_view markAllLabel = "Mark all suggested channels bad";
    static constexpr std::string_view markAllIdentifier = "MarkAllSuggestedBadButton";
    static constexpr std::string_view emptyIdentifier = "NoSuggestedBadChannels";
    static constexpr std::string_view statement =
        "Nothing changes until you choose. A bad channel is left out of the average reference, the maps, "
        "ICA and the analyses that use this run.";
    static constexpr std::string_view statementIdentifier = "SuggestedBadChannelsStatement";
    static constexpr std::string_view headers[4] = {"Channel", "Reason", "Measured", "Limit"};

    // "Mark All" is offered while a suggestion is pending.
    bool showsMarkAll() const;
    // "No channel meets the Standard limits." when there is no suggestion.
    std::optional<std::string> emptyText() const;
    bool operator==(const BadChannelSuggestionsCard&) const = default;
};

SuggestionMeasurementCells measurementCells(const BadChannelMeasurement& measurement);
BadChannelSuggestionsCard badChannelSuggestionsCard(const std::vector<SuggestedBadChannel>& suggestions,
                                                    std::optional<std::string> caption,
                                                    BadChannelSensitivity sensitivity, bool isCompact,
                                                    bool fillsHeight);

}  // namespace nevo::prepare
