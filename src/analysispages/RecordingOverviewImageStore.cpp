/*
 * Keeps a set of rendered row images in step with the overview on show. An update compares its key
 * with the last one, cancels a running render if they differ, and starts a background task on a
 * copy of the overview. The finished set is swapped in as one shared immutable map, after which
 * the generation rises and the listener is told. A late result is recognised by comparing its task
 * with the current one.
 */
#include "analysispages/RecordingOverviewImageStore.h"

#include <utility>
#include <vector>

#include "base/FramePool.h"

namespace nevo::analysispages {

// The images start as an empty map, not a null pointer, so update() and readers of images() can
// dereference it from the start.
RecordingOverviewImageStore::RecordingOverviewImageStore(std::shared_ptr<Executor> executor,
                                                         std::function<void()> onChange, RowPixels rowPixels)
    : executor_(std::move(executor)),
      onChange_(std::move(onChange)),
      rowPixels_(rowPixels ? std::move(rowPixels) : RowPixels(&figures::recordingOverviewRowPixels)),
      images_(std::make_shared<const Images>()) {}

RecordingOverviewImageStore::~RecordingOverviewImageStore() {
    if (task_) task_->cancel();
}

RecordingOverviewImageStore::Images RecordingOverviewImageStore::render(
    const RecordingOverviewAnalysis& analysis, bool perRowScale, const RowPixels& rowPixels) {
    // Rows are independent: the shared helper threads render them side by side.
    std::vector<std::optional<figures::RecordingOverviewPixels>> rendered(analysis.rows.size());
    // Each call writes only the slot of its own row, and the vector is sized beforehand, so the
    // helper threads need no lock.
    FramePool::shared().run(rendered.size(), [&](std::size_t r, unsigned) {
        rendered[r] = rowPixels(analysis, static_cast<std::int64_t>(r), perRowScale);
    });
    Images images;
    for (std::size_t r = 0; r < rendered.size(); ++r) {
        auto& pixels = rendered[r];
        if (!pixels) continue;
        const std::string& id = analysis.rows[r].id;
        // Widening to 64 bits before multiplying keeps a large image from overflowing the product.
        // A 10 x 2 image must hold exactly 80 bytes.
        const bool consistent =
            pixels->width >= 1 && pixels->height >= 1 &&
            static_cast<std::uint64_t>(pixels->bytes.size()) ==
                static_cast<std::uint64_t>(pixels->width) * static_cast<std::uint64_t>(pixels->height) * 4u;
        // With a repeated id the later row decides: consistent pixels replace the earlier ones and
        // inconsistent ones remove them. A row that returned no pixels was skipped above and
        // changes nothing.
        if (consistent)
            images[id] = std::move(*pixels);
        else
            images.erase(id);
    }
    return images;
}

void RecordingOverviewImageStore::update(const RecordingOverviewAnalysis* analysis, bool perRowScale) {
    if (!analysis) {
        if (task_) task_->cancel();
        task_.reset();
        // Forgetting the key makes the same overview render again if it comes back. The listener
        // is called only if there were images to remove.
        key_.reset();
        if (!images_->empty()) replace(std::make_shared<const Images>());
        return;
    }
    const Key key{analysis->computedAt, perRowScale};
    // The key is stored when a render starts, so repeating a request while it is still running
    // does not restart it.
    if (key_ == key) return;
    key_ = key;
    if (task_) task_->cancel();
    auto task = std::make_shared<BackgroundTask>();
    task_ = task;
    ++renders_;
    task->start<std::shared_ptr<const Images>>(
        executor_, life_,
        [copy = *analysis, perRowScale, rowPixels = rowPixels_](const CancellationToken&) {
            // Runs to its end once started; only its delivery is dropped when a newer key came.
            return std::shared_ptr<const Images>(
                std::make_shared<Images>(render(copy, perRowScale, rowPixels)));
        },
        [this, task](TaskOutcome<std::shared_ptr<const Images>> outcome) {
            // Cancelling may come too late to stop a delivery, so the task itself is compared as
            // well. An outcome without a result leaves the previous images in place.
            if (outcome.cancelled || task_ != task) return;
            task_.reset();
            if (outcome.result) replace(std::move(*outcome.result));
        });
}

void RecordingOverviewImageStore::replace(std::shared_ptr<const Images> images) {
    // Images and generation change before the callback, so a listener that reads them sees the new
    // set.
    images_ = std::move(images);
    ++generation_;
    if (onChange_) onChange_();
}

}  // namespace nevo::analysispages
