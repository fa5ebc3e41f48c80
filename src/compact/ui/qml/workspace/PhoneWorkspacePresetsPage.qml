import QtQuick
import Nevoscan.Compact

// The Workspace tab's presets page.
PhonePlaceholderPage {
    property CompactWindowModel compact: null
    asTab: false
    showsBack: true
    hidesTabBar: true
    title: "Presets"
    icon: "folder"
}
