import QtQuick
import QtQuick.Controls.Basic

// One side's recording menu of the comparison header: the side's recording name, and the
// library's recordings with a checkmark on the side's own.
ViewerPickButton {
    id: button
    property bool isRight: false
    property var model
    objectName: isRight ? "CompareRightRecordingMenu" : "CompareLeftRecordingMenu"
    value: model ? (isRight ? model.rightName : model.leftName) : ""
    showsArrow: true
    maximumWidth: 260
    help: isRight ? "Right Recording" : "Left Recording"
    accessibleName: isRight ? "Right recording" : "Left recording"
    accessibleValue: value
    menu: Menu {
        Repeater {
            model: button.model ? (button.isRight ? button.model.rightMenu : button.model.leftMenu) : []
            MenuItem {
                required property var modelData
                text: modelData.title
                checkable: true
                checked: modelData.isChecked
                onTriggered: button.model.choose(button.isRight, modelData.recordingId)
            }
        }
    }
}
