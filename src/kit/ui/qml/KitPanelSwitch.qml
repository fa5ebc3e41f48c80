import QtQuick

// A labelled on/off switch drawn as the bare track; the title is its accessible name.
KitSwitch {
    property string title
    property var identifier: undefined
    objectName: identifier !== undefined ? identifier : title
    text: title
    showsLabel: false
}
