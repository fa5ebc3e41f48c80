import QtQuick
import QtQuick.Layouts

// The top bar of a compact tab: its word switch in the tab style on the leading side and the
// tab's buttons on the trailing side, 48 points high with 6 points above (54 in all).
Item {
    id: header
    property var words: []
    property int selection: 0
    default property alias buttons: buttonRow.data
    signal selected(int index)

    width: parent ? parent.width : implicitWidth
    implicitHeight: 54

    RowLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 20
        anchors.rightMargin: 18
        y: 6
        height: 48
        spacing: 8
        PhoneWordSwitch {
            // What the buttons and the gaps leave (the words elide past it).
            maximumWidth: Math.max(0, header.width - 20 - 18 - 2 * 8 - buttonRow.width)
            words: header.words
            selection: header.selection
            style: "tab"
            onSelected: (index) => header.selected(index)
        }
        Item { Layout.fillWidth: true }
        Row { id: buttonRow; spacing: 8 }
    }
}
