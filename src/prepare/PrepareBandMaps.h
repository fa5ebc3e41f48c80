#pragma once

// The band maps card: for one band at a time, the band power across the scalp of the loaded
// window as recorded, after the basic preparation, and their change, with a menu of the bands.
// The paired maps of all six bands are worked out on the executor's background side whenever
// the card's source - the raw traces, the processed traces and the layout recognition - is a new
// one. A source is known by the page's trace revision (and, while there is no preview, by the
// channels marked bad, which the processed traces then leave out), so a redraw never compares
// samples and an equal source never computes again. The interpolated heads of every pair are
// made on the background side too, again when the channels marked bad or the placed layout
// change (without computing the pairs again); the suggested channels only change the drawing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/BackgroundTask.h"
#include "base/Executor.h"
#include "electrodes/WorkspaceBandPowerMaps.h"
#include "model/analysis/ScalpTopographyRecords.h"
#include "model/recording/ElectrodeLayoutRecord.h"
#include "model/trace/SharedTraces.h"
#include "model/trace/SignalTrace.h"

namespace nevo::prepare {

class PrepareSignalPage;

inline constexpr std::string_view kBandMapsSummary = "Basic preparation preview";

// What one computation of the pairs reads; the traces are the page's own, shared.
struct BandMapsSource {
    SharedTraces rawTraces;
    SharedTraces processedTraces;
    std::optional<ScalpLayoutRecognitionResult> layout;
};

// Which source the card shows, cheap to compare.
struct BandMapsSourceKey {
    std::uint64_t traceRevision = 0;
    std::optional<std::set<std::int64_t>> markedWithoutPreview;

    bool operator==(const BandMapsSourceKey&) const = default;
};

BandMapsSourceKey bandMapsSourceKey(const PrepareSignalPage& page);
BandMapsSource bandMapsSource(const PrepareSignalPage& page);

// What the heads are made with besides the pairs.
struct BandMapsPictureKey {
    std::set<std::string> excluded;
    std::optional<RecordingElectrodeLayout> placedLayout;

    bool operator==(const BandMapsPictureKey&) const = default;
};

// The six paired maps of a source; empty without raw traces or without a layout recognition.
// The channels' spectra are shared out over the frame pool's threads (so neither this nor the
// heads below may be called from inside a frame-pool task).
std::vector<ScalpBandPowerPairedTopomap> bandMapPairs(const BandMapsSource& source);
// The heads of each pair, in the pairs' order, made side by side on the frame pool's threads.
std::vector<std::optional<WorkspaceBandPowerMaps::Pictures>> bandMapPictures(
    const std::vector<ScalpBandPowerPairedTopomap>& pairs, const BandMapsPictureKey& key);

// The shown pair as the card draws it: the heads side by side (Raw, Preview, Change), each with
// its title under it, then the shared power bar under Raw and Preview and the change bar (or
// "No change") under Change. Heads keep the maps' largest width and share what is narrower.
struct BandMapsFigure {
    WorkspaceBandPowerMaps maps;
    WorkspaceBandPowerMaps::Pictures pictures;

    static constexpr double columnSpacing = 12;
    static constexpr double titleSpacing = 4;
    static constexpr double barSpacing = 6;
    static figures::Font titleFont() { return {11, figures::FontWeight::regular, false}; }

    double headSide(double width) const;
    double height(figures::Surface& surface, double width) const;
    void draw(figures::Surface& surface, double width, bool dark) const;
    // "Raw map: Fz 1.5, Cz 2 uV²/Hz; Preview map: ..."
    std::string accessibilityValue() const;
};

class PrepareBandMapsCard : public std::enable_shared_from_this<PrepareBandMapsCard> {
public:
    using Compute = std::function<std::vector<ScalpBandPowerPairedTopomap>(const BandMapsSource&)>;

    // `onChange` runs on the main thread when new pairs arrive.
    static std::shared_ptr<PrepareBandMapsCard> make(std::shared_ptr<Executor> executor,
                                                     std::function<void()> onChange = {},
                                                     Compute compute = bandMapPairs);
    ~PrepareBandMapsCard();
    PrepareBandMapsCard(const PrepareBandMapsCard&) = delete;
    PrepareBandMapsCard& operator=(const PrepareBandMapsCard&) = delete;

    // Starts a computation when `key` differs from the last one handed in (a running one is
    // cancelled and its result dropped); `source` is read only then. A new `pictures` key alone
    // makes the heads again from the pairs at hand.
    void update(const BandMapsSourceKey& key, const std::function<BandMapsSource()>& source,
                const BandMapsPictureKey& pictures = {});
    // The same, from the page: its marked-bad labels and placed layout for the heads.
    void update(const PrepareSignalPage& page);
    bool isComputing() const { return task_ != nullptr; }

    const std::vector<ScalpBandPowerPairedTopomap>& pairs() const { return pairs_; }
    std::optional<PowerSpectrumFrequencyBand> chosenBand() const { return chosen_; }
    // Kept across computations, also when the new pairs lack the band.
    void choose(PowerSpectrumFrequencyBand band) { chosen_ = band; }

    // The chosen band's pair, else alpha's, else the first; none without pairs.
    const ScalpBandPowerPairedTopomap* shownPair() const;
    // The menu's entries: the bands of the pairs, in their order.
    std::vector<PowerSpectrumFrequencyBand> menuBands() const;
    // "Raw and basic preparation preview", or "Alpha | raw and basic preparation preview".
    std::string caption() const;
    // "BandPowerTopomap-Alpha"; empty without a shown pair.
    std::string mapsIdentifier() const;
    // The heads of the shown pair for the last picture key computed; none before they arrive,
    // without a shown pair, or when no power value is finite.
    std::optional<WorkspaceBandPowerMaps::Pictures> shownPictures() const;
    // The maps of the shown pair as drawn, none without one.
    std::optional<WorkspaceBandPowerMaps> maps(
        const std::set<std::string>& excluded, const std::set<std::string>& suggested,
        const std::optional<RecordingElectrodeLayout>& placedLayout) const;

    static constexpr std::string_view title = "Band power maps";
    static constexpr std::string_view emptyText = "Load a preview window to see the band power maps.";
    static constexpr std::string_view menuTitle = "Band";
    static constexpr std::string_view menuIdentifier = "PrepareSignalBandMenu";

private:
    PrepareBandMapsCard(std::shared_ptr<Executor> executor, std::function<void()> onChange, Compute compute);
    void start();

    std::shared_ptr<Executor> executor_;
    std::function<void()> onChange_;
    Compute compute_;
    struct Computed {
        std::optional<std::vector<ScalpBandPowerPairedTopomap>> pairs;  // when the source was new
        std::vector<std::optional<WorkspaceBandPowerMaps::Pictures>> pictures;
    };

    std::optional<BandMapsSourceKey> key_;
    std::optional<BandMapsPictureKey> pictureKey_;
    std::shared_ptr<const BandMapsSource> source_;  // of key_
    bool pairsAreCurrent_ = false;                  // pairs_ belong to key_
    bool computesPairs_ = false;                    // the running task computes pairs of key_
    BandMapsPictureKey runningPictures_;            // what the running task makes its heads with
    std::shared_ptr<BackgroundTask> task_;
    std::vector<ScalpBandPowerPairedTopomap> pairs_;
    std::vector<std::optional<WorkspaceBandPowerMaps::Pictures>> pictures_;
    std::optional<PowerSpectrumFrequencyBand> chosen_;
};

}  // namespace nevo::prepare
