import QtQuick
import QtQuick.Controls
import Nevoscan.Kit
import Nevoscan.Guide

// The User Guide of the Home tab: the header (Back, the areas toggle, the title, the search
// field), the areas column beside the page from 760 points (over it, on demand, below), and the
// page of the trail's last place. Ctrl+F searches while the guide shows; the arrows and Return
// act on the results, Escape empties a query.
FocusScope {
    id: page
    objectName: "UserGuidePage"
    property var workspace
    property int returnCount: 0
    readonly property bool isGuideShown: workspace
        ? (workspace.selectedTabKind === "home" && workspace.homeSection === "User Guide") : visible
    readonly property bool columnBeside: width >= 760
    readonly property bool showsOutline: (width - (columnBeside ? 284 : 0)) >= 860
    readonly property real searchWidth: width <= 0 ? 300 : Math.max(180, Math.min(300, 0.34 * width))
    property bool showsCategoriesOver: false
    readonly property alias navigation: nav
    readonly property alias searchField: field

    UserGuideNavigationModel {
        id: nav
        dark: KitPalette.isDark
        textColor: KitPalette.workspaceText
    }

    // The figures' sample data is made in the background as soon as the guide shows.
    onIsGuideShownChanged: if (isGuideShown) nav.prepareFigures()
    Component.onCompleted: if (isGuideShown) nav.prepareFigures()

    // Focus leaves the search field for the page itself.
    function releaseSearchFocus() {
        field.focus = false
        page.forceActiveFocus()
    }
    onReturnCountChanged: {
        nav.goToGuideStart()
        showsCategoriesOver = false
        releaseSearchFocus()
    }
    // Qt 6.4's qmllint does not know the JavaScript methods of a list.
    // qmllint disable type
    readonly property string trailKey: nav.trail.join("\n")
    // qmllint enable type
    onTrailKeyChanged: {
        showsCategoriesOver = false
        if (nav.placeKind !== "search" && field.activeFocus) releaseSearchFocus()
    }

    Rectangle {
        anchors.fill: parent
        color: KitPalette.workspaceWindowBackground
    }

    Shortcut {
        sequence: "Ctrl+F"
        enabled: page.isGuideShown
        context: Qt.WindowShortcut
        onActivated: field.forceActiveFocus()
    }

    // The header.
    Item {
        id: header
        width: parent.width
        height: 52
        Row {
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            AbstractButton {
                id: backButton
                objectName: "UserGuideBackButton"
                visible: nav.trailCount > 0
                width: 28; height: 28
                anchors.verticalCenter: parent.verticalCenter
                hoverEnabled: true
                Accessible.name: "Back"
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: "Back"
                background: Rectangle { radius: 8; color: KitPalette.workspaceNeutralFill }
                contentItem: Item {
                    KitSymbol { anchors.centerIn: parent; name: "chevron.left"; size: 12; bold: true; color: KitPalette.workspaceText }
                }
                opacity: pressed ? 0.72 : 1
                onClicked: nav.goBack()
            }
            AbstractButton {
                id: areasToggle
                objectName: "UserGuideCategoriesButton"
                visible: nav.trailCount > 0 && !page.columnBeside
                width: 28; height: 28
                anchors.verticalCenter: parent.verticalCenter
                hoverEnabled: true
                Accessible.name: "Areas"
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: "Show or Hide the Areas"
                background: null
                contentItem: Item {
                    KitSymbol {
                        anchors.centerIn: parent
                        name: "sidebar.leading"; size: 13
                        color: page.showsCategoriesOver ? KitPalette.workspaceAccentFill : KitPalette.workspaceText
                    }
                }
                opacity: pressed ? 0.72 : 1
                onClicked: page.showsCategoriesOver = !page.showsCategoriesOver
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "User Guide"
                font.pointSize: KitMetrics.pointSize(17)
                font.weight: 650
                color: KitPalette.workspaceText
                Accessible.role: Accessible.Heading
            }
        }
        // The search field.
        Item {
            id: searchBox
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: page.searchWidth
            height: 30
            readonly property bool active: field.activeFocus || nav.query !== ""
            Rectangle {
                anchors.fill: parent
                anchors.margins: -1.5 - 3
                radius: 10 + 3
                color: "transparent"
                border.width: 3
                border.color: KitPalette.withOpacity(KitPalette.workspaceAccentFill, searchBox.active ? 0.18 : 0)
            }
            Rectangle {
                anchors.fill: parent
                radius: 8
                color: KitPalette.workspaceSurfaceFill
                border.width: 1
                border.color: searchBox.active ? KitPalette.workspaceAccentFill : KitPalette.workspaceControlLine
            }
            Row {
                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 10
                spacing: 8
                KitSymbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "magnifyingglass"; size: 12; color: KitPalette.workspaceTertiaryText
                }
                TextField {
                    id: field
                    objectName: "UserGuideSearchField"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 12 - 16 - (clearButton.visible ? clearButton.width : findCap.width)
                    placeholderText: "Search the User Guide"
                    text: nav.query
                    onTextEdited: nav.query = text
                    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                    background: null
                    leftPadding: 0; rightPadding: 0; topPadding: 0; bottomPadding: 0
                    font.pointSize: KitMetrics.pointSize(13)
                    color: KitPalette.workspaceText
                    placeholderTextColor: KitPalette.workspaceTertiaryText
                    selectByMouse: true
                    Accessible.name: "Search the User Guide"
                    Keys.onPressed: (event) => {
                        if (event.key === Qt.Key_Down && nav.placeKind === "search") {
                            nav.moveChosen(1); event.accepted = true
                        } else if (event.key === Qt.Key_Up && nav.placeKind === "search") {
                            nav.moveChosen(-1); event.accepted = true
                        } else if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter)) {
                            if (nav.hasChosenHit()) {
                                page.releaseSearchFocus()
                                nav.openChosenHit()
                            }
                            event.accepted = true
                        } else if (event.key === Qt.Key_Escape && nav.query !== "") {
                            nav.query = ""; event.accepted = true
                        }
                    }
                }
                AbstractButton {
                    id: clearButton
                    objectName: "UserGuideSearchClear"
                    visible: nav.query !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16; height: 16
                    hoverEnabled: true
                    Accessible.name: "Clear search"
                    ToolTip.visible: hovered
                    ToolTip.delay: 600
                    ToolTip.text: "Clear Search"
                    background: null
                    contentItem: KitSymbol { name: "xmark.circle.fill"; size: 12; color: KitPalette.workspaceTertiaryText }
                    onClicked: nav.query = ""
                }
                UserGuideKeyCap {
                    id: findCap
                    objectName: "UserGuideSearchKeyCap"
                    visible: nav.query === ""
                    anchors.verticalCenter: parent.verticalCenter
                    isSmall: true
                    text: nav.nativeKey("⌘F")
                    Accessible.ignored: true
                }
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: KitPalette.workspaceDividerLine
        }
    }

    // The content under the header.
    Item {
        id: content
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true

        UserGuideStartPage {
            anchors.fill: parent
            visible: nav.placeKind === "start"
            navigation: nav
        }
        Loader {
            id: besideColumn
            active: nav.placeKind !== "start" && page.columnBeside
            width: 284
            height: parent.height
            sourceComponent: UserGuideCategories { navigation: nav }
        }
        Loader {
            id: placePage
            active: nav.placeKind !== "start"
            x: besideColumn.active ? 284 : 0
            width: parent.width - x
            height: parent.height
            readonly property string kind: nav.placeKind
            sourceComponent: kind === "area" ? areaPage
                           : kind === "newTopics" ? newTopicsPage
                           : kind === "search" ? resultsPage
                           : kind === "entry" && nav.placeEntryExists ? articlePage : null
        }
        Loader {
            id: overColumn
            active: nav.placeKind !== "start" && !page.columnBeside && page.showsCategoriesOver
            width: 284
            height: parent.height
            z: 10
            sourceComponent: Item {
                Rectangle {
                    x: 6
                    width: 284; height: parent.height
                    color: Qt.rgba(0, 0, 0, 0.12)
                }
                UserGuideCategories { width: 284; height: parent.height; navigation: nav }
            }
        }
    }

    Component { id: areaPage; UserGuideAreaPage { navigation: nav; area: nav.placeArea } }
    Component { id: newTopicsPage; UserGuideNewTopicsPage { navigation: nav } }
    Component { id: resultsPage; UserGuideSearchResults { navigation: nav } }
    Component { id: articlePage; UserGuideArticlePage { navigation: nav; entryId: nav.placeEntryId; showsOutline: page.showsOutline } }
}
