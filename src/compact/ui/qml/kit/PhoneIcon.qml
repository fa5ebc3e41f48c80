import QtQuick
import Nevoscan.Compact

// A symbol of the bundled set by its name ("chevron.right", ...) in a square of `size` points,
// drawn at 0.86 of the side in `weight` ("regular", "medium", "semibold", "bold"). Hidden from
// accessibility: the control around it carries the label.
Item {
    id: icon
    property string name
    property real size: 18
    property string weight: "regular"
    property color color: PhonePalette.primaryText

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Image {
        anchors.centerIn: parent
        readonly property real side: icon.size * 0.86
        width: side
        height: side
        visible: icon.name.length > 0
        opacity: icon.color.a
        sourceSize.width: Math.max(1, Math.ceil(side * 2))
        sourceSize.height: Math.max(1, Math.ceil(side * 2))
        smooth: true
        mipmap: true
        source: icon.name.length > 0 ? PhoneMetrics.symbolSource(icon.name, Qt.rgba(icon.color.r, icon.color.g,
                                                                                   icon.color.b, 1), icon.weight)
                                     : ""
    }
}
