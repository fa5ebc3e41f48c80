/*
 * Turns a completed analysis snapshot into the ordered rows and side notes that a viewer lays out.
 * savedViewerContent writes the source line, then visits the snapshot's result and hands it to the
 * one content function for its kind. Those functions append text and figure rows to a shared Rows
 * builder, whose list is moved into the returned content at the end. The builder's workspace flag
 * selects the layout: the compact one puts heading, method note and footnote among the rows, while
 * the workspace one passes its notes out through infoNotes. Figure rows carry settings such as a
 * key, height, channel position or band, not the arrays to draw.
 */
#include "analysispages/SavedResultViewer.h"

#include <charconv>
#include <utility>

#include "base/Numbers.h"
#include "figures/ChannelGroupCharts.h"

namespace nevo::analysispages::saved {

namespace {

// printf's "%.8g", whatever the process locale.
std::string general8(double value) {
    // Eight significant digits with sign, point and exponent take far fewer than 64 characters, so
    // the fallback below is only a precaution. General format drops trailing zeros: 1234.56789
    // becomes "1234.5679" and 2.5 stays "2.5".
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 8);
    if (r.ec != std::errc()) return numbers::shortest(value);
    // to_chars writes no terminating zero, so the end pointer must bound the string.
    return std::string(buffer, r.ptr);
}

std::string count(std::size_t n) {
    return numbers::integer(static_cast<std::int64_t>(n));
}

// A missing validity record counts as not valid, so a stored number without one is shown as
// unavailable and not as a result.
bool isValid(const std::optional<AnalysisResultValidity>& validity) {
    return validity && validity->status == kValidityStatusValid;
}

// The reason of a value that is not valid: its stored reason, or the legacy review note.
std::string reviewReason(const std::optional<AnalysisResultValidity>& validity) {
    // A stored reason is returned even when it is empty; the legacy note stands in only when the
    // record or its reason is absent.
    if (validity && validity->reason) return *validity->reason;
    return std::string(kLegacyReview);
}

// Builds the rows in order, giving each a unique key.
class Rows {
public:
    explicit Rows(bool workspace) : workspace_(workspace) {}

    bool workspace() const { return workspace_; }

    // Returns a reference into the vector so that a caller can fill in further fields. The next
    // added row may reallocate the vector and leave that reference dangling, so use it before
    // adding another. The key is stored as given: uniqueness rests on the prefixes and positions
    // the callers choose.
    SavedViewerRow& line(std::string key, std::string text, SavedTextStyle style, bool secondary = false) {
        SavedViewerRow row;
        row.key = std::move(key);
        row.text = std::move(text);
        row.style = style;
        row.secondary = secondary;
        rows_.push_back(std::move(row));
        return rows_.back();
    }
    // The same short-lived reference as from line() is returned here; callers use it to attach a
    // block, a channel position or a band to the figure just added.
    SavedViewerRow& figure(SavedRowKind kind, std::string key, std::string identifier, double height = 0) {
        SavedViewerRow row;
        row.kind = kind;
        row.key = std::move(key);
        row.identifier = std::move(identifier);
        row.height = height;
        rows_.push_back(std::move(row));
        return rows_.back();
    }
    // Moves the list out, so it must be the last call on the builder.
    std::vector<SavedViewerRow> take() { return std::move(rows_); }

private:
    bool workspace_;
    std::vector<SavedViewerRow> rows_;
};

// Keys use the position and not the label, so two channels with the same label still get different
// keys, such as "channel-0" and "channel-1".
std::string channelKey(std::size_t position) {
    return "channel-" + count(position);
}

void spectrumContent(Rows& rows, const PowerSpectrumAnalysis& analysis, const SavedFigureSettings& settings) {
    // The topography setting has an effect in the workspace layout only; the compact layout leaves
    // the scalp maps out even when the setting is on.
    if (rows.workspace() && settings.showsTopography)
        rows.figure(SavedRowKind::topography, "topography", "SavedScalpTopography");
    rows.figure(SavedRowKind::spectrumPlot, "spectrum-plot", "SavedResultSpectrumPlot", 240);
    for (std::size_t i = 0; i < analysis.channelResults.size(); ++i) {
        const auto& channel = analysis.channelResults[i];
        if (rows.workspace()) {
            auto& row =
                rows.figure(SavedRowKind::bandBlock, channelKey(i), "SavedBandPowerBlock-" + channel.id());
            // In the workspace layout one row holds all bands of the channel, so the loop moves on
            // without adding the separate text lines below.
            row.block = bandPowerBlock(channel);
            continue;
        }
        rows.line(channelKey(i), channel.channelLabel, SavedTextStyle::headline);
        // The band position is appended to the channel key: the third band of the second channel
        // gets "channel-1-band-2".
        for (std::size_t b = 0; b < channel.bandPowers.size(); ++b)
            rows.line(channelKey(i) + "-band-" + count(b), compactBandLine(channel.bandPowers[b]),
                      SavedTextStyle::captionDigits);
    }
}

void spectrogramContent(Rows& rows, const SpectrogramAnalysis& analysis) {
    // The workspace layout receives this note through headingOf and infoNotes instead, so adding
    // it here as well would show it twice.
    if (!rows.workspace())
        rows.line("method-note", analysis.parameters.timeBinSamplingNote, SavedTextStyle::caption);
    for (std::size_t i = 0; i < analysis.channelResults.size(); ++i) {
        const auto& channel = analysis.channelResults[i];
        rows.line(channelKey(i), channel.channelLabel, SavedTextStyle::title);
        auto& heatmap = rows.figure(SavedRowKind::spectrogramHeatmap, channelKey(i) + "-heatmap",
                                    "SavedSpectrogramHeatmap-" + channel.channelLabel, 236);
        // The row stores only an index into channelResults, so it must be drawn from the same
        // snapshot that the rows were built from.
        heatmap.channel = i;
        rows.line(channelKey(i) + "-bins",
                  count(channel.times.size()) + " saved time bins × " + count(channel.frequencies.size()) +
                      " frequency bins; fs " + numbers::fixed(channel.sampleRate, 6) + " Hz; actual hop " +
                      numbers::integer(channel.hopSamples) + " samples",
                  SavedTextStyle::detail);
    }
}

std::string timelineMethodNote(const BandPowerTimelineAnalysis& analysis) {
    return analysis.parameters.coverageDescription.value_or(std::string(kLegacyCoverage));
}

void timelineContent(Rows& rows, const BandPowerTimelineAnalysis& analysis) {
    if (!rows.workspace()) rows.line("method-note", timelineMethodNote(analysis), SavedTextStyle::caption);
    // Walks the fixed band list and not the stored channels, so each listed band gets a title and
    // a trend figure even when the result has no channels. Keys come from the band's raw text,
    // which keeps them independent of list order.
    for (const PowerSpectrumFrequencyBand band : kAllPowerSpectrumFrequencyBands) {
        const std::string raw(toRaw(band));
        rows.line("band-" + raw, std::string(bandTitle(band)), SavedTextStyle::title);
        auto& trend = rows.figure(SavedRowKind::bandTrend, "trend-" + raw, "SavedBandPowerTrend-" + raw, 190);
        trend.band = band;
    }
    for (std::size_t i = 0; i < analysis.channelResults.size(); ++i) {
        const auto& channel = analysis.channelResults[i];
        rows.line(channelKey(i),
                  channel.channelLabel + ": " + count(channel.bins.size()) + " saved time bins",
                  SavedTextStyle::plainDetail);
    }
}

void regionalContent(Rows& rows, const RegionalBandPowerAnalysis& analysis) {
    rows.figure(SavedRowKind::channelGroupBars, "channel-group-bars", "SavedChannelGroupBars", 330);
    for (std::size_t i = 0; i < analysis.regionSummaries.size(); ++i) {
        const auto& summary = analysis.regionSummaries[i];
        // Both conditions are needed: a summary marked valid but with a validChannelCount of 0 has
        // no channel behind its mean and reads "Unavailable".
        const bool valid = isValid(summary.validity) && summary.validChannelCount >= 1;
        rows.line("summary-" + count(i),
                  summary.windowLabel + " | " + summary.regionName + " | " +
                      std::string(bandTitle(summary.band)) + ": " +
                      (valid ? powerText(summary.meanAbsolutePower) : std::string(kUnavailable)),
                  SavedTextStyle::detail);
    }
}

void timeDomainContent(Rows& rows, const TimeDomainAnalysis& analysis) {
    rows.figure(SavedRowKind::timeDomainChart, "time-domain-chart", "SavedTimeDomainMetricChart");
    for (std::size_t i = 0; i < analysis.channelResults.size(); ++i) {
        const auto& channel = analysis.channelResults[i];
        rows.line(channelKey(i),
                  channel.channelLabel + ": RMS " + general8(channel.rmsAmplitude) + "; mean " +
                      general8(channel.meanAmplitude),
                  SavedTextStyle::detail);
    }
}

void aperiodicContent(Rows& rows, const AperiodicSpectralSlopeAnalysis& analysis) {
    rows.figure(SavedRowKind::aperiodicFitChart, "aperiodic-fit", "SavedAperiodicFitChart", 240);
    for (std::size_t i = 0; i < analysis.channelResults.size(); ++i) {
        const auto& channel = analysis.channelResults[i];
        rows.line(channelKey(i),
                  channel.channelLabel + ": slope " + general8(channel.slope) + "; R² " +
                      general8(channel.rSquared),
                  SavedTextStyle::detail);
    }
}

void overviewContent(Rows& rows, const RecordingOverviewAnalysis& analysis) {
    rows.figure(SavedRowKind::overviewFigure, "overview-figure", "SavedRecordingOverviewFigure");
    rows.line("overview-size",
              count(analysis.rows.size()) + " saved rows × " + count(analysis.columns.size()) +
                  " time columns × " + count(analysis.frequencies.size()) + " frequencies; " +
                  numbers::integer(analysis.parameters.windowCount) + " windows",
              SavedTextStyle::detail);
}

// The source record, the computation time and the method note of each kind.
struct Heading {
    std::optional<AnalysisDataSourceSnapshot> source;
    Timestamp computedAt;
    std::optional<std::string> methodNote;
};

Heading headingOf(const CompletedAnalysisSnapshot::Result& result) {
    // The explicit return type lets each branch return a braced list and gives std::visit the
    // single result type it requires for all alternatives.
    return std::visit(
        [](const auto& analysis) -> Heading {
            using T = std::decay_t<decltype(analysis)>;
            // The branch is chosen at compile time, so timeBinSamplingNote is looked up only on
            // the type tested for here.
            if constexpr (std::is_same_v<T, SpectrogramAnalysis>)
                return {analysis.parameters.dataSource, analysis.computedAt,
                        analysis.parameters.timeBinSamplingNote};
            else if constexpr (std::is_same_v<T, BandPowerTimelineAnalysis>)
                return {analysis.parameters.dataSource, analysis.computedAt, timelineMethodNote(analysis)};
            else
                return {analysis.parameters.dataSource, analysis.computedAt, std::nullopt};
        },
        result);
}

}  // namespace

SavedFigureSettings SavedFigureSettings::read(
    const std::optional<std::map<std::string, std::string>>& stored) {
    // Without a stored dictionary the member defaults apply; an empty dictionary leads to the same
    // values, since each lookup below then fails.
    SavedFigureSettings settings;
    if (!stored) return settings;
    const auto is = [&](const char* key, std::string_view text) {
        const auto found = stored->find(key);
        return found != stored->end() && found->second == text;
    };
    if (is("displayMode", toRaw(PowerSpectrumDisplayMode::relative)))
        settings.displayMode = PowerSpectrumDisplayMode::relative;
    settings.showsTopography = is("view", "Scalp Topography");
    settings.sharedTopographyScale = is("topographyScale", "shared");
    // Negated because the default is logarithmic: only the exact text "false" gives a linear
    // scale, while "False", "0" or a missing key keep the logarithmic one.
    settings.logScale = !is("logScale", "false");
    settings.perRowColourScale = is("colourScale", "perRow");
    return settings;
}

std::string sourceText(const std::optional<AnalysisDataSourceSnapshot>& source) {
    if (!source) return std::string(kLegacySource);
    if (source->kind == AnalysisDataSourceKind::raw) return "Raw | Original Recording Data";
    return "Saved Preprocessing Run | " + source->label;
}

std::string powerText(double microvoltsSquared) {
    return general8(microvoltsSquared) + " µV²";
}

SavedBandPowerBlock bandPowerBlock(const PowerSpectrumChannelResult& channel) {
    SavedBandPowerBlock block;
    block.channelLabel = channel.channelLabel;
    for (const auto& value : channel.bandPowers) {
        SavedBandCell cell;
        cell.band = value.band;
        cell.name = std::string(bandTitle(value.band));
        cell.isValid = isValid(value.validity);
        cell.value = cell.isValid ? powerText(value.absolutePower) : std::string(kUnavailable);
        // The reasons of all invalid cells gather in one text for the block. The name is read
        // here, before the cell is moved into the list.
        if (!cell.isValid) {
            if (!block.notes.empty()) block.notes += ' ';
            block.notes += cell.name + ": " + reviewReason(value.validity);
        }
        block.cells.push_back(std::move(cell));
    }
    return block;
}

// Applies the same validity test and number format as a block cell, but puts the reason on the
// line itself because the compact layout has no notes text.
std::string compactBandLine(const PowerSpectrumBandPower& value) {
    const std::string name(bandTitle(value.band));
    if (isValid(value.validity)) return name + ": " + powerText(value.absolutePower);
    return name + ": Unavailable — " + reviewReason(value.validity);
}

SavedViewerContent savedViewerContent(const CompletedAnalysisSnapshot& snapshot,
                                      const SavedFigureSettings& settings, bool usesWorkspacePanels,
                                      const ComputedTimeText& computedTime) {
    SavedViewerContent content;
    content.kind = std::string(snapshot.caseName());
    Rows rows(usesWorkspacePanels);
    if (!usesWorkspacePanels) rows.line("heading", std::string(kImmutableHeading), SavedTextStyle::headline);

    const Heading heading = headingOf(snapshot.result());
    // Calling an empty std::function would throw, so without a formatter the timestamp's own text
    // is used.
    const std::string time = computedTime ? computedTime(heading.computedAt) : heading.computedAt.text();
    // The identifier is set through the returned reference at once, before another row is added.
    rows.line("source", sourceText(heading.source) + " | computed " + time, SavedTextStyle::plainDetail, true)
        .identifier = "SavedResultSourceLine";
    if (usesWorkspacePanels) {
        content.infoNotes.push_back({std::string(kUnchangedNoteIdentifier), std::string(kUnchangedNote)});
        // An empty method note is dropped, so the enclosing page gets no blank entry.
        if (heading.methodNote && !heading.methodNote->empty())
            content.infoNotes.push_back({std::string(kMethodNoteIdentifier), *heading.methodNote});
    }

    // The channel-group facets' note goes to the enclosing page too; the compact figure draws it
    // under each facet.
    if (usesWorkspacePanels && std::holds_alternative<RegionalBandPowerAnalysis>(snapshot.result()))
        content.infoNotes.push_back(
            {std::string(figures::kFacetNoteIdentifier),
             std::string(settings.logScale ? figures::kFacetNoteLog : figures::kFacetNoteLinear)});

    // The final branch takes whatever kind the earlier tests did not match, so a new result kind
    // needs its own branch before it.
    std::visit(
        [&](const auto& analysis) {
            using T = std::decay_t<decltype(analysis)>;
            if constexpr (std::is_same_v<T, PowerSpectrumAnalysis>)
                spectrumContent(rows, analysis, settings);
            else if constexpr (std::is_same_v<T, SpectrogramAnalysis>)
                spectrogramContent(rows, analysis);
            else if constexpr (std::is_same_v<T, BandPowerTimelineAnalysis>)
                timelineContent(rows, analysis);
            else if constexpr (std::is_same_v<T, RegionalBandPowerAnalysis>)
                regionalContent(rows, analysis);
            else if constexpr (std::is_same_v<T, TimeDomainAnalysis>)
                timeDomainContent(rows, analysis);
            else if constexpr (std::is_same_v<T, AperiodicSpectralSlopeAnalysis>)
                aperiodicContent(rows, analysis);
            else
                overviewContent(rows, analysis);
        },
        snapshot.result());

    // Added after the visit so that it closes the list, below the rows of any kind.
    if (!usesWorkspacePanels)
        rows.line("footnote", std::string(kImmutableFootnote), SavedTextStyle::caption, true);
    content.rows = rows.take();
    return content;
}

}  // namespace nevo::analysispages::saved
