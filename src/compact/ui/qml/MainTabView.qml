pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Nevoscan.Compact
import Nevoscan.Library
import Nevoscan.Workspace

// The compact layout: a bottom tab bar with Home, Analysis, Workspace and Settings, each tab a
// page of its own kept while another tab is in front. It starts on Home; a recording the
// application asks to present and files dropped on the window bring Home to the front. The tab
// bar goes while the page on top of a tab asks it to. File drops and the file picker are the
// window's intake.
Rectangle {
    id: tabs
    objectName: "MainTabView"
    property CompactWindowModel compact: null
    // The window's workspace model, for the file intake.
    property WorkspaceWindowModel workspace: null
    readonly property MainTabModel tabModel: compact ? compact.makeMainTabs(tabs) : null
    readonly property int selectedIndex: tabModel ? tabModel.selectedIndex : 0
    readonly property bool hidesTabBar: (selectedIndex === 0 && homeTab.hidesTabBar)
                                        || (selectedIndex === 2 && workspaceTab.hidesTabBar)
                                        || (selectedIndex === 1 && analysisTab.hidesTabBar)
                                        || (selectedIndex === 3 && settings.hidesTabBar)
    // The tabs shown so far, one bit each (Home's first): a tab's page is made when the tab is
    // first shown and kept from then on, so turning compact makes only Home.
    property int shownTabs: 0
    onSelectedIndexChanged: tabs.shownTabs |= 1 << tabs.selectedIndex
    Component.onCompleted: tabs.shownTabs |= 1 << tabs.selectedIndex

    color: PhonePalette.pageGround

    StackLayout {
        id: pages
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: tabs.hidesTabBar ? parent.bottom : tabBar.top
        currentIndex: tabs.selectedIndex

        // The Home view over the window's Home model, made once the window model is there.
        PhoneBoundLoader {
            id: homeTab
            objectName: "MainTabPage-home"
            readonly property PhoneHomeModel home: tabs.compact ? tabs.compact.makeHome(homeTab) : null
            readonly property bool hidesTabBar: homeTab.item ? (homeTab.item as PhoneHomeView).hidesTabBar : false
            fillsWidth: true
            fillsHeight: true
            active: homeTab.home !== null
            sourceComponent: PhoneHomeView { home: homeTab.home; compact: tabs.compact }
        }
        // The Analysis tab over the window's compact model; its empty state's Go to Home selects Home.
        PhoneBoundLoader {
            id: analysisTab
            objectName: "MainTabPage-analysis"
            readonly property bool hidesTabBar: analysisTab.item ? (analysisTab.item as PhoneAnalysisTab).hidesTabBar : false
            fillsWidth: true
            fillsHeight: true
            active: tabs.compact !== null && (tabs.shownTabs & 2) !== 0
            sourceComponent: PhoneAnalysisTab {
                compact: tabs.compact
                onHomeRequested: if (tabs.tabModel) tabs.tabModel.select("home")
            }
        }
        // The Workspace tab: its home and the record pages it pushes.
        PhoneBoundLoader {
            id: workspaceTab
            objectName: "MainTabSlot-workspace"
            readonly property bool hidesTabBar: workspaceTab.item ? (workspaceTab.item as PhoneWorkspaceTab).hidesTabBar : false
            fillsWidth: true
            fillsHeight: true
            active: (tabs.shownTabs & 4) !== 0
            sourceComponent: PhoneWorkspaceTab {
                objectName: "MainTabPage-workspace"
                compact: tabs.compact
                home: homeTab.home
            }
        }
        PhoneBoundLoader {
            id: settings
            objectName: "MainTabSlot-settings"
            readonly property bool hidesTabBar: settings.item ? (settings.item as PhoneSettingsPage).hidesTabBar : false
            fillsWidth: true
            fillsHeight: true
            active: (tabs.shownTabs & 8) !== 0
            sourceComponent: PhoneSettingsPage {
                objectName: "MainTabPage-settings"
                compact: tabs.compact
            }
        }
    }

    // The tab bar.
    Rectangle {
        id: tabBar
        objectName: "MainTabBar"
        visible: !tabs.hidesTabBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 56
        color: PhonePalette.isDark ? Qt.rgba(0.09, 0.09, 0.1, 0.97) : Qt.rgba(0.98, 0.98, 0.99, 0.97)
        Rectangle {
            width: parent.width
            height: 0.5
            color: PhonePalette.hairline
        }
        RowLayout {
            anchors.fill: parent
            anchors.topMargin: 4
            anchors.bottomMargin: 4
            spacing: 0
            Repeater {
                model: tabs.tabModel ? tabs.tabModel.tabs : []
                delegate: Item {
                    id: tab
                    required property int index
                    required property var modelData
                    readonly property bool isSelected: index === tabs.selectedIndex
                    readonly property color ink: isSelected ? tab.CompactEnvironment.accentColor : PhonePalette.tertiaryText
                    objectName: modelData.identifier
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Column {
                        anchors.centerIn: parent
                        spacing: 3
                        PhoneIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: tab.modelData.symbol
                            size: 25
                            weight: tab.isSelected ? "semibold" : "regular"
                            color: tab.ink
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: tab.modelData.title
                            font: PhoneMetrics.fontOf(10.5, "medium")
                            color: tab.ink
                            textFormat: Text.PlainText
                        }
                    }
                    PhoneButtonArea {
                        widens: false
                        accessibleName: tab.modelData.title
                        Accessible.role: Accessible.PageTab
                        Accessible.selected: tab.isSelected
                        onActivated: if (tabs.tabModel) tabs.tabModel.select(tab.modelData.raw)
                    }
                }
            }
        }
    }

    // Drops over the whole layout and the window's file picker.
    WorkspaceFileIntake {
        id: intake
        anchors.fill: parent
        workspace: tabs.workspace
        onFilesDropped: if (tabs.tabModel) tabs.tabModel.dropped()
    }
    Connections {
        target: tabs.compact
        function onImportPickerRequested() {
            intake.openImporter()
        }
    }
}
