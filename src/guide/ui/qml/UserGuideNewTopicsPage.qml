import QtQuick
import QtQuick.Controls
import Nevoscan.Kit
import Nevoscan.Guide

// Every topic this version added, under "New in" and the version.
Flickable {
    id: page
    objectName: "UserGuideNewTopicsPage"
    property UserGuideNavigationModel navigation
    readonly property var entries: navigation.newTopics
    contentWidth: width
    contentHeight: body.implicitHeight + 48
    clip: true
    boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

    Column {
        id: body
        x: 34
        y: 20
        width: Math.min(page.width - 68, 760)
        UserGuideCrumbs {
            parts: [{title: "User Guide", action: function() { page.navigation.goToGuideStart() }},
                    {title: "New in " + page.navigation.currentVersion, action: null}]
        }
        Item { width: 1; height: 10 }
        Row {
            spacing: 10
            Text {
                id: heading
                text: "New in " + page.navigation.currentVersion
                font.pointSize: KitMetrics.pointSize(25)
                font.bold: true
                font.letterSpacing: -0.35
                color: KitPalette.workspaceText
                Accessible.role: Accessible.Heading
            }
            Text {
                anchors.baseline: heading.baseline
                text: page.entries.length + (page.entries.length === 1 ? " topic" : " topics")
                font.pointSize: KitMetrics.pointSize(13)
                font.weight: Font.Medium
                color: KitPalette.workspaceTertiaryText
            }
        }
        Item { width: 1; height: 16 }
        UserGuideEntryList {
            visible: page.entries.length > 0
            width: parent.width
            navigation: page.navigation
            entries: page.entries
            summaryLines: 2
            showsIcons: true
        }
    }
}
