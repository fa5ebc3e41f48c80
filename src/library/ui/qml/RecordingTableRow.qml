import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit

// One recording of the library list: name line (open dot, pin, name or rename field, star) with
// its detail line, then duration, channels, format and workflow tags as the density allows.
// A single tap selects, a double tap opens the recording in a tab.
Item {
    id: row
    property var rowData: ({})
    property string density: "full"
    property bool isSelected: false
    property bool isInDropTarget: false
    property bool isRenaming: false
    readonly property bool isHovering: hover.hovered
    readonly property bool isStarred: rowData.isStarred === true
    signal select()
    signal open()
    signal toggleStar()
    signal commitRename(string text)
    signal cancelRename()

    LibraryStyle { id: looks }

    objectName: "LibraryRow-" + (rowData.name || "")
    implicitHeight: 50
    width: parent ? parent.width : implicitWidth
    Accessible.role: Accessible.Button
    Accessible.name: rowData.name || ""
    Accessible.description: rowData.accessibilityValue || ""
    Accessible.selected: isSelected
    Accessible.onPressAction: row.open()

    Rectangle {
        anchors.fill: parent
        color: row.isSelected ? KitPalette.withOpacity(looks.accent, 0.14)
             : row.isInDropTarget ? KitPalette.withOpacity(looks.accent, 0.08)
             : row.isHovering ? KitPalette.withOpacity(looks.primary, 0.04) : "transparent"
    }
    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: looks.hairline }

    HoverHandler { id: hover }
    // The star's own tap reaches this handler too: a tap on the star stars only.
    TapHandler {
        id: rowTap
        function onStar() {
            return star.visible && star.contains(star.mapFromItem(row, rowTap.point.position))
        }
        onTapped: {
            if (onStar()) return
            row.forceActiveFocus()
            row.select()
        }
        onDoubleTapped: if (!onStar()) row.open()
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: row.rowData.isInPatient === true ? 40 : 16
        anchors.rightMargin: 16
        spacing: 10

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            // The name line: open dot, pin, the name (or its rename field) and the star.
            Item {
                id: nameLine
                Layout.fillWidth: true
                implicitHeight: 24
                readonly property real nameX: lead.width > 0 ? lead.width + 7 : 0
                // Made only for a row that shows either mark (most show none).
                Loader {
                    id: lead
                    anchors.verticalCenter: parent.verticalCenter
                    active: row.rowData.isOpen === true || row.rowData.isPinned === true
                    sourceComponent: Row {
                        spacing: 7
                        Rectangle {
                            visible: row.rowData.isOpen === true
                            anchors.verticalCenter: parent.verticalCenter
                            width: 6; height: 6; radius: 3
                            color: looks.accent
                            Accessible.name: "Open in a tab"
                        }
                        Text {
                            visible: row.rowData.isPinned === true
                            text: "\u2316"
                            rotation: 45
                            font.pointSize: looks.pt(9)
                            color: KitPalette.platformSecondary
                            Accessible.name: "Pinned"
                        }
                    }
                }
                Loader {
                    x: nameLine.nameX
                    width: nameLine.width - x
                    anchors.verticalCenter: parent.verticalCenter
                    active: row.isRenaming
                    visible: active
                    sourceComponent: LibraryRenameField {
                        initialText: row.rowData.name || ""
                        placeholderText: "Recording name"
                        onCommitted: (text) => row.commitRename(text)
                        onCancelled: row.cancelRename()
                    }
                }
                Text {
                    id: nameText
                    visible: !row.isRenaming
                    x: nameLine.nameX
                    width: Math.max(Math.min(implicitWidth, nameLine.width - x - 27), 0)
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.rowData.name || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    font.pointSize: looks.pt(13)
                    font.weight: Font.DemiBold
                    color: looks.text
                }
                Item {
                    id: star
                    objectName: "LibraryStarButton-" + (row.rowData.name || "")
                    visible: row.isStarred || (row.isHovering && !row.isRenaming)
                    x: nameText.x + nameText.width + 7
                    anchors.verticalCenter: parent.verticalCenter
                    width: 20
                    height: 20
                    Accessible.role: Accessible.Button
                    Accessible.name: row.isStarred ? "Starred" : "Star"
                    Text {
                        anchors.centerIn: parent
                        text: row.isStarred ? "\u2605" : "\u2606"
                        font.pointSize: looks.pt(11)
                        color: row.isStarred ? "#F5C400" : looks.secondaryText
                    }
                    TapHandler { onTapped: row.toggleStar() }
                    ToolTip.visible: starHover.hovered
                    ToolTip.text: row.isStarred ? "Remove Star" : "Add Star"
                    HoverHandler { id: starHover }
                }
            }
            Text {
                objectName: "LibraryRowDetail-" + (row.rowData.name || "")
                Layout.fillWidth: true
                text: row.rowData.detail || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pointSize: looks.pt(11.5)
                color: KitPalette.platformSecondary
            }
        }
        Text {
            Layout.preferredWidth: 78
            text: row.rowData.duration || ""
            font.pointSize: looks.pt(13)
            color: KitPalette.platformSecondary
        }
        Text {
            Layout.preferredWidth: 74
            text: row.rowData.channels !== undefined ? String(row.rowData.channels) : ""
            font.pointSize: looks.pt(13)
            color: KitPalette.platformSecondary
        }
        Text {
            visible: row.density === "full"
            Layout.preferredWidth: 72
            text: row.rowData.format || ""
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pointSize: looks.pt(13)
            color: KitPalette.platformSecondary
        }
        Item {
            visible: row.density !== "compact"
            Layout.preferredWidth: row.density === "full" ? 230 : 170
            Layout.preferredHeight: 20
            clip: true
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 5
                Repeater {
                    model: row.rowData.tags || []
                    KitChip {
                        required property var modelData
                        text: modelData.text
                        tone: modelData.tone
                    }
                }
            }
        }
    }
}
