#pragma once

// What the compact export sheets share: the clock text of a duration and the text of a sample
// rate, and the shares of saved exports. A saved export is offered through a verified temporary
// copy: each record in turn is verified against its checksums by the application (which marks a
// record that fails), then copied into a fresh share folder (a folder zipped) on the background
// side. The caller shares the copies and removes their folders when the share sheet closes.
//
// A record that does not verify ends the preparation quietly: the folders made so far are
// removed and nothing comes back. A copy that fails ends it with the store's error, and the
// folders made for earlier records are removed as well, so nothing is left behind. Removal is
// confined to share folders of the temporary root.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/BackgroundTask.h"
#include "base/Cancellation.h"
#include "base/Executor.h"
#include "model/research/LocalExportRecord.h"
#include "store/PreparedExportShare.h"

namespace nevo::compact {

// Non-negative seconds rounded (halves away from zero; negative or not a number as 0): "4:05"
// under an hour ("%d:%02d", minutes not padded), "1:02:09" from an hour on (hours not wrapped).
std::string sheetClockText(double seconds);
// "256 Hz" when within 0.01 of a whole number, else "127.5 Hz" (one decimal).
std::string sheetRateText(double hertz);

struct PhoneShareServices {
    using Verified = std::function<void(std::optional<std::filesystem::path>)>;
    // The application's check against the record's integrity index; `done` on the main thread
    // with the verified location, or nothing.
    std::function<void(const LocalExportRecord&, const CancellationToken&, Verified)> verify;
    // The copy, on the background side; throws the store's error.
    std::function<store::PreparedExportShare(const std::filesystem::path&, const CancellationToken&)> prepare;
    std::shared_ptr<Executor> executor;
    std::filesystem::path temporaryRoot;  // where the share folders lie
};

struct PhonePreparedShares {
    std::vector<std::filesystem::path> urls;     // one per record, in order
    std::vector<std::filesystem::path> folders;  // one per record whose copy made one
    bool operator==(const PhonePreparedShares&) const = default;
};

// The end of a preparation: the shares, nothing (a record did not verify, or it was cancelled),
// or the store's error text.
struct PhoneSharesOutcome {
    std::optional<PhonePreparedShares> shares;
    std::optional<std::string> error;
};

// One preparation over a list of records; `done` runs once on the main thread. An empty list
// gives two empty lists at once.
class PhoneRecordShares : public std::enable_shared_from_this<PhoneRecordShares> {
public:
    static std::shared_ptr<PhoneRecordShares> start(PhoneShareServices services,
                                                    std::vector<LocalExportRecord> records,
                                                    std::function<void(PhoneSharesOutcome)> done);
    ~PhoneRecordShares();
    // Stops it: its end comes with nothing, and whatever it made is removed.
    void cancel();
    bool isRunning() const { return running_; }

private:
    explicit PhoneRecordShares(PhoneShareServices services) : services_(std::move(services)) {}
    void next();
    void verified(std::optional<std::filesystem::path> url);
    void end(PhoneSharesOutcome outcome);

    PhoneShareServices services_;
    std::vector<LocalExportRecord> records_;
    std::size_t position_ = 0;
    PhonePreparedShares made_;
    CancellationSource cancel_;
    std::unique_ptr<BackgroundTask> task_;
    std::function<void(PhoneSharesOutcome)> done_;
    bool running_ = false;
};

// Removes each share folder, in order; a folder that is not a share folder of `temporaryRoot`,
// or whose removal fails, is left and the next one tried.
void removeShareFolders(const std::vector<std::filesystem::path>& folders,
                        const std::filesystem::path& temporaryRoot);

}  // namespace nevo::compact
