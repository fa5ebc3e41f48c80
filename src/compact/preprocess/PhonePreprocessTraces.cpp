/*
 * Stacks the picked channels of a window as line traces, one row each, with a grid behind and the
 * names at the left. The height, the accessibility label and the drawing all start from the same
 * picked rows, so they agree on the number and order of channels. Drawing first measures the raw
 * traces to get one scale, then turns raw and preview into paths around each row's centre. Nothing
 * is kept between calls; each one works afresh from the traces the value holds.
 */
#include "compact/preprocess/PhonePreprocessTraces.h"

#include <algorithm>
#include <cmath>

#include "compact/kit/PhonePalette.h"
#include "compact/preprocess/PhonePrepareRules.h"

namespace nevo::compact::preprocess {

namespace {

figures::Colour colourOf(PhoneColor name, bool dark) {
    const KitRgb& rgb = phoneColor(name).resolve(dark ? KitAppearance::dark : KitAppearance::light);
    return {rgb.red, rgb.green, rgb.blue, rgb.opacity};
}

// Matches by channel index, not position, so the preview may hold its channels in another order or
// lack some. The pointer leads into the storage of `after` and must not outlive it; null means
// that the row has no preview.
const SignalTrace* partnerOf(const SignalTrace& trace, const std::optional<SharedTraces>& after) {
    if (!after) return nullptr;
    for (const auto& t : after->get())
        if (t.channelIndex == trace.channelIndex) return &t;
    return nullptr;
}

}  // namespace

std::vector<std::size_t> PhonePreprocessTraces::picked() const {
    std::vector<std::string> labels;
    labels.reserve(raw.size());
    for (const auto& t : raw) labels.push_back(t.label);
    return phonePickedTraces(labels);
}

double PhonePreprocessTraces::height(figures::Surface&, double) const {
    // With five rows this is 116 points with the seconds under them and 104 without.
    return 20.0 * static_cast<double>(picked().size()) + (showsAxis ? 16 : 4);
}

std::string PhonePreprocessTraces::accessibilityLabel() const {
    std::string out;
    for (const std::size_t i : picked()) {
        if (!out.empty()) out += ", ";
        out += raw.get()[i].label;
    }
    out += ", the first 5 seconds of the window";
    if (after) out += ", raw and preview";
    return out;
}

void PhonePreprocessTraces::draw(figures::Surface& surface, double width, bool dark) const {
    const std::vector<std::size_t> rows = picked();
    // The plot runs from x = 32, right of the names, to 4 points before the right edge: a width of
    // 336 leaves 300.
    const double w = std::max(width - 36, 0.0);
    const double h = 20.0 * static_cast<double>(rows.size());
    // grid: sixths, the first, middle and last lines major
    for (int j = 0; j <= 6; ++j) {
        const double x = 32 + w * j / 6;
        surface.fillRect({x - 0.5, 0, 1, h}, colourOf(j % 3 == 0 ? PhoneColor::preprocessTracesStroke
                                                                 : PhoneColor::preprocessTracesTone,
                                                      dark));
    }
    if (showsAxis) {
        const figures::Font font{9.5, figures::FontWeight::regular, true};
        const auto m = surface.metrics(font);
        for (int j = 0; j <= 5; ++j) {
            const std::string text = std::to_string(j);
            const auto size = surface.measure(text, font);
            // Centres the number on its second: with w = 300, second 2 sits around x = 152.
            surface.drawText(text, {32 + w * j / 5 - size.width / 2, h + 9.7 - m.lineHeight / 2}, font,
                             colourOf(PhoneColor::preprocessTracesText, dark));
        }
    }
    struct Shown {
        const SignalTrace* trace;
        std::size_t n;
        PhoneTraceSpread spread;
    };
    // Mean and deviation cover only the samples shown, so a swing later in the window does not
    // shrink the rows.
    const auto shownOf = [](const SignalTrace& t) {
        const std::size_t n = phoneShownSamples(t.samples.size(), t.sampleRate);
        return Shown{&t, n, phoneTraceSpread(t.samples.data(), n)};
    };
    std::vector<Shown> shown;
    std::vector<double> deviations;
    for (const std::size_t i : rows) {
        shown.push_back(shownOf(raw.get()[i]));
        // Only raw deviations set the scale; the preview is drawn on it too, so the sizes of the
        // two can be compared.
        deviations.push_back(shown.back().spread.deviation);
    }
    const double k = phoneTraceScale(deviations);
    const figures::StrokeStyle style{1.05, figures::LineCap::butt, figures::LineJoin::round};
    const auto path = [&](const Shown& s, double centre) {
        figures::Path p;
        bool started = false;
        // The first sample lands on the left end and the last on the right. Taking at least 2
        // keeps one sample from dividing by zero and none from wrapping the unsigned subtraction.
        const double denominator = static_cast<double>(std::max<std::size_t>(s.n, 2) - 1);
        for (std::size_t i = 0; i < s.n; ++i) {
            const double v = s.trace->samples[i];
            if (!std::isfinite(v)) {
                started = false;  // a gap where the sample is not a number
                continue;
            }
            // y grows downwards, so larger values are subtracted: with k = 0.18 and a mean of 10,
            // a sample of 60 lies 9 points above the centre.
            const figures::Point at{32 + w * static_cast<double>(i) / denominator,
                                    centre - k * (v - s.spread.mean)};
            if (started)
                p.lineTo(at);
            else
                p.moveTo(at);
            started = true;
        }
        return p;
    };
    const figures::Font nameFont{9.5, figures::FontWeight::semibold, false};
    const auto nameMetrics = surface.metrics(nameFont);
    for (std::size_t r = 0; r < shown.size(); ++r) {
        const double centre = (static_cast<double>(r) + 0.5) * 20;
        const SignalTrace* partner = partnerOf(*shown[r].trace, after);
        // Decided row by row: where a preview exists it takes the blue and the raw trace turns
        // grey, even if blue was asked for.
        const bool blue = rawIsBlue && !partner;
        surface.stroke(
            path(shown[r], centre),
            colourOf(blue ? PhoneColor::preprocessTracesStroke2 : PhoneColor::preprocessTracesTone2, dark),
            style);
        if (partner) {
            // The preview is centred on its own mean, so an offset that the processing removed
            // does not push it out of the row.
            Shown p = shownOf(*partner);
            surface.stroke(path(p, centre), colourOf(PhoneColor::preprocessTracesStroke2, dark), style);
        }
        const auto size = surface.measure(shown[r].trace->label, nameFont);
        // Names end at x = 26, which leaves 6 points before the plot.
        surface.drawText(shown[r].trace->label, {26 - size.width, centre - nameMetrics.lineHeight / 2},
                         nameFont, colourOf(PhoneColor::preprocessTracesText2, dark));
    }
}

}  // namespace nevo::compact::preprocess
