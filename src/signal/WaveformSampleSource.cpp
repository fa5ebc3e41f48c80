/*
 * Provides the sample source that builds a new SignalDataReader for each call and passes the
 * channels, time range and cancellation token on.
 */
#include "signal/SignalDataReader.h"
#include "signal/WaveformWindowCache.h"

namespace nevo {

WaveformSampleSource signalDataReaderSource() {
    return [](const std::filesystem::path& file, const EDFHeader& header,
              const std::vector<std::int64_t>& channels, double start, double duration,
              const CancellationToken& cancel) {
        return SignalDataReader(file, header).read(channels, start, duration, cancel);
    };
}

}  // namespace nevo
