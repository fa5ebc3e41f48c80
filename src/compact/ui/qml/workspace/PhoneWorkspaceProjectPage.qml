import QtQuick
import Nevoscan.Compact

// The Workspace tab's page of one project.
PhonePlaceholderPage {
    property CompactWindowModel compact: null
    property string projectId: ""
    asTab: false
    showsBack: true
    hidesTabBar: true
    title: "Project"
    icon: "folder"
}
