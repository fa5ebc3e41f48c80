#pragma once

// The analysis module pages' C++ types for QML, under Nevoscan.Analysis 1.0 after
// registerAnalysisPageQmlTypes():
//
// ChartItem — a figure of the analysis pages drawn at the item's width.
// AnalysisFrameModel, TimeDomainMetricsPageModel — the frame's and the module pages' view-models, made
// by the window model (not creatable in QML).

void registerAnalysisPageQmlTypes();
