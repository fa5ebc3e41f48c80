#pragma once

// What a compact module page shows of its module besides the shell's own frame: the channel
// labels of the scope card, the analysis range, the computing texts, the notices, the figures, the
// tables, the export rows, the safety notices and the range texts of pages that compare several
// windows. The channel-group, band power timeline and Recording Overview pages build it from their
// page core on every change (see PhoneChannelGroupContent.h and its sisters); nothing in it is
// state of its own.

#include <optional>
#include <string>
#include <vector>

#include "compact/charts/PhoneFigurePage.h"

namespace nevo::compact::content {

// One export row: it starts the page's export of `exportKey` through the page base.
struct FileRow {
    std::string icon;
    std::string title;
    std::optional<std::string> line;
    std::string identifier;
    std::string exportKey;
    bool isEnabled = true;

    bool operator==(const FileRow&) const = default;
};

struct Stretch {
    double start = 0;
    double end = 0;

    bool operator==(const Stretch&) const = default;
};

struct ModuleContent {
    std::vector<std::string> channelLabels;
    double rangeStart = 0;
    double rangeDuration = 0;
    std::optional<std::string> rangeMessage;
    std::string computingTitle;
    std::string computingPhase;
    std::optional<double> computingFraction;
    std::vector<std::string> notices;
    std::vector<charts::PhoneFigure> figures;
    std::vector<charts::PhoneSheetTable> tables;
    std::vector<FileRow> files;
    std::vector<std::string> safetyNotices;
    bool canSave = true;
    std::optional<std::string> rangeText;
    std::optional<std::string> lengthText;
    std::optional<std::string> lineText;
    std::vector<Stretch> stretches;
    bool hasHistory = false;
    bool hasHandoff = false;
};

// ---- texts shared by the pages (the shell's, in the forms these pages use) ----

// "Unavailable" for a value that is not finite, else "%.<digits>f" (a plain hyphen-minus).
std::string decimalText(double value, int digits);
// "% of the total" (relative) or "µV²" (absolute).
std::string powerUnitText(bool relative);
// The time axis ticks from a to b: (position 0 ... 1, label).
struct TimeTick {
    double position = 0;
    std::string label;

    bool operator==(const TimeTick&) const = default;
};
std::vector<TimeTick> timeTicks(double first, double last);
// The colour-bar ramp of every heat map: nine stops from 0 through 1.
std::vector<charts::PhoneGradientStop> heatmapGradient();

}  // namespace nevo::compact::content
