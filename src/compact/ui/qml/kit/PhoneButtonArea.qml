import QtQuick
import Nevoscan.Compact

// The tap area of a kit control over its parent, widened to at least 44 x 44 points around the
// parent's visible size without moving it in the layout. `down` is true while a finger or the
// pointer is held inside; a release inside runs `activated`, as does the accessibility action.
MouseArea {
    id: area
    property real targetWidth: parent ? parent.width : 0
    property real targetHeight: parent ? parent.height : 0
    property bool widens: true
    readonly property var padding: widens ? PhoneMetrics.hitPadding(targetWidth, targetHeight)
                                          : ({ horizontal: 0, vertical: 0 })
    readonly property bool down: pressed && containsMouse
    property string accessibleName: ""
    signal activated()

    anchors.fill: parent
    anchors.leftMargin: -padding.horizontal
    anchors.rightMargin: -padding.horizontal
    anchors.topMargin: -padding.vertical
    anchors.bottomMargin: -padding.vertical
    preventStealing: false
    onClicked: area.activated()

    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: if (area.enabled) area.activated()
}
