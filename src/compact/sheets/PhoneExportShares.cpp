/*
 * Formats durations and sample rates as text, and turns saved records into shareable copies one at
 * a time. A run alternates between next, which asks for a verification, and verified, which starts
 * the background copy; a finished copy is added to made_ before position_ moves on. Success,
 * failure and cancellation all meet in end, where running_ lets the callback through once. Folders
 * that do not reach the caller are removed through the executor, by end or by the destructor.
 */
#include "compact/sheets/PhoneExportShares.h"

#include <cmath>
#include <cstdio>

#include "workspacepages/research/VerifiedShare.h"

namespace fs = std::filesystem;

namespace nevo::compact {

std::string sheetClockText(double seconds) {
    // The cap keeps the cast to long long in range, even for infinity. Rounding comes before the
    // split into fields, so 3599.5 becomes 3600 and reads "1:00:00", not "59:60".
    const double value = (std::isnan(seconds) || seconds < 0) ? 0 : std::min(std::round(seconds), 9.0e15);
    const auto total = static_cast<long long>(value);
    char buffer[48];
    if (total < 3600)
        std::snprintf(buffer, sizeof buffer, "%lld:%02lld", total / 60, total % 60);
    else
        std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", total / 3600, total % 3600 / 60,
                      total % 60);
    return buffer;
}

std::string sheetRateText(double hertz) {
    char buffer[64];
    // 255.995 is 0.005 from 256 and reads "256 Hz"; a value that is not finite falls to the other
    // branch.
    if (std::isfinite(hertz) && std::abs(hertz - std::round(hertz)) < 0.01)
        std::snprintf(buffer, sizeof buffer, "%.0f Hz", std::round(hertz));
    else
        std::snprintf(buffer, sizeof buffer, "%.1f Hz", hertz);
    return buffer;
}

void removeShareFolders(const std::vector<fs::path>& folders, const fs::path& temporaryRoot) {
    for (const auto& folder : folders) {
        try {
            workspacepages::removeShareSnapshot(folder, temporaryRoot);
        } catch (...) {
        }
    }
}

std::shared_ptr<PhoneRecordShares> PhoneRecordShares::start(PhoneShareServices services,
                                                            std::vector<LocalExportRecord> records,
                                                            std::function<void(PhoneSharesOutcome)> done) {
    auto run = std::shared_ptr<PhoneRecordShares>(new PhoneRecordShares(std::move(services)));
    run->records_ = std::move(records);
    run->done_ = std::move(done);
    // Must be set before end or next runs, since end ignores a run that is not running. With no
    // records, done is called before start returns.
    run->running_ = true;
    if (run->records_.empty())
        run->end({PhonePreparedShares{}, std::nullopt});
    else
        run->next();
    return run;
}

PhoneRecordShares::~PhoneRecordShares() {
    cancel_.cancel();
    if (task_) task_->cancel();
    // Folders made for a preparation nobody receives any more.
    if (running_ && !made_.folders.empty() && services_.executor)
        services_.executor->runInBackground(
            [folders = made_.folders, root = services_.temporaryRoot] { removeShareFolders(folders, root); });
}

// Only signals: the pending verification or copy notices the token when it reports back, and that
// step calls end.
void PhoneRecordShares::cancel() {
    if (!running_) return;
    cancel_.cancel();
    if (task_) task_->cancel();
}

void PhoneRecordShares::next() {
    if (cancel_.token().isCancelled()) return end({});
    // A weak reference lets a verification that reports after the run is released do nothing.
    std::weak_ptr<PhoneRecordShares> weak = weak_from_this();
    services_.verify(records_[position_], cancel_.token(), [weak](std::optional<fs::path> url) {
        if (const auto self = weak.lock()) self->verified(std::move(url));
    });
}

void PhoneRecordShares::verified(std::optional<fs::path> url) {
    if (!running_) return;
    if (!url || cancel_.token().isCancelled()) return end({});
    task_ = std::make_unique<BackgroundTask>(cancel_.token());
    task_->start<store::PreparedExportShare>(
        services_.executor, std::weak_ptr<const void>(weak_from_this()),
        [prepare = services_.prepare, url = *url](const CancellationToken& cancel) {
            return prepare(url, cancel);
        },
        [this](TaskOutcome<store::PreparedExportShare> outcome) {
            // Recorded before the cancellation test, so a copy that finished despite a cancel is
            // in made_ when end clears up.
            if (outcome.result) {
                made_.urls.push_back(outcome.result->url);
                if (outcome.result->temporaryDirectory)
                    made_.folders.push_back(*outcome.result->temporaryDirectory);
            }
            if (outcome.stopped() || cancel_.token().isCancelled()) return end({});
            if (!outcome.result) return end({std::nullopt, errorText(outcome.error)});
            // With two records, position_ goes 0 to 1 and verifies the second, then 1 to 2 and
            // ends with both.
            if (++position_ < records_.size()) return next();
            end({made_, std::nullopt});
        });
}

void PhoneRecordShares::end(PhoneSharesOutcome outcome) {
    if (!running_) return;
    running_ = false;
    // Whatever does not reach the caller as shares is removed here: nothing is left behind.
    if (!outcome.shares && !made_.folders.empty()) {
        auto folders = std::move(made_.folders);
        made_ = {};
        if (services_.executor)
            services_.executor->runInBackground(
                [folders = std::move(folders), root = services_.temporaryRoot] {
                    removeShareFolders(folders, root);
                });
    }
    // Moved to a local first, so the callback may release this run without destroying the function
    // being executed.
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) done(std::move(outcome));
}

}  // namespace nevo::compact
