import QtQuick
import QtQuick.Controls
import Nevoscan.Kit
import Nevoscan.Guide

// The hits of the current search: the count for the query, the mode chips, the ranked rows with
// the words marked, and the keys that move through them.
Flickable {
    id: page
    objectName: "UserGuideSearchResults"
    property UserGuideNavigationModel navigation
    readonly property real tint: KitPalette.isDark ? 0.2 : 0.12
    contentWidth: width
    contentHeight: body.implicitHeight + 54
    clip: true
    boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

    // The chosen row is brought into view by the least scroll.
    readonly property int chosen: navigation.chosenResult
    onChosenChanged: {
        if (chosen < 0 || chosen >= rows.count) return
        const item = rows.itemAt(chosen)
        if (!item) return
        const top = item.mapToItem(body, 0, 0).y + body.y
        const bottom = top + item.height
        let target = contentY
        if (top < contentY) target = top
        else if (bottom > contentY + height) target = bottom - height
        if (target !== contentY) scrollAnimation.to = Math.max(0, Math.min(target, contentHeight - height)), scrollAnimation.restart()
    }
    NumberAnimation { id: scrollAnimation; target: page; property: "contentY"; duration: 150; easing.type: Easing.InOutQuad }

    Column {
        id: body
        x: 34
        y: 26
        width: Math.min(page.width - 68, 820)

        Text {
            objectName: "UserGuideResultsTitle"
            width: parent.width
            text: page.navigation.resultsTitle
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pointSize: KitMetrics.pointSize(22)
            font.bold: true
            color: KitPalette.workspaceText
            Accessible.role: Accessible.Heading
        }
        Item { width: 1; height: 12 }
        Row {
            spacing: 6
            Repeater {
                model: [{mode: "", label: "All", id: "All"}, {mode: "Guide", label: "Guide", id: "Guide"},
                        {mode: "Topics", label: "Topics", id: "Topics"}, {mode: "Tasks", label: "Tasks", id: "Tasks"}]
                delegate: AbstractButton {
                    id: chip
                    required property var modelData
                    readonly property bool selected: page.navigation.resultMode === modelData.mode
                    objectName: "UserGuideResultFilter-" + modelData.id
                    implicitWidth: chipLabel.implicitWidth + 22
                    implicitHeight: chipLabel.implicitHeight + 8
                    opacity: pressed ? 0.72 : 1
                    Accessible.name: chipLabel.text
                    Accessible.selected: selected
                    background: Rectangle {
                        radius: height / 2
                        color: chip.selected ? KitPalette.workspaceAccentFill : KitPalette.workspaceNeutralFill
                    }
                    contentItem: Text {
                        id: chipLabel
                        text: chip.modelData.label + " " + page.navigation.hitCountFor(chip.modelData.mode) + (page.navigation.hitCount, "")
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.pointSize: KitMetrics.pointSize(12)
                        font.weight: chip.selected ? Font.DemiBold : Font.Medium
                        color: chip.selected ? KitPalette.workspaceAccentForeground : KitPalette.workspaceText
                    }
                    onClicked: page.navigation.resultMode = modelData.mode
                }
            }
        }
        Item { width: 1; height: page.navigation.shownHitCount > 0 ? 14 : 18 }
        Text {
            objectName: "UserGuideNoResults"
            visible: page.navigation.shownHitCount === 0
            width: parent.width
            text: page.navigation.noResultsText
            wrapMode: Text.WordWrap
            font.pointSize: KitMetrics.pointSize(13)
            color: KitPalette.workspaceSecondaryText
        }
        Rectangle {
            visible: page.navigation.shownHitCount > 0
            width: parent.width
            height: rowColumn.implicitHeight
            radius: 13
            color: KitPalette.workspaceSurfaceFill
            border.width: 1
            border.color: KitPalette.workspaceControlLine
            clip: true
            Column {
                id: rowColumn
                width: parent.width
                Repeater {
                    id: rows
                    model: page.navigation.hits
                    delegate: Column {
                        id: hitRow
                        required property string hitId
                        required property string kind
                        required property string title
                        required property string area
                        required property var addedIn
                        required property string snippet
                        required property string snippetHtml
                        required property bool chosen
                        required property int hitIndex
                        width: rowColumn.width
                        Rectangle { visible: hitRow.hitIndex > 0; width: parent.width; height: 1; color: KitPalette.workspaceDividerLine }
                        AbstractButton {
                            objectName: "UserGuideResult-" + hitRow.hitId
                            width: parent.width
                            implicitHeight: hitContent.implicitHeight + 28
                            opacity: pressed ? 0.72 : 1
                            Accessible.name: hitRow.kind + ", " + hitRow.title + ". " + hitRow.snippet
                            background: Rectangle {
                                color: hitRow.chosen ? KitPalette.withOpacity(KitPalette.workspaceAccentFill, page.tint * 0.6) : "transparent"
                            }
                            contentItem: Item {
                                Column {
                                    id: hitContent
                                    x: 16
                                    y: 14
                                    width: parent.width - 32
                                    Row {
                                        spacing: 7
                                        Rectangle {
                                            width: badge.implicitWidth + 14
                                            height: badge.implicitHeight + 4
                                            radius: 5
                                            color: KitPalette.withOpacity(KitPalette.workspaceAccentFill, page.tint)
                                            Text {
                                                id: badge
                                                anchors.centerIn: parent
                                                text: hitRow.kind.toUpperCase()
                                                font.pointSize: KitMetrics.pointSize(10.5)
                                                font.weight: Font.DemiBold
                                                font.letterSpacing: 0.42
                                                color: KitPalette.workspaceAccentFill
                                            }
                                        }
                                        Text {
                                            visible: hitRow.area !== ""
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: hitRow.area
                                            font.pointSize: KitMetrics.pointSize(12)
                                            font.weight: Font.Medium
                                            color: KitPalette.workspaceTertiaryText
                                        }
                                        UserGuideReleaseTag { anchors.verticalCenter: parent.verticalCenter; addedIn: hitRow.addedIn; textSize: 11 }
                                    }
                                    Item { width: 1; height: 6 }
                                    Text {
                                        width: parent.width
                                        text: hitRow.title
                                        textFormat: Text.PlainText
                                        wrapMode: Text.WordWrap
                                        font.pointSize: KitMetrics.pointSize(14.5)
                                        font.weight: Font.DemiBold
                                        color: KitPalette.workspaceText
                                    }
                                    Item { width: 1; height: 3 }
                                    Text {
                                        width: parent.width
                                        text: hitRow.snippetHtml
                                        textFormat: Text.RichText
                                        wrapMode: Text.WordWrap
                                        lineHeight: 1.15
                                        font.pointSize: KitMetrics.pointSize(13)
                                        color: KitPalette.workspaceSecondaryText
                                    }
                                }
                            }
                            onClicked: page.navigation.openEntry(hitRow.hitId)
                        }
                    }
                }
            }
        }
        Item { width: 1; height: 12; visible: page.navigation.shownHitCount > 0 }
        Row {
            visible: page.navigation.shownHitCount > 0
            spacing: 6
            Accessible.ignored: true
            UserGuideKeyCap { text: "↩"; anchors.verticalCenter: parent.verticalCenter }
            Text { anchors.verticalCenter: parent.verticalCenter; text: "opens the chosen result"; font.pointSize: KitMetrics.pointSize(12); color: KitPalette.workspaceTertiaryText }
            UserGuideKeyCap { text: "↑"; anchors.verticalCenter: parent.verticalCenter }
            UserGuideKeyCap { text: "↓"; anchors.verticalCenter: parent.verticalCenter }
            Text { anchors.verticalCenter: parent.verticalCenter; text: "move through them"; font.pointSize: KitMetrics.pointSize(12); color: KitPalette.workspaceTertiaryText }
        }
    }
}
