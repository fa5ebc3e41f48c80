import QtQuick
import Nevoscan.Kit 1.0
import Nevoscan.Analysis 1.0
import "qrc:/kit/ui/qml"

// The footer's Save Analysis Run button of a module page over its view-model (`page`).
KitButton {
    property var page
    text: "Save Analysis Run"
    isProminent: true
    enabled: page && page.canSave
    onClicked: page.save()
}
