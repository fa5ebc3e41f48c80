pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The workflow panel's bar of four main actions while the panel is low: Analyze (the Start
// Analysis sheet), Preprocess (Prepare Signal), Overview (the Recording Overview) and Export (the
// export chooser), on a rounded card with dividers between them.
Item {
    id: bar
    required property PhoneRecordingPageModel model
    readonly property var actions: [
        { title: "Analyze", symbol: "chart.xyaxis.line", identifier: "RecordingAnalyzeSignalEntry" },
        { title: "Preprocess", symbol: "slider.horizontal.3", identifier: "RecordingPrepareSignalPreprocessEntry" },
        { title: "Overview", symbol: "square.grid.2x2", identifier: "RecordingOverviewEntry" },
        { title: "Export", symbol: "square.and.arrow.up", identifier: "RecordingExportMenu" }
    ]
    function run(index) {
        if (index === 0) model.startAnalysis()
        else if (index === 1) model.openPreprocess()
        else if (index === 2) model.openOverview()
        else model.showExportChooser()
    }

    objectName: "RecordingActionBar"
    width: parent ? parent.width : 390
    implicitHeight: card.height

    Rectangle {
        id: card
        x: 16
        width: bar.width - 32
        height: 11 + 19 + 5 + 15.67 + 10
        radius: 16
        color: PhonePalette.cardGround
        PhoneCardShadow { cornerRadius: 16 }

        Row {
            anchors.fill: parent
            Repeater {
                model: bar.actions
                delegate: Item {
                    id: action
                    required property int index
                    required property var modelData
                    width: card.width / 4
                    height: card.height
                    PhonePressedButton {
                        anchors.fill: parent
                        identifier: action.modelData.identifier
                        accessibleName: action.modelData.title
                        onClicked: bar.run(action.index)
                        Column {
                            y: 11
                            width: action.width
                            spacing: 5
                            PhoneIcon {
                                anchors.horizontalCenter: parent.horizontalCenter
                                name: action.modelData.symbol
                                size: 19
                                color: CompactEnvironment.accentColor
                            }
                            Text {
                                objectName: "RecordingActionTitle-" + action.index
                                width: parent.width
                                height: 15.67
                                leftPadding: 3
                                rightPadding: 3
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                text: action.modelData.title
                                // A quarter of the least window: the word shrinks before it is cut.
                                fontSizeMode: Text.HorizontalFit
                                minimumPointSize: font.pointSize * 0.75
                                elide: Text.ElideRight
                                color: PhonePalette.recordingPageText4
                                font: PhoneMetrics.font("recordingPageSemibold12")
                                textFormat: Text.PlainText
                            }
                        }
                    }
                    Rectangle {
                        visible: action.index < 3
                        anchors.right: parent.right
                        y: 12
                        width: 0.5
                        height: parent.height - 24
                        color: PhonePalette.hairline
                    }
                }
            }
        }
    }
}
