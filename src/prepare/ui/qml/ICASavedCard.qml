import QtQuick
import Nevoscan.Kit
import Nevoscan.GuideMarks

// The card shown once an ICA run was saved: which run, the removed components, and three ways to
// use it at once. The buttons only tell; the owner decides what they do (the page opens, exports
// or analyses the run; the user guide's pictures do nothing).
KitPanelCard {
    id: card
    property string name
    property string removedLine
    signal openInTab()
    signal exportRun()
    signal useInAnalysis()
    objectName: "ICASavedCard"
    padding: 11
    Column {
        width: parent.width
        spacing: 8
        Column {
            width: parent.width
            spacing: 2
            Text {
                width: parent.width
                text: "Saved as a new preprocessing run: " + card.name
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pointSize: KitMetrics.pointSize(12.5)
                font.weight: Font.DemiBold
                color: KitPalette.workspaceText
            }
            KitVisibleText {
                width: parent.width
                keeps: "status"
                identifier: "ICASavedLine"
                text: card.removedLine
            }
        }
        // Three ways to use the run at once; a narrow card wraps the last ones below.
        Flow {
            objectName: "ICASavedActions"
            UserGuideMark.mark: "useRun"
            width: parent.width
            spacing: 6
            KitButton {
                objectName: "ICASavedOpenInTab"
                text: "Open in Tab"
                isProminent: true
                onClicked: card.openInTab()
            }
            KitButton {
                objectName: "ICASavedExport"
                text: "Export BDF+\u2026"
                onClicked: card.exportRun()
            }
            KitButton {
                objectName: "ICASavedUseInAnalysis"
                text: "Use in Analysis"
                onClicked: card.useInAnalysis()
            }
        }
    }
}
