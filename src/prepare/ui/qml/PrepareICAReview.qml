import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.GuideMarks
import Nevoscan.AnalysisPages

// The ICA component review of the figures column: the header with the component count and the
// List/Grid switch, the components as a list (beside the detail on a wide page, above it
// otherwise) or a grid (always above it), and the detail of the selected component with its
// label, share, remove switch and the rules it was measured against. Everything comes from
// `model` (PrepareSignalPageModel.icaReview and icaComponents).
ColumnLayout {
    id: review
    property var model
    readonly property var info: model ? model.icaReview : ({})
    readonly property var detail: info.detail || ({})
    // The user guide's pictures show the header and the list alone (the list whatever the switch
    // shows), without the count line where they say so, under identifiers of their own.
    property bool listOnly: false
    property bool showsCountLine: true
    property string viewIdentifierPrefix: "ICAView"

    objectName: "ICAReview"
    spacing: 8

    // The remove tick: 15 × 15 in a 24 × 24 pressable square; red with a check when ticked.
    component RemoveTick: Item {
        id: tick
        property bool isOn
        property string name
        // The user guide points at the first list row's tick only.
        property bool carriesMark: false
        signal toggle()
        objectName: "ICARemove-" + name
        UserGuideMark.mark: "tick"
        UserGuideMark.active: carriesMark
        implicitWidth: 24
        implicitHeight: 24
        Accessible.role: Accessible.CheckBox
        Accessible.name: "Remove " + name
        Accessible.checked: isOn
        Rectangle {
            anchors.centerIn: parent
            width: 15
            height: 15
            radius: 4
            color: tick.isOn ? KitPalette.workspaceBadMark : KitPalette.cardGround
            border.width: tick.isOn ? 0 : 1
            border.color: KitPalette.line
            Text {
                anchors.centerIn: parent
                visible: tick.isOn
                text: "\u2713"
                color: "white"
                font.pointSize: KitMetrics.pointSize(9)
                font.weight: Font.Bold
            }
        }
        MouseArea {
            id: tickArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: tick.toggle()
        }
        KitToolTip {
            shown: tickArea.containsMouse
            text: (tick.isOn ? "Keep " : "Remove ") + tick.name
        }
    }

    // ---- the header ----
    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        KitPanelHeading { text: "ICA components" }
        Text {
            visible: review.showsCountLine
            Layout.fillWidth: true
            text: review.info.countLine || ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pointSize: KitMetrics.pointSize(11)
            color: KitPalette.faintText
        }
        Item { visible: !review.showsCountLine; Layout.fillWidth: true; Layout.minimumWidth: 8 }
        KitSegmentedButtons {
            objectName: review.viewIdentifierPrefix + "Picker"
            UserGuideMark.mark: "viewSwitch"
            Repeater {
                model: [{ "title": "List", "grid": false }, { "title": "Grid", "grid": true }]
                delegate: KitSegment {
                    required property var modelData
                    required property int index
                    objectName: review.viewIdentifierPrefix + modelData.title
                    text: modelData.title
                    isOn: (review.info.showsGrid === true) === modelData.grid
                    showsDivider: index === 0
                    onClicked: review.model.setShowsComponentGrid(modelData.grid)
                }
            }
        }
    }

    Text {
        visible: review.info.isEmpty === true
        text: "This fit holds no components to review."
        color: KitPalette.workspaceSecondaryText
        font.pointSize: KitMetrics.pointSize(11.5)
    }

    GridLayout {
        visible: review.info.isEmpty === false
        Layout.fillWidth: true
        columns: review.info.sideBySide === true ? 2 : 1
        columnSpacing: 10
        rowSpacing: 8

        // ---- the list ----
        KitPanelCard {
            objectName: "ICAComponentList"
            visible: review.info.showsGrid !== true || review.listOnly
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: review.info.sideBySide === true ? 214 : -1
            Layout.fillWidth: review.info.sideBySide !== true
            ListView {
                width: parent.width
                height: review.info.listHeight || 240
                clip: true
                // A guide picture never scrolls: it makes the rows it shows and no more (320 is
                // the view's own default).
                cacheBuffer: review.listOnly ? 0 : 320
                model: review.model ? review.model.icaComponents : null
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                delegate: Rectangle {
                    id: row
                    required property int index
                    required property var componentIndex
                    required property string name
                    required property string labelTitle
                    required property string labelRaw
                    required property string shareText
                    required property bool isRemoved
                    required property bool isSelected
                    required property var headFigure
                    objectName: "ICAComponentRow-" + name
                    width: ListView.view.width
                    height: 30
                    color: isSelected ? Qt.alpha(KitPalette.workspaceAccentTint, 0.12) : "transparent"
                    Accessible.role: Accessible.Button
                    Accessible.name: name + ", " + labelTitle + ", " + shareText
                    MouseArea {
                        anchors.fill: parent
                        onClicked: review.model.selectComponent(row.componentIndex)
                    }
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 4
                        anchors.rightMargin: 10
                        spacing: 6
                        RemoveTick {
                            isOn: row.isRemoved
                            name: row.name
                            carriesMark: row.index === 0
                            onToggle: review.model.setComponentRemoved(row.componentIndex, !row.isRemoved)
                        }
                        Text {
                            Layout.minimumWidth: implicitWidth
                            text: row.name
                            font.pointSize: KitMetrics.pointSize(12)
                            font.weight: Font.DemiBold
                            color: KitPalette.workspaceText
                        }
                        ChartItem {
                            Layout.preferredWidth: 22
                            Layout.preferredHeight: 22
                            figure: row.headFigure
                            dark: KitPalette.isDark
                            Accessible.ignored: true
                        }
                        ICALabelChip { title: row.labelTitle; raw: row.labelRaw; shrinks: true }
                        Item { Layout.fillWidth: true; Layout.minimumWidth: 4 }
                        Text {
                            Layout.minimumWidth: implicitWidth
                            text: row.shareText
                            font.pointSize: KitMetrics.pointSize(11)
                            color: KitPalette.faintText
                        }
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: KitPalette.workspaceDividerLine
                    }
                }
            }
        }

        // ---- the grid ----
        Flow {
            objectName: "ICAComponentGrid"
            visible: review.info.showsGrid === true && !review.listOnly
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: review.model && review.info.showsGrid === true && !review.listOnly
                       ? review.model.icaComponents : null
                delegate: Rectangle {
                    id: card
                    required property var componentIndex
                    required property string name
                    required property string labelTitle
                    required property string labelRaw
                    required property string shareText
                    required property bool isRemoved
                    required property bool isSelected
                    required property var headFigure
                    objectName: "ICAComponentCard-" + name
                    width: Math.max(112, (review.info.gridCellWidth || 120) - 8)
                    height: cardColumn.implicitHeight + 12
                    radius: 9
                    color: KitPalette.cardGround
                    border.width: isSelected || isRemoved ? 1.5 : 1
                    border.color: isSelected ? KitPalette.workspaceAccentTint
                                             : isRemoved ? Qt.alpha(KitPalette.workspaceBadMark, 0.7)
                                                         : KitPalette.line
                    MouseArea {
                        anchors.fill: parent
                        onClicked: review.model.selectComponent(card.componentIndex)
                    }
                    // Placed by anchors, so a long label gives way to the share and the tick.
                    Item {
                        id: cardColumn
                        x: 8
                        y: 6
                        width: card.width - 16
                        implicitHeight: 24 + 4 + cardHead.height + 4 + cardChip.implicitHeight
                        Text {
                            anchors.left: parent.left
                            anchors.verticalCenter: cardTick.verticalCenter
                            text: card.name
                            font.pointSize: KitMetrics.pointSize(11.5)
                            font.weight: Font.DemiBold
                            color: KitPalette.workspaceText
                        }
                        RemoveTick {
                            id: cardTick
                            anchors.right: parent.right
                            anchors.rightMargin: -4
                            isOn: card.isRemoved
                            name: card.name
                            onToggle: review.model.setComponentRemoved(card.componentIndex, !card.isRemoved)
                        }
                        ChartItem {
                            id: cardHead
                            objectName: "ICAComponentHead-" + card.name
                            anchors.horizontalCenter: parent.horizontalCenter
                            anchors.top: cardTick.bottom
                            anchors.topMargin: 4
                            width: Math.min(86, parent.width)
                            height: width
                            figure: card.headFigure
                            dark: KitPalette.isDark
                            Accessible.ignored: true
                        }
                        ICALabelChip {
                            id: cardChip
                            anchors.left: parent.left
                            anchors.top: cardHead.bottom
                            anchors.topMargin: 4
                            width: Math.min(implicitWidth, parent.width - cardShare.implicitWidth - 4)
                            title: card.labelTitle
                            raw: card.labelRaw
                            shrinks: true
                        }
                        Text {
                            id: cardShare
                            anchors.right: parent.right
                            anchors.verticalCenter: cardChip.verticalCenter
                            text: card.shareText
                            font.pointSize: KitMetrics.pointSize(11)
                            color: KitPalette.faintText
                        }
                    }
                }
            }
        }

        // ---- the detail ----
        ICAComponentDetail {
            visible: !review.listOnly
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            detail: review.detail
            headFigure: review.model ? review.model.icaDetailHead : null
            tier: review.info.tier || "narrow"
            headSize: review.info.headSize || 132
            onRemoveToggled: function (on) { review.model.setComponentRemoved(review.detail.index, on) }
        }
    }
}
