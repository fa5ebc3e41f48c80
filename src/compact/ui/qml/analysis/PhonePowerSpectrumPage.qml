import QtQuick
import Nevoscan.Compact

// The compact power spectrum page, for a route the window keeps (`routeId`), showing a saved run
// when `runId` names one.
PhonePlaceholderPage {
    property CompactWindowModel compact: null
    property string routeId: ""
    property string runId: ""
    asTab: false
    showsBack: true
    hidesTabBar: true
    title: "Power Spectral Analysis"
    icon: "chart.xyaxis.line"
}
