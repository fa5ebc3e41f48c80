#pragma once

// The exports of a time-domain metrics result: the CSV (one row per channel with its unit
// provenance), the JSON record with its provenance, the figure, and the all-results folder that
// holds all three with the parameters, the provenance and the disclaimer.

#include <string>
#include <vector>

#include "base/Timestamp.h"
#include "export/engine/ResearchExportArtifact.h"
#include "model/analysis/AnalysisProvenance.h"
#include "model/analysis/TimeDomainRecords.h"
#include "model/recording/Recording.h"

namespace nevo::ResearchExportEngine {

// The 28 columns of the time-domain CSV.
const std::vector<std::string>& timeDomainCSVColumns();

// The lines of the CSV exported at `exportedAt`, without line ends.
std::vector<std::string> timeDomainCSVLines(const Recording& recording, const TimeDomainAnalysis& analysis,
                                            Timestamp exportedAt);

// "Time-Domain Metrics CSV": kind "time-domain-signal-metrics", extension "csv".
ResearchExportArtifact exportTimeDomainCSV(const Recording& recording, const TimeDomainAnalysis& analysis);
// "Time-Domain Metrics JSON": the TimeDomainExport record, same kind, extension "json".
ResearchExportArtifact exportTimeDomainJSON(const Recording& recording, const TimeDomainAnalysis& analysis,
                                            const AnalysisProvenance& provenance);
// "Time-Domain Metrics PNG": the 1400 x 880 point page, kind "time-domain-signal-metrics-plot".
ResearchExportArtifact exportTimeDomainPNG(const Recording& recording, const TimeDomainAnalysis& analysis);

// "Time-Domain Metrics All Results": a new folder of kind "time-domain-signal-metrics-bundle"
// holding time-domain-metrics.csv, time-domain-metrics.json, time-domain-metrics-plot.png,
// parameters.json, provenance.json and disclaimer.txt. The first failing step's error is thrown;
// what was written before it stays.
ResearchExportArtifact exportTimeDomainBundle(const Recording& recording, const TimeDomainAnalysis& analysis,
                                              const AnalysisProvenance& provenance);

}  // namespace nevo::ResearchExportEngine
