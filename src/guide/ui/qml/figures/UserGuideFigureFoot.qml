import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.GuideMarks

// The foot of a mock panel in a guide picture: the "Sample data" tag and, at the row's end, the
// panel's prominent action (which does nothing), the target of the mark `mark`; over its top edge
// a full-width rule. A picture ends with it the way a real panel ends with its primary action.
Item {
    id: foot
    property string button: ""
    property string mark: ""
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight + 10

    Rectangle {
        objectName: "UserGuideFigureFootRule"
        width: parent.width
        height: 1
        color: KitPalette.workspaceControlLine
    }
    RowLayout {
        id: row
        y: 10
        width: parent.width
        UserGuideSampleTag { Layout.alignment: Qt.AlignVCenter }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
        KitButton {
            Layout.alignment: Qt.AlignVCenter
            text: foot.button
            isProminent: true
            UserGuideMark.mark: foot.mark
        }
    }
}
