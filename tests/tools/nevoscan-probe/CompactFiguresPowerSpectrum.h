#pragma once

// The power spectrum page's part of `nevoscan-probe compact-figures --module TITLE ROOT N OUTDIR`.

#include <string>

namespace probe {

// Computes the compact power spectrum page for recording N (0-based, the library's order) of the
// Documents folder ROOT over its first 60 s (the whole recording when shorter), every signal
// channel, Raw, and writes each view's figure page as its Export rows do: PNG, PDF and SVG, each
// in a fresh folder OUTDIR/<UUID>/<stem>/ named <stem>.<kind>, the stem from the anonymised id,
// "PSD" and the view title. Prints {"module", "scopeLine", "views": {title: {"files", "figures",
// "tables"}}, "analysis"} as JSON, the Scalp Topography view with "placed" (its labels) and "heads"
// (each electrode's point on the card's 150-point head); returns the exit code.
int compactPowerSpectrumFigures(const std::string& root, int n, const std::string& outdir);

}  // namespace probe
