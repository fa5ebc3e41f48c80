// The user's own texts in the settings of an analysis result (the montage state, the data
// source's label and saved-run name) as every analysis CSV writes them.

#include <gtest/gtest.h>

#include <functional>

#include "export/engine/AnalysisExportTexts.h"
#include "export/engine/AperiodicExports.h"
#include "export/engine/ExportCsvHeaders.h"
#include "export/engine/OverviewExports.h"
#include "export/engine/PowerSpectrumExports.h"
#include "export/engine/SpectrogramExports.h"
#include "export/engine/TimeDomainExports.h"
#include "export/engine/TimelineExports.h"
#include "AnalysisExportFixtures.h"
#include "support/RecordingFixture.h"

namespace nevo::ResearchExportEngine {
namespace {

// One fixed instant for every writer, so no output depends on when the test runs.
const Timestamp kAt = *Timestamp::fromCivil(2026, 5, 6, 7, 8, 9);

// The run name is given once but appears in two places of the CSV header, as the source label and
// as the run name. Both have to be screened.
AnalysisDataSourceSnapshot sourceNamed(const std::string& name) {
    return AnalysisDataSourceSnapshot::processed(testing::fixedId(9), name, {"Preprocessed"}, {"Detrend"}, {},
                                                 {"source=run"});
}

// A template because each analysis has its own parameter type; all that is needed is the two
// members set here.
template <class Parameters>
void nameTheUser(Parameters& p, const std::string& montage, const std::string& runName) {
    p.montageReferenceState = montage;
    p.dataSource = sourceNamed(runName);
}

// No newline follows the last line, so an expected text that ends in "\n" also shows that another
// line comes after it.
std::string joined(const std::vector<std::string>& lines) {
    return joinedTexts(lines, "\n");
}

TEST(ExportScreening, EveryAnalysisCsvScreensTheMontageAndTheDataSource) {
    const Recording r = testing::minimalRecording();
    using Lines = std::function<std::string(const std::string& montage, const std::string& runName)>;
    // Each writer builds its analysis anew on every call, so the name from the first call cannot
    // reach the second. A new analysis CSV needs an entry here to be covered.
    const std::vector<std::pair<const char*, Lines>> writers{
        {"power spectrum",
         [&](const std::string& m, const std::string& n) {
             PowerSpectrumAnalysis a = testing::psdAnalysis();
             nameTheUser(a.parameters, m, n);
             return joined(powerSpectrumCSVLines(r, a, kAt));
         }},
        {"time-domain",
         [&](const std::string& m, const std::string& n) {
             TimeDomainAnalysis a = testing::timeDomainAnalysis();
             nameTheUser(a.parameters, m, n);
             return joined(timeDomainCSVLines(r, a, kAt));
         }},
        {"spectrogram",
         [&](const std::string& m, const std::string& n) {
             SpectrogramAnalysis a = testing::spectrogramAnalysis();
             nameTheUser(a.parameters, m, n);
             return joined(spectrogramCSVHeaderLines(r, a, kAt));
         }},
        {"band power timeline",
         [&](const std::string& m, const std::string& n) {
             // A default analysis without results is enough here, since the settings are written
             // in the header lines.
             BandPowerTimelineAnalysis a;
             nameTheUser(a.parameters, m, n);
             return joined(timelineCSVHeaderLines(r, a, ResearchAnalysisKind::bandPowerTimeline, kAt));
         }},
        {"aperiodic",
         [&](const std::string& m, const std::string& n) {
             AperiodicSpectralSlopeAnalysis a;
             nameTheUser(a.parameters, m, n);
             return joined(aperiodicCSVLines(r, a, kAt));
         }},
        {"recording overview",
         [&](const std::string& m, const std::string& n) {
             RecordingOverviewAnalysis a;
             nameTheUser(a.parameters, m, n);
             return joined(recordingOverviewCSVHeaderLines(r, a, kAt));
         }},
    };
    for (const auto& [name, lines] : writers) {
        // The texts combine a person's name with a date. The same name goes into the montage and
        // the run, so a single search covers all the places where it could appear.
        const std::string screened = lines("Montage of Jane Roe 12.03.1980", "Jane Roe 12.03.1980");
        // This searches the whole output, so the name must not turn up in some other line either.
        EXPECT_EQ(screened.find("Jane"), std::string::npos) << name;
        EXPECT_NE(screened.find("# montage_reference_state,[redacted]"), std::string::npos) << name;
        // The newline directly after the mark shows that the value was replaced as a whole, with
        // no remainder such as the date.
        EXPECT_NE(screened.find("# data_source_label,[redacted]\n"), std::string::npos) << name;
        EXPECT_NE(screened.find("# preprocessing_run_name,[redacted]\n"), std::string::npos) << name;
        // Ordinary texts pass as they are.
        const std::string plain = lines("Linked ears, average", "Baseline run");
        // The quotes come from the CSV rule for commas; the words themselves are unchanged. This
        // guards against screening that redacts too much.
        EXPECT_NE(plain.find("# montage_reference_state,\"Linked ears, average\""), std::string::npos)
            << name;
        EXPECT_NE(plain.find("# data_source_label,Baseline run\n"), std::string::npos) << name;
    }
}

TEST(ExportScreening, RecordingOverviewParameterText) {
    RecordingOverviewAnalysis a;
    nameTheUser(a.parameters, "Montage of Jane Roe 12.03.1980", "Jane Roe 12.03.1980");
    // The parameter text uses "key: value" lines instead of CSV cells, so it is a separate path on
    // which the screening must hold.
    const std::string text = joined(recordingOverviewParameterLines(testing::minimalRecording(), a));
    EXPECT_EQ(text.find("Jane"), std::string::npos);
    EXPECT_NE(text.find("montage_reference_state: [redacted]"), std::string::npos);
    // Only the user's part is replaced. The fixed words that tell the kind of source stay, so a
    // reader still learns that a saved run was used.
    EXPECT_NE(text.find("data_source: Saved Preprocessing Run | [redacted]"), std::string::npos);
}

}  // namespace
}  // namespace nevo::ResearchExportEngine
