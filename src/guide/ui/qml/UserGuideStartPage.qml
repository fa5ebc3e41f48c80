import QtQuick
import QtQuick.Controls
import Nevoscan.Kit
import Nevoscan.App
import Nevoscan.Guide

// The guide's first page: the five jobs, the entry count with the search key, the way into the
// areas, the welcome again and, when this version added topics, up to four of them.
Flickable {
    id: start
    objectName: "UserGuideStartPage"
    property UserGuideNavigationModel navigation
    readonly property real columnWidth: Math.min(Math.max(width - 64, 280), 960)
    readonly property real tint: KitPalette.isDark ? 0.2 : 0.12
    readonly property color accent: KitPalette.workspaceAccentFill
    contentWidth: width
    contentHeight: column.implicitHeight + 100
    clip: true
    boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

    Column {
        id: column
        x: (start.width - width) / 2
        y: 60
        width: start.columnWidth
        spacing: 0

        Text {
            width: parent.width
            text: "What would you like to do?"
            wrapMode: Text.WordWrap
            font.pointSize: KitMetrics.pointSize(30)
            font.bold: true
            font.letterSpacing: -0.6
            color: KitPalette.workspaceText
            Accessible.role: Accessible.Heading
        }
        Item { width: 1; height: 8 }
        Item {
            width: parent.width
            height: Math.max(browseText.implicitHeight, browseButton.implicitHeight)
            Flow {
                id: browseText
                width: parent.width - browseButton.width - 16
                spacing: 6
                Accessible.role: Accessible.StaticText
                Accessible.name: "Short guides for the common jobs. Command F searches all " + start.navigation.totalEntryCount + " entries."
                Text {
                    text: "Short guides for the common jobs."
                    font.pointSize: KitMetrics.pointSize(15)
                    color: KitPalette.workspaceSecondaryText
                    Accessible.ignored: true
                }
                UserGuideKeyCap { text: start.navigation.nativeKey("⌘F"); Accessible.ignored: true }
                Text {
                    text: "searches all " + start.navigation.totalEntryCount + " entries."
                    font.pointSize: KitMetrics.pointSize(15)
                    color: KitPalette.workspaceSecondaryText
                    Accessible.ignored: true
                }
            }
            AbstractButton {
                id: browseButton
                objectName: "UserGuideBrowseByArea"
                anchors.right: parent.right
                implicitWidth: browseRow.implicitWidth + 8
                implicitHeight: browseRow.implicitHeight + 4
                opacity: pressed ? 0.72 : 1
                Accessible.name: "Browse by area"
                contentItem: Row {
                    id: browseRow
                    spacing: 4
                    Text {
                        text: "Browse by area"
                        font.pointSize: KitMetrics.pointSize(13)
                        font.weight: Font.DemiBold
                        color: KitPalette.workspaceAccentFill
                    }
                    KitSymbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "chevron.right"; size: 9; bold: true; color: KitPalette.workspaceAccentFill
                    }
                }
                background: null
                onClicked: start.navigation.openArea("Getting started")
                PointerHighlight { cornerRadius: 5 }
            }
        }
        Item { width: 1; height: 22 }
        Grid {
            id: jobs
            width: parent.width
            columns: start.columnWidth >= 640 ? 2 : 1
            columnSpacing: 12
            rowSpacing: 12
            Repeater {
                model: start.navigation.jobs
                delegate: AbstractButton {
                    id: job
                    required property var modelData
                    objectName: "UserGuideJob-" + modelData.title
                    width: (jobs.width - (jobs.columns - 1) * 12) / jobs.columns
                    implicitHeight: Math.max(70, jobRow.implicitHeight + 30)
                    opacity: pressed ? 0.72 : 1
                    Accessible.name: modelData.title + ". " + modelData.detail
                    background: Rectangle {
                        radius: 14
                        color: KitPalette.workspaceSurfaceFill
                        border.width: 1
                        border.color: KitPalette.workspaceControlLine
                    }
                    contentItem: Item {
                        Row {
                            id: jobRow
                            x: 16
                            y: 15
                            width: job.width - 32
                            spacing: 14
                            Rectangle {
                                width: 38; height: 38; radius: 11
                                color: KitPalette.withOpacity(start.accent, start.tint)
                                KitSymbol { anchors.centerIn: parent; name: job.modelData.systemImage; size: 17; color: KitPalette.workspaceAccentFill }
                            }
                            Column {
                                width: parent.width - 52
                                spacing: 3
                                Text {
                                    width: parent.width
                                    text: job.modelData.title
                                    textFormat: Text.PlainText
                                    wrapMode: Text.WordWrap
                                    font.pointSize: KitMetrics.pointSize(14)
                                    font.weight: Font.DemiBold
                                    color: KitPalette.workspaceText
                                }
                                Text {
                                    width: parent.width
                                    text: job.modelData.detail
                                    textFormat: Text.PlainText
                                    wrapMode: Text.WordWrap
                                    font.pointSize: KitMetrics.pointSize(12.5)
                                    color: KitPalette.workspaceSecondaryText
                                }
                            }
                        }
                    }
                    onClicked: start.navigation.openEntry(modelData.target)
                    PointerHighlight { cornerRadius: 14 }
                }
            }
        }
        Item { width: 1; height: 14 }
        AbstractButton {
            objectName: "UserGuideShowWelcome"
            implicitWidth: welcomeRow.implicitWidth
            implicitHeight: welcomeRow.implicitHeight + 4
            opacity: pressed ? 0.72 : 1
            Accessible.name: "Show the Welcome Again"
            contentItem: Row {
                id: welcomeRow
                spacing: 6
                KitSymbol { anchors.verticalCenter: parent.verticalCenter; name: "wand.and.stars"; size: 13; color: KitPalette.workspaceAccentFill }
                Text {
                    text: "Show the Welcome Again"
                    font.pointSize: KitMetrics.pointSize(13.5)
                    font.weight: Font.DemiBold
                    color: KitPalette.workspaceAccentFill
                }
            }
            background: null
            onClicked: AppNotifications.postShowWelcomeAgain()
        }

        // New in this version.
        Column {
            id: newSection
            visible: start.navigation.featuredNewTopics.length > 0
            width: parent.width
            topPadding: 30
            spacing: 10
            Item {
                x: 2
                width: parent.width - 4
                height: Math.max(newHeading.implicitHeight, allNew.implicitHeight)
                Text {
                    id: newHeading
                    text: "New in " + start.navigation.currentVersion
                    font.pointSize: KitMetrics.pointSize(15)
                    font.weight: Font.DemiBold
                    color: KitPalette.workspaceText
                    Accessible.role: Accessible.Heading
                }
                AbstractButton {
                    id: allNew
                    objectName: "UserGuideAllNewTopics"
                    anchors.right: parent.right
                    anchors.baseline: newHeading.baseline
                    implicitWidth: allNewLabel.implicitWidth + 6
                    implicitHeight: allNewLabel.implicitHeight
                    opacity: pressed ? 0.72 : 1
                    Accessible.name: allNewLabel.text
                    contentItem: Text {
                        id: allNewLabel
                        text: "All " + start.navigation.newTopics.length + " new topics"
                        horizontalAlignment: Text.AlignHCenter
                        font.pointSize: KitMetrics.pointSize(12.5)
                        font.weight: Font.Medium
                        color: KitPalette.workspaceAccentFill
                    }
                    background: null
                    onClicked: start.navigation.openNewTopics()
                    PointerHighlight { cornerRadius: 5 }
                }
            }
            Grid {
                id: newGrid
                width: parent.width
                columns: start.columnWidth >= 860 ? 4 : 2
                columnSpacing: 12
                rowSpacing: 12
                Repeater {
                    model: start.navigation.featuredNewTopics
                    delegate: AbstractButton {
                        id: card
                        required property var modelData
                        objectName: "UserGuideNewCard-" + modelData.title
                        width: (newGrid.width - (newGrid.columns - 1) * 12) / newGrid.columns
                        implicitHeight: cardColumn.implicitHeight + 26
                        opacity: pressed ? 0.72 : 1
                        Accessible.name: modelData.title + ", new. " + modelData.summary
                        background: Rectangle {
                            radius: 13
                            color: KitPalette.workspaceSurfaceFill
                            border.width: 1
                            border.color: KitPalette.workspaceControlLine
                        }
                        contentItem: Item {
                            Column {
                                id: cardColumn
                                x: 14
                                y: 13
                                width: card.width - 28
                                Item {
                                    width: parent.width
                                    height: 30
                                    Rectangle {
                                        width: 30; height: 30; radius: 9
                                        color: KitPalette.withOpacity(start.accent, start.tint)
                                        KitSymbol { anchors.centerIn: parent; name: card.modelData.systemImage; size: 14; color: KitPalette.workspaceAccentFill }
                                    }
                                    KitNewTag { anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; textSize: 11 }
                                }
                                Item { width: 1; height: 10 }
                                Text {
                                    width: parent.width
                                    text: card.modelData.shortTitle
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.pointSize: KitMetrics.pointSize(13.5)
                                    font.weight: Font.DemiBold
                                    color: KitPalette.workspaceText
                                }
                                Item { width: 1; height: 3 }
                                Text {
                                    id: cardSummary
                                    width: parent.width
                                    text: card.modelData.summary
                                    textFormat: Text.PlainText
                                    wrapMode: Text.WordWrap
                                    maximumLineCount: 3
                                    elide: Text.ElideRight
                                    font.pointSize: KitMetrics.pointSize(12)
                                    color: KitPalette.workspaceSecondaryText
                                    // Room for three lines, so the cards of one row line up.
                                    height: Math.ceil(fontMetrics.lineSpacing * 3) + 2
                                    FontMetrics { id: fontMetrics; font: cardSummary.font }
                                }
                            }
                        }
                        onClicked: start.navigation.openEntry(modelData.id)
                        PointerHighlight { cornerRadius: 13 }
                    }
                }
            }
        }
    }
}
