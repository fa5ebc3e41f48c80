#pragma once

// The head maps of the bad-channel step and the page's status line, as values built from the
// page state on every redraw: the review row (the map with marked and pending channels beside
// or over the suggestions card, with the four decision actions), the simpler map row shown
// before any check, and the status line at the page's foot. The page's width rules come in as
// plain values; the map row's own wide test is here.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "electrodes/WorkspaceBadChannelMap.h"
#include "export/engine/ResearchExportArtifact.h"
#include "model/quality/BadChannelScan.h"
#include "model/quality/ChannelReviews.h"
#include "model/recording/ElectrodeLayoutRecord.h"
#include "prepare/PrepareBadChannelCards.h"

namespace nevo::prepare {

inline constexpr std::string_view kNoPositionText = "No channel label names a 10-20 or 10-10 position.";

// The labels of the suggestions still pending.
std::set<std::string> pendingSuggestionLabels(const std::vector<SuggestedBadChannel>& suggestions);

struct BadChannelReviewInputs {
    std::vector<std::string> labels;  // every signal channel's label, in channel order
    std::optional<RecordingElectrodeLayout> placedLayout;
    std::set<std::string> markedBadLabels;
    std::vector<SuggestedBadChannel> suggestions;  // with their decisions
    std::optional<BadChannelScanSummary> scan;
    BadChannelSensitivity sensitivity = BadChannelSensitivity::standard;
    bool beside = false;   // the suggestions stand beside the map
    double mapSize = 300;  // the head map's height
    bool narrow = false;   // the suggestions use their compact list
    std::string locale;

    static BadChannelReviewInputs of(const PrepareSignalPage& page, bool beside, double mapSize, bool narrow,
                                     std::string locale = {});
};

struct BadChannelReviewRow {
    bool beside = false;  // a row, top-aligned; else a stack, leading-aligned; 8 points apart
    double mapSize = 300;
    std::optional<double> mapCardWidth;  // map size + 40 beside; free otherwise
    bool mapCardFillsHeight = false;
    std::optional<WorkspaceBadChannelMap> map;  // absent when no label has a head position
    BadChannelSuggestionsCard suggestions;

    static constexpr std::string_view identifier = "BadChannelReviewRow";
    static constexpr std::string_view mapTitle = "Bad-channel map";
    static constexpr std::string_view mapIdentifier = "BadChannelReviewMap";
    static constexpr std::string_view mapNote =
        "Red: marked bad. Orange dashed ring: suggested and not yet decided. Point at an electrode to see "
        "its name.";
    static constexpr std::string_view mapNoteIdentifier = "BadChannelReviewMapNote";
    static constexpr double spacing = 8;

    // The empty-state line in place of the map, at least map size high.
    std::optional<std::string_view> emptyText() const;
};

BadChannelReviewRow badChannelReviewRow(const BadChannelReviewInputs& in);

// The map row shown before the first check stands side by side from a content width of 540;
// the content width is the page width less the side column (from 660) and 32 points of margin,
// so the rule is not monotonic in the page width.
bool badChannelMapRowIsWide(double pageWidth);

struct BadChannelMapRow {
    bool wide = false;
    std::optional<double> mapCardWidth;  // 176 when wide
    std::optional<WorkspaceBadChannelMap> map;

    static constexpr std::string_view mapTitle = "Bad-channel map";
    static constexpr std::string_view mapIdentifier = "BadChannelMap";
    static constexpr std::string_view mapNote =
        "A red electrode is a channel marked bad. Point at an electrode to see its name.";
    static constexpr std::string_view mapNoteIdentifier = "BadChannelMapNote";
    static constexpr double mapSide = 112;

    std::optional<std::string_view> emptyText() const;
};

// The marked channels in red, no suggestion ringed, no names.
BadChannelMapRow badChannelMapRow(double pageWidth, const std::vector<std::string>& labels,
                                  const std::optional<RecordingElectrodeLayout>& placedLayout,
                                  const std::set<std::string>& markedBadLabels);

// A head map as the page draws it: the whole card width at a fixed height (the review map), or a
// square of fixed side centred across the width (the map row's).
// The pointed electrode's name is written over it.
struct BadChannelMapFigure {
    WorkspaceBadChannelMap map;
    double mapHeight = 112;
    std::optional<double> side;  // a square of this side, centred
    std::optional<ScalpMapElectrode> pointed;

    double height(figures::Surface&, double) const { return mapHeight; }
    void draw(figures::Surface& surface, double width, bool dark) const;
    // The electrode the pointer hovers at `location` (points in a figure of this width), if any.
    std::optional<ScalpMapElectrode> electrodeAt(double width, figures::Point location) const;
    std::string accessibilityValue() const { return map.summary(); }
};

// The line at the page's foot: the last status message and the exported report's buttons.
struct PrepareStatusLine {
    std::optional<std::string> text;
    std::optional<ResearchExportArtifact> artifact;
    bool stacked = false;  // text over the buttons, below 560 points

    static constexpr std::string_view textIdentifier = "PreprocessSignalStatus";
    static constexpr std::string_view shareIdentifier = "SharePreprocessingReportButton";
    // "Share " and the artifact's title.
    std::string shareLabel() const;
};

// None when there is nothing to show. `shownStatus` is the page's status when the status line
// shows it: the confirmation a window load leaves is not repeated there.
std::optional<PrepareStatusLine> prepareStatusLine(double pageWidth,
                                                   const std::optional<std::string>& shownStatus,
                                                   const std::optional<ResearchExportArtifact>& artifact);

}  // namespace nevo::prepare
