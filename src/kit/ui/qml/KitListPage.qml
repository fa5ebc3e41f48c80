import QtQuick
import Nevoscan.Kit

// The frame of the workspace's list pages: a title row (back link, title, information mark,
// header actions) over the list. Wide pages (not yet measured, or 700 pt and more) show the
// actions in the header; narrow ones in a row above the list. `pageWidth` is 0 until measured.
Item {
    id: page
    property string title
    property var intro: undefined
    property string backTitle
    property bool showsActions: true
    property real pageWidth: 0
    property list<Item> actions
    default property alias content: listHolder.data
    readonly property bool isWide: KitMetrics.listPageIsWide(pageWidth)

    signal back()

    objectName: "WorkspaceListPage-" + title
    onWidthChanged: pageWidth = width

    Rectangle {
        anchors.fill: parent
        color: KitPalette.workspacePageBackground
    }

    Item {
        id: header
        objectName: "ListPageHeader"
        width: parent.width
        height: 52

        Row {
            x: KitEnvironment.workspaceColumnMargin
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Text {
                objectName: "ListPageBack"
                visible: page.backTitle !== ""
                anchors.verticalCenter: parent.verticalCenter
                text: "‹ " + page.backTitle
                textFormat: Text.PlainText
                font.pointSize: KitMetrics.pointSize(13)
                color: KitPalette.workspaceAccentColor
                TapHandler { onTapped: page.back() }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: page.title
                textFormat: Text.PlainText
                font.pointSize: KitMetrics.pointSize(17)
                font.weight: KitPalette.strongWeight
                color: KitPalette.workspaceText
            }
            KitInfoMark {
                anchors.verticalCenter: parent.verticalCenter
                title: page.title
                notes: page.intro !== undefined && page.intro !== "" ? [{ "id": page.intro, "text": page.intro }] : []
            }
        }

        Row {
            id: headerActions
            objectName: "ListPageHeaderActions"
            anchors.right: parent.right
            anchors.rightMargin: KitEnvironment.workspaceColumnMargin
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            visible: page.showsActions && page.isWide
        }
    }

    Column {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        spacing: 0

        Item {
            objectName: "ListPageActionRow"
            visible: page.showsActions && !page.isWide
            width: parent.width
            height: visible ? rowActions.height + 10 : 0
            Row {
                id: rowActions
                x: 16
                spacing: 8
            }
        }
        Item {
            id: listHolder
            width: parent.width
            height: parent.height - y
        }
    }

    // The actions live in one place at a time: the header on wide pages, the row on narrow ones.
    function placeActions() {
        var target = !page.showsActions ? null : (page.isWide ? headerActions : rowActions)
        for (var i = 0; i < actions.length; ++i) {
            actions[i].parent = target
            actions[i].visible = target !== null
        }
    }
    onIsWideChanged: placeActions()
    onShowsActionsChanged: placeActions()
    onActionsChanged: placeActions()
    Component.onCompleted: placeActions()
}
