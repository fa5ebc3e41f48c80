import QtQuick
import Nevoscan.Compact

// The Workspace tab's Research Handoffs page (every recording's, or those of `recordingId`).
PhonePlaceholderPage {
    property CompactWindowModel compact: null
    property string recordingId: ""
    asTab: false
    showsBack: true
    hidesTabBar: true
    title: "Research Handoffs"
    icon: "folder"
}
