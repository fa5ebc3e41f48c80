/*
 * Serves the strips from the model's live state and keeps no copy: a bare callback tells that the
 * published recordings changed, after which they must be looked up again.
 */
#pragma once

// The activity strips' view of the application model's library.

#include "analysis/overview/ActivityStripSource.h"
#include "app/AppModel.h"

namespace nevo::app {

class ActivityStripSourceAdapter final : public ActivityStripSource {
public:
    explicit ActivityStripSourceAdapter(AppModel& model) : model_(model) {}

    const Recording* recording(const Uuid& id) const override {
        // The result points into the model's own list, so it dangles once a new list is published.
        for (const auto& r : model_.recordings())
            if (r.id == id) return &r;
        return nullptr;
    }
    EDFHeader header(const Recording& recording) override { return model_.header(recording); }
    std::filesystem::path documents() const override { return model_.services().documents; }
    Subscription subscribe(std::function<void()> libraryChanged) override {
        return model_.subscribe([changed = std::move(libraryChanged)](Published which) {
            if (which == Published::recordings) changed();
        });
    }

private:
    // Not owned: the model must outlive this adapter.
    AppModel& model_;
};

}  // namespace nevo::app
