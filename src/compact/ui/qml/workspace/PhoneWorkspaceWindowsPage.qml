import QtQuick
import Nevoscan.Compact

// The Workspace tab's saved windows page, or its excluded windows (every recording's, or those of
// `recordingId`).
PhonePlaceholderPage {
    property CompactWindowModel compact: null
    property string recordingId: ""
    property bool excluded: false
    asTab: false
    showsBack: true
    hidesTabBar: true
    title: "Saved Windows"
    icon: "folder"
}
