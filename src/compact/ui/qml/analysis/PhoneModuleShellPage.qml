import QtQuick
import Nevoscan.Compact

// The compact page of one analysis module other than the power spectrum, for a route the window keeps
// (`routeId`), showing a saved run when `runId` names one.
PhonePlaceholderPage {
    property CompactWindowModel compact: null
    property string routeId: ""
    property string runId: ""
    asTab: false
    showsBack: true
    hidesTabBar: true
    title: "Analysis"
    icon: "chart.xyaxis.line"
}
