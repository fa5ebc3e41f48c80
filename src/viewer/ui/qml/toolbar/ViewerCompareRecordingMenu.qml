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
        id: recordings
        // The list's rows change in place; rows come and go at its end.
        Instantiator {
            model: button.model ? (button.isRight ? button.model.rightMenu : button.model.leftMenu) : null
            delegate: MenuItem {
                id: entry
                required property var model
                text: entry.model.title
                checkable: true
                checked: entry.model.isChecked
                onTriggered: button.model.choose(button.isRight, entry.model.recordingId)
            }
            onObjectAdded: (index, object) => recordings.insertItem(index, object)
            onObjectRemoved: (index, object) => recordings.takeItem(index)
        }
    }
}
