import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// The scrolling area of one step of the compact Prepare Signal page whose content is one column:
// the page's notices, then the step's own items, with 24 points of space under them. Each step
// keeps an area of its own, so a step shown again is where the user left it.
Flickable {
    id: area
    required property PhonePreparePageModel prepare
    default property alias content: column.data

    anchors.fill: parent
    clip: true
    contentWidth: width
    contentHeight: column.implicitHeight + 24
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    Column {
        id: column
        width: area.width
        PhonePrepareNotices { frame: area.prepare.frame }
    }
}
