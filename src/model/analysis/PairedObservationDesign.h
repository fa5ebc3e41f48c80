#pragma once

// An external paired-subject design of a channel-group comparison: one integrated band power
// per independent subject in a baseline and a comparison window, with the user's statement of
// where the values come from and of the assumptions a paired test needs. Stored with the
// comparison's parameters.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Uuid.h"
#include "base/json/Json.h"
#include "model/analysis/PowerSpectrumRecords.h"

namespace nevo {

// One subject. Identity is `id`.
struct PairedObservation {
    std::string id;  // the subject's pair ID from the table
    double baseline = 0;
    double comparison = 0;

    bool operator==(const PairedObservation&) const = default;
};

// Identity is `id`.
struct PairedObservationDesign {
    Uuid id;
    Uuid baselineWindowID;
    Uuid comparisonWindowID;
    Uuid regionID;
    PowerSpectrumFrequencyBand band = PowerSpectrumFrequencyBand::infraslow;
    std::string measurementUnit;    // "uV^2" for designs read from a table
    std::string sourceDescription;  // as typed
    std::string observationUnit;    // "independent paired subject" for designs read from a table
    bool independentSubjectsConfirmed = false;
    bool signExchangeabilityConfirmed = false;
    std::vector<PairedObservation> observations;  // in table order
    std::uint64_t seed = 0;
    std::int64_t bootstrapResamples = 0;
    std::int64_t schemaVersion = 1;

    bool operator==(const PairedObservationDesign&) const = default;
};

void toJson(json::Json& out, const PairedObservation& value);
void fromJson(const json::Json& in, PairedObservation& value);
void toJson(json::Json& out, const PairedObservationDesign& value);
void fromJson(const json::Json& in, PairedObservationDesign& value);

}  // namespace nevo
