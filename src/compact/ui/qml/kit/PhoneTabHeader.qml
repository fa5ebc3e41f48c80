import QtQuick

// The top bar of a compact tab: its word switch in the tab style on the leading side and the
// tab's buttons on the trailing side, 48 points high with 6 points above (54 in all). The words
// keep their full size: in a window too narrow for the words and the buttons on one line, the
// buttons stand on a line of their own above the words, at the trailing side, as a navigation
// bar stands over a large title.
Item {
    id: header
    property var words: []
    property int selection: 0
    default property alias buttons: buttonRow.data
    signal selected(int index)

    // The words and the buttons do not fit side by side.
    readonly property bool stacksButtons:
        buttonRow.width > 0 && switcher.naturalWidth + 8 + buttonRow.width > header.width - 20 - 18

    width: parent ? parent.width : implicitWidth
    implicitHeight: 6 + (stacksButtons ? 44 : 0) + Math.max(48, switcher.height)

    Row {
        id: buttonRow
        objectName: "PhoneTabHeaderButtons"
        anchors.right: parent.right
        anchors.rightMargin: 18
        y: header.stacksButtons ? 6 + (44 - height) / 2 : 6 + (48 - height) / 2
        spacing: 8
    }
    PhoneWordSwitch {
        id: switcher
        x: 20
        y: 6 + (header.stacksButtons ? 44 : 0) + Math.max(0, (48 - height) / 2)
        width: header.stacksButtons ? header.width - 20 - 18
                                    : Math.min(naturalWidth, header.width - 20 - 18 - 8 - buttonRow.width)
        words: header.words
        selection: header.selection
        style: "tab"
        onSelected: (index) => header.selected(index)
    }
}
