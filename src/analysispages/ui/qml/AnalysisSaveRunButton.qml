import QtQuick
import Nevoscan.Kit
import Nevoscan.AnalysisPages

// The footer's Save Analysis Run button of a module page over its view-model (`page`).
KitButton {
    property var page
    text: "Save Analysis Run"
    isProminent: true
    enabled: page && page.canSave
    onClicked: page.save()
}
