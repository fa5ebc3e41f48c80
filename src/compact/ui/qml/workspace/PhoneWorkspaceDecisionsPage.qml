import QtQuick
import Nevoscan.Compact

// The Workspace tab's bad-channel decisions page.
PhonePlaceholderPage {
    property CompactWindowModel compact: null
    asTab: false
    showsBack: true
    hidesTabBar: true
    title: "Bad-Channel Decisions"
    icon: "folder"
}
