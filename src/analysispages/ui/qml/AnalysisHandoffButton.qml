import QtQuick
import QtQuick.Controls
import Nevoscan.Kit 1.0
import Nevoscan.Analysis 1.0
import "qrc:/kit/ui/qml"

// The footer's Create Handoff button of a module page over its view-model (`page`): shown with a
// result, on while its handoff link is.
KitButton {
    property var page
    visible: page && page.hasResult
    enabled: page && page.isHandoffEnabled
    text: "Create Handoff\u2026"
    ToolTip.text: "Create New Handoff from Completed Source"
    ToolTip.visible: hovered
    onClicked: page.openHandoff()
}
