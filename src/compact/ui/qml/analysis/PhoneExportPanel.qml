import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// The content of a result page's export sheet: the compact sheet header with its title and a
// Cancel that dismisses the sheet, then the rows. Rows taller than `maximumHeight` leaves them
// (the sheet's room in the window) scroll under the header, from the first each time it shows.
Rectangle {
    id: panel
    property string title: "Export"
    property real maximumHeight: Infinity
    default property alias rows: body.data

    objectName: "AnalysisExportPanel"
    color: PhonePalette.sheetGround
    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.min(header.height + body.implicitHeight - 4, maximumHeight)
    Accessible.role: Accessible.Pane
    // A sheet shown again starts at its first row.
    onVisibleChanged: if (visible) scroller.contentY = 0
    PhoneSheetHeader {
        id: header
        width: parent.width
        title: panel.title
        compact: true
        cancelTitle: "Cancel"
    }
    Flickable {
        id: scroller
        objectName: "AnalysisExportRows"
        y: header.height
        width: parent.width
        height: Math.max(0, panel.height - header.height)
        contentWidth: width
        contentHeight: body.implicitHeight
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar { policy: scroller.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }
        Column {
            id: body
            width: parent.width
        }
    }
}
