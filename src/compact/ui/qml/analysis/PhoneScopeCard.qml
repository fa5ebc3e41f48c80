pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Nevoscan.Compact

// The card at the top of a compact result page: the analysed range, its length, the state word of
// the shown result ("Up to date", "Settings changed", "Computing" or nothing), a Change button,
// the detail line and the recording's activity strip with the analysed stretches marked on it.
// The texts arrive formatted; the card formats nothing.
PhoneCard {
    id: card
    property string range
    property string length
    property string line
    // "none", "upToDate", "changed" or "computing".
    property string state: "none"
    // [{lower, upper}] seconds from the recording's start.
    property var stretches: []
    property real duration: 0
    property var stripSource: null
    property string recordingId: ""
    property bool canChange: true
    signal change()

    readonly property string stateWord: ({upToDate: "Up to date", changed: "Settings changed",
                                          computing: "Computing"})[state] || ""
    readonly property real stripDuration: duration > 1 ? duration : 1

    objectName: "AnalysisScopeCard"
    keepsSideMargins: true

    Item {
        width: parent.width
        implicitHeight: content.implicitHeight + 24
        ColumnLayout {
            id: content
            x: 18
            y: 12
            width: parent.width - 18 - 16
            spacing: 0
            RowLayout {
                spacing: 6
                Layout.fillWidth: true
                Text {
                    objectName: "AnalysisScopeRange"
                    Layout.preferredHeight: 22
                    // The range keeps its width; the items after it give way first.
                    Layout.minimumWidth: implicitWidth
                    Layout.maximumWidth: implicitWidth
                    verticalAlignment: Text.AlignVCenter
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    font: {
                        const f = PhoneMetrics.fontOf(17, "bold");
                        f.letterSpacing = -0.17;
                        return f;
                    }
                    color: PhonePalette.primaryText
                    text: card.range
                }
                Text {
                    objectName: "AnalysisScopeLength"
                    Layout.preferredHeight: 53 / 3
                    // A few characters ("30 s", "1:02:05"): shown whole, never cut to "3…".
                    Layout.minimumWidth: implicitWidth
                    Layout.maximumWidth: implicitWidth
                    verticalAlignment: Text.AlignVCenter
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    font: PhoneMetrics.fontOf(13.5, "regular")
                    color: PhonePalette.mutedText
                    text: card.length
                }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: card.state === "upToDate" ? "AnalysisStatusUpToDate"
                              : card.state === "changed" ? "AnalysisStatusChanged"
                              : card.state === "computing" ? "AnalysisStatusComputing" : "AnalysisStatusNone"
                    visible: card.stateWord.length > 0
                    Layout.preferredHeight: 47 / 3
                    Layout.preferredWidth: implicitWidth
                    Layout.minimumWidth: 0
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    font: PhoneMetrics.fontOf(12, "semibold")
                    color: card.state === "upToDate" ? PhonePalette.positiveGreen
                         : card.state === "changed" ? PhonePalette.warningAmber : PhonePalette.mutedText
                    text: card.stateWord
                }
                Item {
                    visible: card.canChange
                    Layout.preferredWidth: 50 + 10
                    Layout.preferredHeight: 55 / 3
                    Text {
                        x: 10
                        width: 50
                        height: parent.height
                        horizontalAlignment: Text.AlignRight
                        verticalAlignment: Text.AlignVCenter
                        textFormat: Text.PlainText
                        font: PhoneMetrics.fontOf(14, "semibold")
                        color: CompactEnvironment.accentColor
                        opacity: changeArea.pressed ? 0.75 : 1
                        text: "Change"
                    }
                    MouseArea {
                        id: changeArea
                        objectName: "AnalysisScopeChange"
                        x: 10
                        y: (parent.height - 44) / 2
                        width: 50
                        height: 44
                        Accessible.role: Accessible.Button
                        Accessible.name: "Change Range"
                        onClicked: card.change()
                    }
                }
            }
            Text {
                objectName: "AnalysisScopeLine"
                Layout.topMargin: 2
                Layout.fillWidth: true
                Layout.preferredHeight: 17
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                font: PhoneMetrics.fontOf(13, "regular")
                color: PhonePalette.captionText
                text: card.line
            }
            Item {
                id: strip
                objectName: "AnalysisScopeStrip"
                Layout.topMargin: 10
                Layout.fillWidth: true
                Layout.preferredHeight: 6
                Accessible.ignored: true
                clip: true
                Rectangle {
                    anchors.fill: parent
                    radius: 3
                    color: PhonePalette.cardGround
                    border.width: 0
                    visible: !card.stripSource
                }
                PhoneActivityStrip {
                    anchors.fill: parent
                    visible: !!card.stripSource
                    source: card.stripSource
                    recordingId: card.recordingId
                    cornerRadius: 3
                    placeholder: PhonePalette.cardGround
                }
                Repeater {
                    model: card.stretches
                    delegate: Rectangle {
                        required property int index
                        required property var modelData
                        readonly property real w: Math.max((modelData.upper - modelData.lower) / card.stripDuration * strip.width, 3)
                        readonly property real share: {
                            const r = modelData.lower / card.stripDuration;
                            return isNaN(r) ? 0 : Math.max(0, Math.min(1, r));
                        }
                        objectName: "AnalysisScopeStretch-" + index
                        x: Math.min(Math.max(strip.width - w, 0), share * strip.width)
                        y: (strip.height - 10) / 2
                        width: w
                        height: 10
                        radius: 2
                        color: "white"
                        border.width: 1
                        border.color: PhonePalette.primaryText
                    }
                }
            }
        }
    }
}
