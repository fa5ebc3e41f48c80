import QtQuick
import Nevoscan.Compact

// The compact Batch Handoff page: its job list and the wizard.
PhonePlaceholderPage {
    property CompactWindowModel compact: null
    asTab: false
    showsBack: true
    hidesTabBar: true
    title: "Batch Handoff"
    icon: "folder"
}
