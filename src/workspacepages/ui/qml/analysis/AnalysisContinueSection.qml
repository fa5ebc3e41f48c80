import QtQuick
import QtQuick.Controls

// The Continue section: the five newest saved runs as a table (MODULE, RECORDING, RANGE when it
// fits, SAVED); a row shows its run in the detail column; "View all history ›" opens the history.
Column {
    id: section
    property var model
    AnalysisSectionStyle { id: looks }

    AnalysisSectionBar {
        width: parent.width
        title: "Continue"
        detail: "Saved runs open where you left them"
        Text {
            objectName: "ViewAllAnalysisHistory"
            height: 30
            verticalAlignment: Text.AlignVCenter
            text: "View all history \u203A"
            font.pointSize: looks.pt(11)
            font.weight: Font.Medium
            color: looks.accentText
            Accessible.role: Accessible.Button
            Accessible.name: "View all history"
            TapHandler { onTapped: section.model.showHistory() }
        }
    }
    Text {
        objectName: "ContinueEmptyText"
        visible: section.model.recentRuns.count === 0
        width: parent.width
        leftPadding: 16; rightPadding: 16; topPadding: 14; bottomPadding: 14
        text: "Runs you save from a module appear here."
        font.pointSize: looks.pt(13)
        color: looks.secondaryText
        wrapMode: Text.Wrap
    }
    Item {
        visible: section.model.recentRuns.count > 0
        width: parent.width
        height: visible ? 28 : 0
        Accessible.ignored: true
        AnalysisGridRow {
            x: 16
            width: parent.width - 32
            height: parent.height
            widths: section.model.gridWidths(section.model.continueColumns, 10, width)
            Repeater {
                model: section.model.continueTitles
                Text {
                    required property string modelData
                    text: modelData
                    font.pointSize: looks.pt(11)
                    font.weight: Font.DemiBold
                    font.letterSpacing: 0.33
                    color: looks.tertiaryText
                }
            }
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: looks.hairline }
    }
    Repeater {
        model: section.model.recentRuns
        Rectangle {
            id: runRow
            required property string runId
            required property string module
            required property string recording
            required property string range
            required property string saved
            required property string savedHelp
            required property string spoken
            required property string identifier
            readonly property bool selected: section.model.selectedRunId === runId
            objectName: identifier
            width: section.width
            height: 40
            color: selected ? looks.selectedGround : (hover.hovered ? looks.hoverGround : "transparent")
            Accessible.role: Accessible.Button
            Accessible.name: module
            Accessible.description: spoken
            Accessible.selected: selected
            HoverHandler { id: hover }
            TapHandler { onTapped: section.model.selectRun(runRow.runId) }
            AnalysisGridRow {
                x: 16
                width: parent.width - 32
                height: parent.height
                widths: section.model.gridWidths(section.model.continueColumns, 10, width)
                Text { text: runRow.module; font.pointSize: looks.pt(12.5); font.weight: Font.DemiBold; color: looks.primaryText; elide: Text.ElideRight }
                Text { text: runRow.recording; font.pointSize: looks.pt(12.5); color: looks.primaryText; elide: Text.ElideRight }
                Text {
                    property bool gridSkipped: section.model.continueTitles.length !== 4
                    text: runRow.range; font.pointSize: looks.pt(12.5); color: looks.secondaryText; elide: Text.ElideRight
                }
                Text {
                    text: runRow.saved; font.pointSize: looks.pt(12.5); color: looks.secondaryText; elide: Text.ElideRight
                    ToolTip.text: runRow.savedHelp
                    ToolTip.visible: savedHover.hovered
                    HoverHandler { id: savedHover }
                }
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: looks.hairline }
        }
    }
}
