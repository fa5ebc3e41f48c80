/*
 * Spreads the result of one asset check over a list of export records, editing them in place.
 */
#include "model/research/LocalExportRecord.h"

namespace nevo {

std::size_t applyVerificationOutcome(std::vector<LocalExportRecord>& records,
                                     const LocalExportRecord& verified,
                                     const std::optional<std::string>& failure) {
    std::size_t changed = 0;
    for (auto& record : records) {
        // Two absent schema versions compare equal, so records without a schema can match each
        // other.
        if (record.localPath != verified.localPath ||
            record.assetSchemaVersion != verified.assetSchemaVersion)
            continue;
        // An unchanged reason, including none before and after a success, is not counted.
        if (record.availabilityReason == failure) continue;
        record.availabilityReason = failure;
        ++changed;
    }
    return changed;
}

}  // namespace nevo
