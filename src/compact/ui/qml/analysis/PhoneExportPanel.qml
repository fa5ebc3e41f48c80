import QtQuick
import Nevoscan.Compact

// The content of a result page's export sheet: the compact sheet header with its title and a
// Cancel that dismisses the sheet, then the rows.
Rectangle {
    id: panel
    property string title: "Export"
    default property alias rows: body.data

    objectName: "AnalysisExportPanel"
    color: PhonePalette.sheetGround
    width: parent ? parent.width : implicitWidth
    implicitHeight: column.implicitHeight - 4
    Accessible.role: Accessible.Pane
    Column {
        id: column
        width: parent.width
        PhoneSheetHeader {
            width: parent.width
            title: panel.title
            compact: true
            cancelTitle: "Cancel"
        }
        Column {
            id: body
            width: parent.width
        }
    }
}
