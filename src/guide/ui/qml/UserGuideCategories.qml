import QtQuick
import QtQuick.Controls
import Nevoscan.Kit
import Nevoscan.Guide

// The areas column: the mode picker (or "Results by area" while searching), the nine areas with
// their counts, and the entries of the areas folded open.
Rectangle {
    id: column
    objectName: "UserGuideCategories"
    property UserGuideNavigationModel navigation
    readonly property bool searching: navigation.placeKind === "search"
    readonly property real tint: KitPalette.isDark ? 0.2 : 0.12
    width: 284
    color: KitPalette.workspacePageBackground

    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: KitPalette.workspaceControlLine
    }

    Item {
        id: header
        x: 14
        y: 14
        width: parent.width - 26
        height: column.searching ? resultsTitle.implicitHeight + 8 : picker.implicitHeight + 10
        UserGuideGroupTitle {
            id: resultsTitle
            visible: column.searching
            x: 8
            y: 2
            title: "Results by area"
        }
        Row {
            id: picker
            visible: !column.searching
            spacing: 0
            Repeater {
                model: ["Guide", "Topics", "Tasks"]
                delegate: AbstractButton {
                    id: segment
                    required property string modelData
                    required property int index
                    readonly property bool selected: column.navigation.listMode === modelData
                    objectName: "UserGuideMode-" + modelData
                    implicitWidth: segmentLabel.implicitWidth + 22
                    implicitHeight: 26
                    checkable: false
                    Accessible.name: modelData
                    Accessible.selected: selected
                    background: Rectangle {
                        radius: 6
                        color: segment.selected ? KitPalette.workspaceSurfaceFill : KitPalette.workspaceNeutralFill
                        border.width: segment.selected ? 1 : 0
                        border.color: KitPalette.workspaceControlLine
                    }
                    contentItem: Text {
                        id: segmentLabel
                        text: segment.modelData
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.pointSize: KitMetrics.pointSize(12)
                        font.weight: segment.selected ? Font.DemiBold : Font.Medium
                        color: KitPalette.workspaceText
                    }
                    onClicked: column.navigation.listMode = modelData
                }
            }
        }
    }

    ListView {
        id: list
        objectName: "UserGuideCategoriesList"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        x: 14
        width: parent.width - 26
        clip: true
        bottomMargin: 12
        boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        model: column.navigation.column
        delegate: Loader {
            id: rowLoader
            required property string rowType
            required property string area
            required property string title
            required property string symbol
            required property int count
            required property bool expanded
            required property bool highlighted
            required property bool dimmed
            required property string entryId
            required property string rowIdentifier
            required property bool current
            required property bool isNew
            width: list.width
            sourceComponent: rowType === "area" ? areaRow : rowType === "entry" ? entryRow : showAllRow
        }

        Component {
            id: areaRow
            Item {
                id: row
                readonly property var d: parent
                width: list.width
                height: Math.max(28, mainButton.implicitHeight)
                Rectangle {
                    anchors.fill: parent
                    radius: 7
                    color: row.d.highlighted ? KitPalette.withOpacity(KitPalette.workspaceAccentFill, column.tint) : "transparent"
                }
                AbstractButton {
                    id: disclosure
                    x: 6
                    width: 14
                    height: 24
                    anchors.verticalCenter: parent.verticalCenter
                    enabled: !column.searching
                    objectName: "UserGuideAreaDisclosure-" + row.d.area
                    Accessible.name: (row.d.expanded ? "Close " : "Open ") + row.d.title
                    ToolTip.visible: hovered
                    ToolTip.delay: 600
                    ToolTip.text: Accessible.name
                    hoverEnabled: true
                    background: null
                    contentItem: Item {
                        KitSymbol {
                            anchors.centerIn: parent
                            name: "chevron.right"; size: 9; bold: true
                            color: KitPalette.workspaceTertiaryText
                            rotation: row.d.expanded && !column.searching ? 90 : 0
                        }
                    }
                    onClicked: column.navigation.toggleArea(row.d.area)
                }
                AbstractButton {
                    id: mainButton
                    objectName: "UserGuideArea-" + row.d.area
                    anchors.left: disclosure.right
                    anchors.leftMargin: 8
                    anchors.right: parent.right
                    anchors.rightMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                    implicitHeight: 28
                    opacity: pressed ? 0.72 : 1
                    Accessible.name: row.d.title + ", " + row.d.count + (column.searching ? " results" : " entries")
                    background: null
                    contentItem: Item {
                        KitSymbol {
                            id: areaSymbol
                            width: 16
                            anchors.verticalCenter: parent.verticalCenter
                            name: row.d.symbol; size: 12
                            color: row.d.dimmed ? KitPalette.workspaceTertiaryText : KitPalette.workspaceSecondaryText
                        }
                        Text {
                            anchors.left: areaSymbol.right
                            anchors.leftMargin: 8
                            anchors.right: countText.left
                            anchors.rightMargin: 4
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.d.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pointSize: KitMetrics.pointSize(12.5)
                            font.weight: Font.DemiBold
                            color: row.d.dimmed ? KitPalette.workspaceTertiaryText : KitPalette.workspaceText
                        }
                        Text {
                            id: countText
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            text: String(row.d.count)
                            font.pointSize: KitMetrics.pointSize(11)
                            font.weight: column.searching && row.d.count > 0 ? Font.DemiBold : Font.Medium
                            color: column.searching && row.d.count > 0 ? KitPalette.workspaceAccentFill : KitPalette.workspaceTertiaryText
                        }
                    }
                    onClicked: column.navigation.chooseArea(row.d.area)
                }
            }
        }
        Component {
            id: entryRow
            AbstractButton {
                id: entryButton
                readonly property var d: parent
                objectName: d.rowIdentifier
                width: list.width
                implicitHeight: 26
                leftInset: 31
                opacity: pressed ? 0.72 : 1
                hoverEnabled: true
                Accessible.name: d.title + (d.isNew ? ", new" : "")
                Accessible.selected: d.current
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: d.title
                background: Rectangle {
                    radius: 7
                    color: entryButton.d.current ? KitPalette.workspaceAccentFill : "transparent"
                }
                contentItem: Item {
                    Text {
                        id: entryTitle
                        x: 31 + 8
                        width: Math.min(implicitWidth, entryButton.width - 31 - 16 - (newDot.visible ? 12 : 0))
                        anchors.verticalCenter: parent.verticalCenter
                        text: entryButton.d.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pointSize: KitMetrics.pointSize(12.5)
                        font.weight: entryButton.d.current ? Font.DemiBold : Font.Normal
                        color: entryButton.d.current ? KitPalette.workspaceAccentForeground : KitPalette.workspaceSecondaryText
                    }
                    Rectangle {
                        id: newDot
                        visible: entryButton.d.isNew && !entryButton.d.current
                        anchors.left: entryTitle.right
                        anchors.leftMargin: 6
                        anchors.verticalCenter: parent.verticalCenter
                        width: 6; height: 6; radius: 3
                        color: Qt.rgba(0.122, 0.616, 0.341, 1)
                    }
                }
                onClicked: column.navigation.openEntry(d.entryId)
            }
        }
        Component {
            id: showAllRow
            AbstractButton {
                id: showAll
                readonly property var d: parent
                objectName: "UserGuideShowAll-" + d.area
                width: list.width
                implicitHeight: 26
                opacity: pressed ? 0.72 : 1
                Accessible.name: d.title
                background: null
                contentItem: Item {
                    Text {
                        x: 39
                        anchors.verticalCenter: parent.verticalCenter
                        text: showAll.d.title
                        font.pointSize: KitMetrics.pointSize(12)
                        font.weight: Font.DemiBold
                        color: KitPalette.workspaceAccentFill
                    }
                }
                onClicked: column.navigation.showAllInArea(d.area)
            }
        }
    }

    // The open entry's row is brought to the middle of the column on the next turn, once listed.
    function scrollToCurrentEntry() {
        if (navigation.placeKind === "entry") scrollTimer.restart()
    }
    Timer {
        id: scrollTimer
        interval: 0
        onTriggered: {
            const index = column.navigation.columnRowOf(column.navigation.placeEntryId)
            if (index >= 0) list.positionViewAtIndex(index, ListView.Center)
        }
    }
    readonly property string placeKey: navigation.placeKind + ":" + navigation.placeEntryId
    onPlaceKeyChanged: scrollToCurrentEntry()
    Component.onCompleted: scrollToCurrentEntry()
}
