#pragma once

// The analysis pages' C++ types for QML. After registerAnalysisQmlTypes():
//
//     import Nevoscan.Analysis 1.0
//
// RecordingActivityStripView — a recording's amplitude activity strip, loaded through the shared
// strip cache and computed on the thread pool when it is missing.

inline constexpr const char* analysisQmlUri = "Nevoscan.Analysis";

void registerAnalysisQmlTypes();
