#pragma once

// The Prepare Signal page's C++ types for QML, under Nevoscan.Analysis 1.0 after
// registerPrepareQmlTypes():
//
// PrepareSignalPageModel — the wide page's view-model, made by its host (not creatable in QML).

void registerPrepareQmlTypes();
