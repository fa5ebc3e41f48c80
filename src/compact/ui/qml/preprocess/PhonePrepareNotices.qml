import QtQuick
import Nevoscan.Compact

// The lines at the top of every step of the compact Prepare Signal page: the warning of a
// recording that cannot be read and the preset notice (until the step changes). `frame` is the
// page model's frame.
Column {
    id: notices
    required property var frame
    width: parent ? parent.width : 0

    PhoneWarningLine {
        objectName: "PreprocessUnreadable"
        visible: !notices.frame.readable
        x: 22
        width: parent.width - 44
        text: notices.frame.unreadableText
    }
    Item {
        visible: notices.frame.presetNotice.length > 0
        width: parent.width
        height: visible ? notice.implicitHeight + 12 : 0
        PhoneInfoLine {
            id: notice
            objectName: "PreprocessPresetNotice"
            x: 22
            y: 12
            width: parent.width - 44
            icon: "checkmark.circle"
            text: notices.frame.presetNotice
        }
    }
}
