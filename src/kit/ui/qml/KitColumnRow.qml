import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit

// A row of a column card, 34 points high: icon (`icon`: a symbol name, "electrodeHead" or ""),
// title, the caller's accessory, and at the trailing end the value (cut in the middle) with an
// optional "›". With `actionable` both the title and the value part emit `activated` and the
// row shows the hover ground; without, it is inert. Announced once, by its title part.
// Lean, as a column makes dozens of them: its own fill is the hover ground, the icon is one image.
Rectangle {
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
    readonly property color tint: isDestructive ? KitPalette.platformRed : KitPalette.workspaceAccentTint

    width: parent ? parent.width : implicitWidth
    implicitHeight: 34

    color: row.isHovering ? KitPalette.hoverGround : "transparent"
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
            implicitWidth: titleRow.implicitWidth + 11 + 15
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
                // The title's 9 and 6 points of room at its end.
                anchors.rightMargin: 15
                spacing: 9
                // As KitSymbol draws it (14 points, centred in 16).
                Image {
                    objectName: "WorkspaceSymbolImage"
                    visible: row.icon.length > 0
                    Accessible.ignored: true
                    Layout.preferredWidth: 14
                    Layout.preferredHeight: 14
                    Layout.leftMargin: 1
                    Layout.rightMargin: 1
                    opacity: row.tint.a
                    // qmllint disable type
                    sourceSize: Qt.size(28, 28)
                    // qmllint enable type
                    smooth: true
                    mipmap: true
                    source: row.icon.length > 0 ? KitSymbols.source(row.icon, row.tint, 2) : ""
                }
                Text {
                    text: row.title
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    font.pointSize: KitMetrics.pointSize(13)
                    color: row.isDestructive ? KitPalette.platformRed : KitPalette.text
                    Layout.fillWidth: true
                }
            }
        }
        Row { id: accessorySlot; Layout.alignment: Qt.AlignVCenter }
        Item {
            id: valuePart
            objectName: "WorkspaceColumnRowValue"
            readonly property bool hasValue: row.value !== undefined && row.value !== null && row.value.length > 0
            readonly property real chevronWidth: row.showsChevron ? chevron.implicitWidth + (hasValue ? 4 : 0) : 0
            readonly property real valueWidth: hasValue ? Math.min(valueText.implicitWidth, row.width * 0.5 - 17 - chevronWidth) : 0
            Layout.fillHeight: true
            Layout.minimumHeight: 34
            Layout.preferredWidth: valueWidth + chevronWidth + 17
            Accessible.ignored: true
            TapHandler { enabled: row.actionable; onTapped: row.activated() }
            Text {
                id: valueText
                visible: valuePart.hasValue
                x: 6
                width: valuePart.valueWidth
                anchors.verticalCenter: parent.verticalCenter
                text: visible ? row.value : ""
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideMiddle
                font.pointSize: KitMetrics.pointSize(12)
                color: KitPalette.faintText
            }
            Text {
                id: chevron
                visible: row.showsChevron
                x: 6 + valuePart.valueWidth + (valuePart.hasValue ? 4 : 0)
                anchors.verticalCenter: parent.verticalCenter
                text: "\u203A"
                font.pointSize: KitMetrics.pointSize(12)
                color: KitPalette.faintText
            }
        }
    }
    KitRowLine { visible: !row.isLast }
}
