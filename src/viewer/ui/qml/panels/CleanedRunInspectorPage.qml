import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.GuideMarks

// What a tab showing a saved preprocessing run shows: which run, the removed components, what
// became of its bad channels and where the unchanged original is; and Export BDF+… and Use in
// Analysis. `run` is the viewer's cleanedRun (data, removed, badChannels). A page that does not
// `scrolls` shows no scroll bar and is as tall as its content (a still picture of it).
ScrollView {
    id: page
    property var run: ({})
    property bool scrolls: true
    signal openOriginal()
    signal exportRun()
    signal useInAnalysis()
    objectName: "CleanedRunInspector"
    contentWidth: availableWidth
    clip: true
    ScrollBar.vertical.policy: scrolls ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
    readonly property bool dark: KitPalette.isDark
    readonly property color primaryText: dark ? "#F2F3F5" : "#1C1D21"
    readonly property color tertiaryText: dark ? "#7B808C" : "#858A95"
    readonly property color hairline: dark ? Qt.rgba(1, 1, 1, 0.08) : "#ECEEF2"

    ColumnLayout {
        width: page.availableWidth
        spacing: 0
        KitGroupTitle {
            Layout.fillWidth: true
            text: "Shown here"
            accessibilityIdentifier: "CleanedRunShownHere"
        }
        KitColumnCard {
            Layout.fillWidth: true
            UserGuideMark.mark: "shownHere"
            Repeater {
                model: [
                    {label: "Data", value: page.run.data || "", id: "CleanedRunData"},
                    {label: "Removed", value: page.run.removed || "", id: "CleanedRunRemoved"},
                    {label: "Bad channels", value: page.run.badChannels || "", id: "CleanedRunBadChannels"}
                ]
                Item {
                    required property var modelData
                    objectName: modelData.id
                    width: parent ? parent.width : 0
                    implicitHeight: fact.implicitHeight + 16
                    Accessible.name: modelData.label
                    Accessible.description: modelData.value
                    Column {
                        id: fact
                        x: 11
                        y: 8
                        width: parent.width - 22
                        spacing: 1
                        Text { text: modelData.label; font.pointSize: KitMetrics.pointSize(12); color: page.primaryText }
                        Text {
                            width: parent.width
                            text: modelData.value
                            font.pointSize: KitMetrics.pointSize(11)
                            color: page.tertiaryText
                            wrapMode: Text.Wrap
                        }
                    }
                    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: page.hairline }
                }
            }
            Item {
                objectName: "CleanedRunOriginal"
                width: parent ? parent.width : 0
                implicitHeight: original.implicitHeight + 16
                Accessible.role: Accessible.Button
                Accessible.name: "Original"
                Accessible.description: "Unchanged, in its own tab"
                Rectangle { anchors.fill: parent; color: originalHover.hovered ? KitPalette.hoverGround : "transparent" }
                HoverHandler { id: originalHover }
                TapHandler { onTapped: page.openOriginal() }
                RowLayout {
                    id: original
                    x: 11
                    y: 8
                    width: parent.width - 22
                    spacing: 8
                    Column {
                        spacing: 1
                        Text { text: "Original"; font.pointSize: KitMetrics.pointSize(12); color: page.primaryText }
                        Text { text: "Unchanged, in its own tab"; font.pointSize: KitMetrics.pointSize(11); color: page.tertiaryText }
                    }
                    Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
                    Text { text: "\u203A"; font.pointSize: KitMetrics.pointSize(12); color: page.tertiaryText }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 12
            Layout.bottomMargin: 16
            spacing: 8
            // The user guide points at the row of both buttons.
            UserGuideMark.mark: "exportRun"
            KitButton {
                objectName: "CleanedRunExport"
                Layout.fillWidth: true
                text: "Export BDF+\u2026"
                onClicked: page.exportRun()
            }
            KitButton {
                objectName: "CleanedRunUseInAnalysis"
                Layout.fillWidth: true
                text: "Use in Analysis"
                onClicked: page.useInAnalysis()
            }
        }
    }
}
