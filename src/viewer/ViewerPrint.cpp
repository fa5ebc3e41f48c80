/*
 * Names, titles and writes the PDF of the current window. writeCurrentViewPrint chains the other
 * functions: the display name becomes a job name, that becomes a file name, and the figure is
 * written there.
 */
#include "viewer/ViewerPrint.h"

#include "analysis/AnalysisDataSources.h"
#include "base/Files.h"
#include "base/Text.h"
#include "model/common/ModelTexts.h"

namespace nevo {

namespace {

constexpr std::string_view kProductName = "EEG Nevoscan";
// Counts bytes, not characters, and leaves out the ".pdf" added afterwards.
constexpr std::size_t kFileNameBytes = 120;

}  // namespace

std::string printJobName(std::string_view displayName) {
    const std::string_view name = text::trimmedWhitespace(displayName);
    std::string out(kProductName);
    if (!name.empty()) {
        out += " | ";
        out += name;
    }
    return out;
}

figures::WaveformFigureExporter currentViewFigure(const Recording& recording,
                                                  const ExportWindowContext& context) {
    figures::WaveformFigureExporter figure;
    figure.title = recordingAnalysisLabel(recording) + " | " + clockText(context.startTime) + "\u2013" +
                   clockText(context.startTime + context.duration);
    figure.brandName = std::string(kProductName);
    return figure;
}

std::string printFileName(std::string_view jobName) {
    std::string name;
    for (const char c : jobName) {
        // Plain char may be signed; without the cast the bytes of a non-ASCII character could be
        // negative and pass for control characters.
        const auto u = static_cast<unsigned char>(c);
        name += (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) ? '-' : c;
    }
    if (name.size() > kFileNameBytes) {
        // name[cut] is the first byte to be dropped. If a three-byte character starts at 119, cut
        // steps back from 120 to 119 and the whole character goes.
        std::size_t cut = kFileNameBytes;
        // Back to the first byte of a UTF-8 sequence.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    return name + ".pdf";
}

std::filesystem::path writeCurrentViewPrint(const Recording& recording, const ExportWindowContext& context,
                                            const std::filesystem::path& folder) {
    files::createPrivateFolders(folder);
    // The path depends only on the folder and the display name, so recordings with the same name
    // share one target.
    const std::filesystem::path target = folder / printFileName(printJobName(recording.displayName));
    currentViewFigure(recording, context).write(context, figures::FigureFormat::pdf, target);
    return target;
}

}  // namespace nevo
