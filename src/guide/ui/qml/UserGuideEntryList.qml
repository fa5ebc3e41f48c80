import QtQuick
import QtQuick.Controls
import Nevoscan.Kit
import Nevoscan.Guide

// A card of entry rows, each opening its entry; with `firstShown` set, the rows after it wait
// behind a "Show all" row.
Rectangle {
    id: card
    property UserGuideNavigationModel navigation
    property var entries: []
    property var firstShown: undefined
    property int summaryLines: 1
    property bool showsIcons: false
    property string showAllLabel: ""
    property bool showsAll: false
    readonly property int shownCount: (showsAll || firstShown === undefined) ? entries.length : Math.min(firstShown, entries.length)
    implicitHeight: rows.implicitHeight
    radius: 12
    color: KitPalette.workspaceSurfaceFill
    border.width: 1
    border.color: KitPalette.workspaceControlLine
    clip: true

    Column {
        id: rows
        width: parent.width
        Repeater {
            model: card.shownCount
            delegate: Column {
                id: rowColumn
                required property int index
                readonly property var entry: card.entries[index]
                width: rows.width
                Rectangle { visible: rowColumn.index > 0; width: parent.width; height: 1; color: KitPalette.workspaceDividerLine }
                AbstractButton {
                    id: rowButton
                    objectName: "UserGuideListEntry-" + rowColumn.entry.id
                    width: parent.width
                    implicitHeight: rowContent.implicitHeight + 18
                    opacity: pressed ? 0.72 : 1
                    Accessible.name: rowColumn.entry.title + ". " + rowColumn.entry.summary
                    background: null
                    contentItem: Item {
                        Row {
                            id: rowContent
                            x: 14
                            y: 9
                            width: rowButton.width - 28
                            spacing: 10
                            Item {
                                visible: card.showsIcons
                                width: 22
                                height: 16
                                y: card.summaryLines >= 2 ? 2 : (rowContent.height - height) / 2
                                KitSymbol { anchors.centerIn: parent; name: rowColumn.entry.systemImage; size: 14; color: KitPalette.workspaceAccentFill }
                            }
                            Column {
                                id: texts
                                width: rowContent.width - (card.showsIcons ? 32 : 0) - 24
                                spacing: 2
                                Row {
                                    spacing: 6
                                    width: parent.width
                                    Text {
                                        width: Math.min(implicitWidth, parent.width - tag.implicitWidth - 6)
                                        text: rowColumn.entry.title
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        font.pointSize: KitMetrics.pointSize(13)
                                        font.weight: Font.DemiBold
                                        color: KitPalette.workspaceText
                                    }
                                    UserGuideReleaseTag { id: tag; anchors.verticalCenter: parent.verticalCenter; addedIn: rowColumn.entry.addedIn; textSize: 11 }
                                }
                                Text {
                                    width: parent.width
                                    text: rowColumn.entry.summary
                                    textFormat: Text.PlainText
                                    wrapMode: Text.WordWrap
                                    maximumLineCount: card.summaryLines
                                    elide: Text.ElideRight
                                    font.pointSize: KitMetrics.pointSize(12)
                                    color: KitPalette.workspaceSecondaryText
                                }
                            }
                            KitSymbol {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "chevron.right"; size: 10; bold: true; color: KitPalette.workspaceTertiaryText
                            }
                        }
                    }
                    onClicked: card.navigation.openEntry(rowColumn.entry.id)
                }
            }
        }
        Rectangle { visible: card.shownCount < card.entries.length; width: parent.width; height: 1; color: KitPalette.workspaceDividerLine }
        AbstractButton {
            visible: card.shownCount < card.entries.length
            objectName: "UserGuideListShowAll"
            width: parent.width
            implicitHeight: showAllText.implicitHeight + 18
            opacity: pressed ? 0.72 : 1
            Accessible.name: showAllText.text
            background: null
            contentItem: Item {
                Text {
                    id: showAllText
                    x: 14
                    y: 9
                    text: card.showAllLabel
                    font.pointSize: KitMetrics.pointSize(12.5)
                    font.weight: Font.DemiBold
                    color: KitPalette.workspaceAccentFill
                }
            }
            onClicked: card.showsAll = true
        }
    }
}
