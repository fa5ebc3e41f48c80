import QtQuick
import QtQuick.Controls
import Nevoscan.Kit
import Nevoscan.Guide

// One area's page: crumbs, the area's symbol, title and count line, and its entries grouped by
// mode, in two columns from 700 points (guides and tasks left, topics right).
Flickable {
    id: page
    objectName: "UserGuideAreaPage"
    property UserGuideNavigationModel navigation
    property string area: ""
    readonly property var content: navigation.areaPage(area)
    readonly property bool wide: width >= 700
    readonly property real columnWidth: Math.min(width - 68, 900)
    contentWidth: width
    contentHeight: body.implicitHeight + 48
    clip: true
    boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

    // The groups of the given modes that have entries, in that order.
    function groupsOf(modes) {
        const groups = content.groups || []
        const out = []
        for (const mode of modes)
            for (let i = 0; i < groups.length; ++i) if (groups[i].mode === mode) out.push(groups[i])
        return out
    }

    Column {
        id: body
        x: 34
        y: 20
        width: page.columnWidth
        UserGuideCrumbs {
            parts: [{title: "User Guide", action: function() { page.navigation.goToGuideStart() }},
                    {title: page.content ? page.content.title : page.area, action: null}]
        }
        Item { width: 1; height: 10 }
        Row {
            spacing: 12
            Rectangle {
                width: 36; height: 36; radius: 10
                anchors.verticalCenter: parent.verticalCenter
                color: KitPalette.withOpacity(KitPalette.workspaceAccentFill, KitPalette.isDark ? 0.2 : 0.12)
                Accessible.ignored: true
                KitSymbol { anchors.centerIn: parent; name: page.content.symbol || ""; size: 17; color: KitPalette.workspaceAccentFill }
            }
            Text {
                objectName: "UserGuideAreaTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: page.content ? page.content.title : page.area
                textFormat: Text.PlainText
                font.pointSize: KitMetrics.pointSize(25)
                font.bold: true
                font.letterSpacing: -0.35
                color: KitPalette.workspaceText
                Accessible.role: Accessible.Heading
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: 4
                text: page.content.countLine || ""
                font.pointSize: KitMetrics.pointSize(13)
                font.weight: Font.Medium
                color: KitPalette.workspaceTertiaryText
            }
        }
        // Narrow: the groups one below the other; wide: guides and tasks beside the topics.
        Column {
            visible: !page.wide
            width: parent.width
            Repeater {
                model: page.wide ? [] : page.groupsOf(["Guide", "Topics", "Tasks"])
                delegate: UserGuideAreaGroup { required property var modelData; width: parent.width; group: modelData; navigation: page.navigation }
            }
        }
        Row {
            visible: page.wide
            width: parent.width
            spacing: 18
            Column {
                width: (parent.width - 18) / 2
                Repeater {
                    model: page.wide ? page.groupsOf(["Guide", "Tasks"]) : []
                    delegate: UserGuideAreaGroup { required property var modelData; width: parent.width; group: modelData; navigation: page.navigation }
                }
            }
            Column {
                width: (parent.width - 18) / 2
                Repeater {
                    model: page.wide ? page.groupsOf(["Topics"]) : []
                    delegate: UserGuideAreaGroup { required property var modelData; width: parent.width; group: modelData; navigation: page.navigation }
                }
            }
        }
    }
}
