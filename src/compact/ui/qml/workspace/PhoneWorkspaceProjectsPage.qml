import QtQuick
import Nevoscan.Compact

// The Workspace tab's projects page.
PhonePlaceholderPage {
    property CompactWindowModel compact: null
    asTab: false
    showsBack: true
    hidesTabBar: true
    title: "Projects"
    icon: "folder"
}
