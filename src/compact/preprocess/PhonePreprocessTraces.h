#pragma once

// The compact Prepare Signal page's traces: up to five channels of the window stacked in rows of
// 20 points over the first five seconds, raw in grey and the preview in blue over it, on one
// scale for all rows (the largest raw swing reaches 9 points from its row's centre), with the
// channel names at the left and, when asked, the seconds 0 to 5 under the rows. A figure value
// for ChartItem: height(surface, width) and draw(surface, width, dark).

#include <optional>
#include <string>
#include <vector>

#include "figures/Surface.h"
#include "model/trace/SharedTraces.h"

namespace nevo::compact::preprocess {

struct PhonePreprocessTraces {
    SharedTraces raw;
    std::optional<SharedTraces> after;
    bool showsAxis = false;
    bool rawIsBlue = false;

    // The traces drawn, as positions in `raw`.
    std::vector<std::size_t> picked() const;
    double height(figures::Surface&, double) const;
    void draw(figures::Surface& surface, double width, bool dark) const;
    // "Fp1, F3, C3, P3, O1, the first 5 seconds of the window, raw and preview".
    std::string accessibilityLabel() const;
};

}  // namespace nevo::compact::preprocess
