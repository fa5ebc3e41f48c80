import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.Viewer
import Nevoscan.Workspace
import Nevoscan.Electrodes

// The electrode map card outside the wide workspace, in its place: "panel" (beside a viewer's
// traces), "sheet" or "pushed" (no header). The header holds "Electrodes", the map's montage title
// and, with `hasClose`, the close button; under it scroll the head with its caption, the focus line
// (standing alone), the regions switch with its legend, or the information card when no electrode
// has a place on the head, and the lists of shafts, pairs not drawn and channels not on the map.
// Given a viewer screen and `linked`, a tap selects the item's rows on the screen and `rowsAdded`
// tells which it added; given `workspace` (or an application) and `recordingId`, a tap focuses the
// item.
Item {
    id: card
    property ViewerModel viewer: null
    property WorkspaceWindowModel workspace: null
    property var recordingId: ""  // the recording's id (a QUuid, or its text)
    property bool linked: false
    property string context: "sheet"
    property bool hasClose: false
    property color accent: KitPalette.workspaceAccentTint
    readonly property ElectrodeMapCardModel model: cardModel
    readonly property var colours: cardModel.colours
    // The horizontal inset of the card's parts.
    readonly property real inset: context === "panel" ? 16 : 22
    signal close()
    signal rowsAdded(var ids)

    objectName: "ElectrodeMapCard"
    Accessible.role: Accessible.Grouping
    Accessible.name: "Electrode Map"

    ElectrodeMapCardModel {
        id: cardModel
        viewer: card.viewer
        workspace: card.workspace
        recordingId: card.recordingId
        linked: card.linked
        context: card.context
        dark: KitPalette.isDark
        cardWidth: Math.max(1, card.width)
        cardHeight: Math.max(1, card.height)
        onRowsAdded: (ids) => card.rowsAdded(ids)
    }

    // A fill whose top or bottom corners are rounded (the first and last rows of a group).
    component GroupFill: Item {
        id: fill
        property color color: "transparent"
        property bool roundsTop: false
        property bool roundsBottom: false
        readonly property real radius: 14
        Rectangle {
            anchors.fill: parent
            radius: (fill.roundsTop || fill.roundsBottom) ? fill.radius : 0
            color: fill.color
            visible: fill.roundsTop || fill.roundsBottom
        }
        Rectangle {
            // The square half under a rounded end, so that only that end is rounded.
            readonly property bool both: fill.roundsTop && fill.roundsBottom
            visible: !both
            y: fill.roundsTop ? Math.min(fill.radius, fill.height / 2) : 0
            width: fill.width
            height: fill.roundsTop || fill.roundsBottom ? fill.height - Math.min(fill.radius, fill.height / 2)
                                                        : fill.height
            color: fill.color
        }
    }

    // One list of the card: its title and its rows on the group ground.
    component CardList: Column {
        id: section
        property string title
        property string list
        property RecordListModel rows: null
        readonly property int count: rows ? rows.count : 0
        visible: count > 0
        width: parent ? parent.width : 0

        Text {
            x: card.inset
            topPadding: 16
            bottomPadding: 7
            width: section.width - card.inset
            text: section.title
            textFormat: Text.PlainText
            font.pointSize: KitMetrics.pointSize(13)
            font.weight: Font.DemiBold
            color: card.colours.secondary
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Item {
            x: 12
            width: section.width - 24
            height: group.height
            GroupFill {
                anchors.fill: parent
                color: card.colours.groupFill
                roundsTop: true
                roundsBottom: true
            }
            Column {
                id: group
                width: parent.width
                Repeater {
                    model: section.rows
                    Item {
                        id: row
                        required property int index
                        required property var model
                        readonly property bool on: row.model.selected
                        objectName: row.model.identifier
                        width: group.width
                        height: Math.max(42, content.implicitHeight + 12)
                        Accessible.role: Accessible.Button
                        Accessible.name: row.model.title
                        Accessible.description: row.model.value
                        Accessible.selected: row.on
                        Accessible.onPressAction: cardModel.tapListRow(section.list, row.model.index)
                        GroupFill {
                            anchors.fill: parent
                            visible: row.on
                            color: card.colours.selectedRowFill
                            roundsTop: row.index === 0
                            roundsBottom: row.index === section.count - 1
                        }
                        RowLayout {
                            id: content
                            x: 14
                            width: parent.width - 28
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 10
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 1
                                Text {
                                    Layout.fillWidth: true
                                    text: row.model.title
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    font.pointSize: KitMetrics.pointSize(15)
                                    font.weight: Font.DemiBold
                                    color: row.on ? card.accent : card.colours.ink
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: row.model.detail
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font.pointSize: KitMetrics.pointSize(11.5)
                                    color: card.colours.secondary
                                }
                            }
                            Row {
                                visible: row.model.contacts > 0
                                spacing: 3.2
                                Accessible.ignored: true
                                Repeater {
                                    model: row.model.contacts
                                    Rectangle {
                                        width: 5.5
                                        height: 5.5
                                        radius: 2.75
                                        antialiasing: true
                                        color: row.on ? card.accent
                                                      : Qt.rgba(card.colours.tertiary.r, card.colours.tertiary.g,
                                                                card.colours.tertiary.b, card.colours.tertiary.a * 0.8)
                                    }
                                }
                            }
                        }
                        Rectangle {
                            visible: row.model.separator
                            x: 14
                            anchors.bottom: parent.bottom
                            width: parent.width - 14
                            height: 0.5
                            color: card.colours.separator
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: cardModel.tapListRow(section.list, row.model.index)
                        }
                    }
                }
            }
        }
    }

    RowLayout {
        id: header
        objectName: "ElectrodeMapHeader"
        visible: card.context !== "pushed"
        x: card.context === "panel" ? 16 : 22
        y: card.context === "panel" ? 13 : 26
        width: card.width - x - (card.context === "panel" ? 8 : 14)
        spacing: 8
        readonly property real extent: visible ? y + implicitHeight + 4 : 0

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            spacing: 1
            Text {
                text: "Electrodes"
                textFormat: Text.PlainText
                font.pointSize: KitMetrics.pointSize(17)
                font.weight: Font.DemiBold
                color: card.colours.ink
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                objectName: "ElectrodeMapMontageTitle"
                Layout.fillWidth: true
                text: cardModel.montageTitle
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                font.pointSize: KitMetrics.pointSize(12.5)
                minimumPointSize: KitMetrics.pointSize(12.5) * 0.8
                color: card.colours.secondary
                Accessible.name: text
                Accessible.description: cardModel.montageSummary
            }
        }
        Item {
            objectName: "ElectrodeMapClose"
            visible: card.hasClose
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: -7
            implicitWidth: 44
            implicitHeight: 44
            Accessible.role: Accessible.Button
            Accessible.name: "Close Electrode Map"
            Accessible.onPressAction: card.close()
            readonly property real diameter: card.context === "panel" ? 28 : 30
            Rectangle {
                anchors.centerIn: parent
                width: parent.diameter
                height: parent.diameter
                radius: width / 2
                color: card.colours.closeFill
                KitSymbol {
                    anchors.centerIn: parent
                    name: "xmark"
                    size: card.context === "panel" ? 11 : 12
                    bold: true
                    color: card.colours.closeInk
                }
            }
            MouseArea {
                id: closeArea
                anchors.fill: parent
                hoverEnabled: true
                onClicked: card.close()
            }
            KitToolTip {
                shown: closeArea.containsMouse
                text: "Close"
            }
        }
    }

    Flickable {
        id: scroll
        objectName: "ElectrodeMapScroll"
        y: header.extent
        width: card.width
        height: card.height - y
        contentHeight: body.implicitHeight
        clip: true
        boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: body
            width: scroll.width
            bottomPadding: 8

            // ---- the head ----
            Item {
                id: head
                objectName: "ElectrodeMapHead"
                visible: cardModel.hasHead
                width: parent.width
                height: visible ? cardModel.diagramHeight : 0
                Accessible.role: Accessible.Grouping
                Accessible.name: "Head seen from above, nose up, the patient's left on the left"

                ElectrodeHeadDiagram {
                    objectName: "ElectrodeMapHeadDiagram"
                    anchors.fill: parent
                    card: cardModel
                    dark: KitPalette.isDark
                    accent: card.accent
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: (mouse) => cardModel.tapAt(mouse.x, mouse.y)
                }
                Repeater {
                    model: cardModel.lines
                    Item {
                        required property var modelData
                        objectName: modelData.identifier
                        x: modelData.x - 12
                        y: modelData.y - 12
                        width: 24
                        height: 24
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.label
                        Accessible.description: modelData.value + (modelData.hint ? ". " + modelData.hint : "")
                        Accessible.selected: modelData.selected
                        Accessible.onPressAction: cardModel.tapLine(modelData.id)
                    }
                }
                Repeater {
                    model: cardModel.electrodes
                    Item {
                        required property var modelData
                        objectName: modelData.identifier
                        x: modelData.x - cardModel.diskDiameter / 2
                        y: modelData.y - cardModel.diskDiameter / 2
                        width: cardModel.diskDiameter
                        height: cardModel.diskDiameter
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.label
                        Accessible.description: modelData.value + (modelData.hint ? ". " + modelData.hint : "")
                        Accessible.selected: modelData.filled
                        Accessible.onPressAction: cardModel.tapElectrode(modelData.id)
                    }
                }
            }
            Text {
                objectName: "ElectrodeMapCaption"
                visible: cardModel.hasHead
                width: parent.width
                topPadding: 7
                horizontalAlignment: Text.AlignHCenter
                text: "Seen from above. Left is on the left."
                textFormat: Text.PlainText
                font.pointSize: KitMetrics.pointSize(11)
                color: card.colours.tertiary
            }
            Text {
                objectName: "ElectrodeMapFocusDetail"
                visible: cardModel.hasHead && text.length > 0
                x: card.inset
                width: parent.width - 2 * card.inset
                topPadding: 4
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: cardModel.focusDetail
                textFormat: Text.PlainText
                font.pointSize: KitMetrics.pointSize(11)
                color: card.colours.secondary
            }
            Item {
                visible: cardModel.hasHead
                width: parent.width
                height: 10.5
                Rectangle {
                    x: card.inset
                    y: 10
                    width: parent.width - 2 * card.inset
                    height: 0.5
                    color: card.colours.separator
                }
            }
            Item {
                visible: cardModel.hasHead
                width: parent.width
                height: regions.implicitHeight + 14
                RowLayout {
                    id: regions
                    objectName: "ElectrodeMapRegionsToggle"
                    x: card.inset
                    y: 7
                    width: parent.width - 2 * card.inset
                    Accessible.role: Accessible.CheckBox
                    Accessible.name: "Regions"
                    Accessible.description: "Colours the electrodes by scalp region."
                    Accessible.checkable: true
                    Accessible.checked: cardModel.showsRegions
                    Accessible.onToggleAction: cardModel.showsRegions = !cardModel.showsRegions
                    Text {
                        Layout.fillWidth: true
                        text: "Regions"
                        textFormat: Text.PlainText
                        font.pointSize: KitMetrics.pointSize(15)
                        color: card.colours.ink
                    }
                    KitSwitch {
                        objectName: "ElectrodeMapRegionsSwitch"
                        showsLabel: false
                        text: "Regions"
                        checked: cardModel.showsRegions
                        onToggled: cardModel.showsRegions = checked
                    }
                }
            }
            Item {
                id: legendArea
                readonly property bool shown: cardModel.hasHead && cardModel.showsRegions
                visible: opacity > 0
                opacity: shown ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
                width: parent.width
                height: shown ? legend.implicitHeight + 6 : 0
                Grid {
                    id: legend
                    objectName: "ElectrodeMapLegend"
                    readonly property int count: card.context === "panel" ? 3 : 4
                    readonly property real cell: Math.max(10, (width - (count - 1) * columnSpacing) / count)
                    x: card.inset
                    width: parent.width - 2 * card.inset
                    columns: count
                    columnSpacing: 4
                    rowSpacing: 7
                    Accessible.role: Accessible.StaticText
                    Accessible.name: "Regions legend"
                    Repeater {
                        model: cardModel.legend
                        Row {
                            required property var modelData
                            width: legend.cell
                            spacing: 5
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 8
                                height: 8
                                radius: 4
                                color: parent.modelData.colour
                            }
                            Text {
                                width: parent.width - 13
                                text: parent.modelData.name
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                elide: Text.ElideRight
                                fontSizeMode: Text.HorizontalFit
                                font.pointSize: KitMetrics.pointSize(12)
                                minimumPointSize: KitMetrics.pointSize(12) * 0.8
                                color: card.colours.secondary
                            }
                        }
                    }
                }
            }

            // ---- no head: the information card ----
            Item {
                visible: !cardModel.hasHead
                width: parent.width
                height: visible ? info.height + 6 : 0
                Rectangle {
                    id: info
                    objectName: "ElectrodeMapInfoCard"
                    x: 12
                    y: 6
                    width: parent.width - 24
                    height: infoRow.implicitHeight + 18
                    radius: 12
                    color: card.colours.groupFill
                    Accessible.role: Accessible.StaticText
                    Accessible.name: infoText.text
                    RowLayout {
                        id: infoRow
                        x: 10
                        y: 9
                        width: parent.width - 20
                        spacing: 8
                        KitSymbol {
                            Layout.alignment: Qt.AlignTop
                            name: "info.circle"
                            size: 15
                            color: card.colours.secondary
                        }
                        Text {
                            id: infoText
                            Layout.fillWidth: true
                            text: "No scalp electrodes recognised. Depth contacts need imaging to place, so they are listed by shaft."
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pointSize: KitMetrics.pointSize(12)
                            color: card.colours.secondary
                        }
                    }
                }
            }

            // ---- what the head cannot show ----
            CardList {
                objectName: "ElectrodeMapShafts"
                title: "Electrode Shafts"
                list: "shaft"
                rows: cardModel.shaftRows
            }
            CardList {
                objectName: "ElectrodeMapPairsNotDrawn"
                title: "Pairs Not Drawn"
                list: "pair"
                rows: cardModel.pairRows
            }
            CardList {
                objectName: "ElectrodeMapNotOnMap"
                title: "Not on the Map"
                list: "other"
                rows: cardModel.otherRows
            }
        }
    }
}
