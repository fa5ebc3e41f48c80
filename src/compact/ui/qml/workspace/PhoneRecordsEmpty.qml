import QtQuick
import Nevoscan.Compact

// A record page's empty state, 186 points below the top of its content.
Item {
    id: empty
    property string icon
    property string title
    property string line

    width: parent ? parent.width : implicitWidth
    implicitHeight: 186 + state.implicitHeight
    PhoneEmptyState {
        id: state
        y: 186
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 48, 320)
        icon: empty.icon
        title: empty.title
        line: empty.line
    }
}
