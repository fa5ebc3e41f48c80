import QtQuick
import QtQuick.Layouts
import Nevoscan.Workspace 1.0

// A row of a column card, 34 points high: icon (`icon`: a symbol name, "electrodeHead" or ""),
// title, the caller's accessory, and at the trailing end the value (cut in the middle) with an
// optional "›". With `actionable` both the title and the value part emit `activated` and the
// row shows the hover ground; without, it is inert. Announced once, by its title part.
Item {
    id: row
    property string title: ""
    property string icon: ""
    property var value: undefined
    property bool showsChevron: false
    property bool isDestructive: false
    property bool isLast: false
    property var identifier: undefined
    property var spokenValue: undefined
    property bool actionable: false
    property bool isHovering: hover.hovered && actionable
    property alias accessory: accessorySlot.data
    signal activated()
    readonly property color tint: isDestructive ? WorkspacePalette.platformRed : WorkspacePalette.workspaceAccentTint

    width: parent ? parent.width : implicitWidth
    implicitHeight: 34

    Rectangle { anchors.fill: parent; color: row.isHovering ? WorkspacePalette.hoverGround : "transparent" }
    HoverHandler { id: hover; enabled: row.actionable }

    RowLayout {
        anchors.fill: parent
        spacing: 0
        Item {
            id: titlePart
            objectName: row.identifier !== undefined && row.identifier !== null ? row.identifier : ""
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 34
            implicitWidth: titleRow.implicitWidth + 11
            Accessible.role: row.actionable ? Accessible.Button : Accessible.StaticText
            Accessible.name: row.title
            Accessible.description: row.spokenValue !== undefined && row.spokenValue !== null ? row.spokenValue
                                    : (row.value !== undefined && row.value !== null ? row.value : "")
            Accessible.onPressAction: if (row.actionable) row.activated()
            TapHandler { enabled: row.actionable; onTapped: row.activated() }
            RowLayout {
                id: titleRow
                anchors.fill: parent
                anchors.leftMargin: 11
                spacing: 9
                KitSymbol {
                    visible: row.icon.length > 0
                    name: row.icon === "electrodeHead" ? "" : row.icon
                    text: row.icon === "electrodeHead" ? "\u25CE" : undefined
                    size: 14
                    color: row.tint
                    Layout.preferredWidth: 16
                }
                Text {
                    text: row.title
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    font.pixelSize: 13
                    color: row.isDestructive ? WorkspacePalette.platformRed : WorkspacePalette.text
                    Layout.fillWidth: true
                }
                Item { Layout.minimumWidth: 6; implicitWidth: 6 }
            }
        }
        Row { id: accessorySlot; Layout.alignment: Qt.AlignVCenter }
        Item {
            id: valuePart
            objectName: "WorkspaceColumnRowValue"
            Layout.fillHeight: true
            Layout.minimumHeight: 34
            Layout.maximumWidth: row.width * 0.5
            implicitWidth: valueRow.implicitWidth + 17
            Accessible.ignored: true
            TapHandler { enabled: row.actionable; onTapped: row.activated() }
            Row {
                id: valueRow
                x: 6
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 17
                spacing: 4
                Text {
                    visible: row.value !== undefined && row.value !== null && row.value.length > 0
                    width: Math.min(implicitWidth, valueRow.width - (chevron.visible ? chevron.implicitWidth + 4 : 0))
                    text: visible ? row.value : ""
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideMiddle
                    font.pixelSize: 12
                    font.features: { "tnum": 1 }
                    color: WorkspacePalette.faintText
                }
                Text {
                    id: chevron
                    visible: row.showsChevron
                    text: "\u203A"
                    font.pixelSize: 12
                    color: WorkspacePalette.faintText
                }
            }
        }
    }
    KitRowLine { visible: !row.isLast }
}
