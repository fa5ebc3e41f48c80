#pragma once

// The C++ side of the workspace kit's list, panel and column components. After
// registerKitListTypes() (the app's central registration calls it; tests call it before loading
// QML), `import Nevoscan.Kit 1.0` offers the singleton `KitRules`: the core rules
// and maths the components bind to (column fitting, the short date, pane and column layouts,
// stepper presses, range strip and swipe maths, info-mark note lists, column page chrome and
// release tags), and the type of the record lists view-models hand out (`RecordListModel`). The
// components themselves are QML files under qrc:/kit/ui/qml/.

void registerKitListTypes();
