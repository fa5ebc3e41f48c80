#pragma once

// The row images of one Recording Overview page: rendered in the background whenever the shown
// overview or its colour scale changes, kept while that pair (the overview's computation time and
// the per-row-scale choice) stays the same, and replaced as a whole when a render finishes, so the
// panel never shows rows of two renders. A newer pair, or no overview, drops a running render's
// rows; the previous rows stay shown until the new ones are ready.
//
// Single-threaded by contract: every call runs on the main thread; the pixels are computed on the
// executor's background side from the store's own copy of the overview.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/BackgroundTask.h"
#include "base/Executor.h"
#include "base/Timestamp.h"
#include "figures/RecordingOverviewImages.h"
#include "model/analysis/RecordingOverviewRecords.h"

namespace nevo::analysispages {

class RecordingOverviewImageStore {
public:
    // Row id to its RGBA pixels; every entry has at least one pixel and width x height x 4 bytes.
    using Images = std::map<std::string, figures::RecordingOverviewPixels>;
    using RowPixels = std::function<std::optional<figures::RecordingOverviewPixels>(
        const RecordingOverviewAnalysis&, std::int64_t row, bool perRowScale)>;
    struct Key {
        Timestamp computedAt;
        bool perRowScale = false;

        bool operator==(const Key&) const = default;
    };

    // `onChange` runs after the images were replaced; `rowPixels` defaults to the figure's.
    RecordingOverviewImageStore(std::shared_ptr<Executor> executor, std::function<void()> onChange,
                                RowPixels rowPixels = {});
    ~RecordingOverviewImageStore();
    RecordingOverviewImageStore(const RecordingOverviewImageStore&) = delete;
    RecordingOverviewImageStore& operator=(const RecordingOverviewImageStore&) = delete;

    // Returns at once. No overview empties the store now; the pair already asked for does nothing.
    void update(const RecordingOverviewAnalysis* analysis, bool perRowScale);

    const std::shared_ptr<const Images>& images() const { return images_; }
    // Counts the replacements of `images`, so a view converts each set once.
    std::int64_t generation() const { return generation_; }
    const std::optional<Key>& key() const { return key_; }
    bool isRendering() const { return task_ != nullptr; }
    // Renders started so far.
    std::int64_t renderCount() const { return renders_; }

    // The rows of one render: every row with pixels of consistent size, later ids replacing earlier;
    // `rowPixels` is called from the shared helper threads, for several rows at once.
    static Images render(const RecordingOverviewAnalysis& analysis, bool perRowScale,
                         const RowPixels& rowPixels);

private:
    void replace(std::shared_ptr<const Images> images);

    std::shared_ptr<Executor> executor_;
    std::function<void()> onChange_;
    RowPixels rowPixels_;
    std::shared_ptr<const Images> images_;
    std::int64_t generation_ = 0;
    std::optional<Key> key_;
    std::shared_ptr<BackgroundTask> task_;
    std::int64_t renders_ = 0;
    std::shared_ptr<char> life_ = std::make_shared<char>();  // names the store as the renders' owner
};

}  // namespace nevo::analysispages
