import QtQuick
import QtQuick.Controls
import Nevoscan.Kit 1.0
import Nevoscan.Analysis 1.0
import "qrc:/kit/ui/qml"

// The footer's link to the Data & Processing History of a module page's result, shown while its
// view-model (`page`) has a result.
AbstractButton {
    property var page
    visible: page && page.hasResult
    implicitWidth: historyLabel.implicitWidth
    implicitHeight: Math.max(28, historyLabel.implicitHeight)
    Accessible.role: Accessible.Link
    Accessible.name: "View Data & Processing History"
    hoverEnabled: true
    opacity: pressed ? 0.6 : 1
    background: Item {}
    contentItem: Item {}
    AnalysisWorkspaceHistoryLabel {
        id: historyLabel
        anchors.verticalCenter: parent.verticalCenter
    }
}
