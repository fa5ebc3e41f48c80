pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Compact

// The compact CSV conversion sheet: a headband export's summary card and its two switches, or the
// table form (time column, EEG columns, sample rate and unit); Convert, and while converting what
// is written, the progress and a button to stop. Cancel abandons the file.
PhoneSheet {
    id: sheet
    property PhoneCSVImportModel csv: null

    objectName: "PhoneCSVImportSheet"
    fitsContent: false
    dismissable: false
    visible: csv !== null && csv.hasSession
    onOpened: csv.appeared()

    Item {
        objectName: "CSVImportPanel"
        width: sheet.availableWidth
        height: sheet.availableHeight
        Accessible.role: Accessible.Pane

        PhoneSheetHeader {
            id: header
            width: parent.width
            title: sheet.csv ? sheet.csv.title : ""
            subtitle: sheet.csv ? sheet.csv.subtitle : ""
            compact: false
            cancelTitle: "Cancel"
            handlesCancel: true
            onCancelled: sheet.csv.cancel()
        }

        Flickable {
            id: body
            y: header.height
            width: parent.width
            height: parent.height - header.height - bar.height
            contentWidth: width
            contentHeight: column.height + 24
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: column
                width: body.width
                enabled: sheet.csv !== null && !sheet.csv.isConverting

                PhoneFileLine {
                    visible: sheet.csv !== null && sheet.csv.fileName.length > 0
                    width: parent.width
                    name: sheet.csv ? sheet.csv.fileName : ""
                }

                // ---- headband form ----
                Item {
                    visible: sheet.csv !== null && sheet.csv.isHeadbandForm
                    width: parent.width
                    height: visible ? 16 + museCard.height : 0
                    Rectangle {
                        id: museCard
                        objectName: "CSVImportMuseSummary"
                        x: 16
                        y: 16
                        width: parent.width - 32
                        height: museColumn.implicitHeight + 28
                        radius: 16
                        color: PhonePalette.cardGround
                        border.width: 0.5
                        border.color: PhonePalette.hairline
                        Accessible.role: Accessible.StaticText
                        Accessible.name: sheet.csv ? sheet.csv.museTitle + ", " + sheet.csv.museTimingLine : ""
                        Column {
                            id: museColumn
                            x: 16
                            y: 14
                            width: parent.width - 32
                            Text {
                                width: parent.width
                                text: sheet.csv ? sheet.csv.museTitle : ""
                                elide: Text.ElideRight
                                font: PhoneMetrics.font("csvImportSheetSemibold17")
                                color: PhonePalette.primaryText
                                textFormat: Text.PlainText
                            }
                            Item { width: 1; height: 3 }
                            Text {
                                objectName: "CSVImportMuseTiming"
                                width: parent.width
                                text: sheet.csv ? sheet.csv.museTimingLine : ""
                                elide: Text.ElideRight
                                font: PhoneMetrics.font("csvImportSheetRegular13B")
                                color: PhonePalette.secondaryText
                                textFormat: Text.PlainText
                            }
                            Item { width: 1; height: 10 }
                            Flow {
                                width: parent.width
                                spacing: 6
                                Repeater {
                                    model: sheet.csv ? sheet.csv.museChips : []
                                    delegate: Rectangle {
                                        required property string modelData
                                        width: chipText.implicitWidth + 20
                                        height: 24
                                        radius: 12
                                        color: PhonePalette.csvImportSheetFill
                                        Text {
                                            id: chipText
                                            anchors.centerIn: parent
                                            text: parent.modelData
                                            font: PhoneMetrics.font("csvImportSheetSemibold12_5")
                                            color: PhonePalette.bodyText
                                            textFormat: Text.PlainText
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
                PhoneFieldLabel {
                    visible: sheet.csv !== null && sheet.csv.isHeadbandForm && (sheet.csv.offersAux || sheet.csv.offersDetections)
                    title: "Also import"
                }
                PhoneCard {
                    visible: sheet.csv !== null && sheet.csv.isHeadbandForm && (sheet.csv.offersAux || sheet.csv.offersDetections)
                    width: parent.width
                    PhoneToggleRow {
                        visible: sheet.csv !== null && sheet.csv.offersAux
                        width: parent.width
                        title: "Auxiliary channel"
                        subtitle: "The Muse's extra input, usually empty"
                        isOn: sheet.csv ? sheet.csv.includeAux : false
                        identifier: "CSVImportIncludeAux"
                        onToggled: (on) => sheet.csv.includeAux = on
                    }
                    PhoneSeparator {
                        visible: sheet.csv !== null && sheet.csv.offersAux && sheet.csv.offersDetections
                        width: parent.width
                        leading: 16
                    }
                    PhoneToggleRow {
                        visible: sheet.csv !== null && sheet.csv.offersDetections
                        width: parent.width
                        title: "Blinks and jaw clenches"
                        subtitle: "As annotations"
                        isOn: sheet.csv ? sheet.csv.includeDetections : false
                        identifier: "CSVImportIncludeDetections"
                        onToggled: (on) => sheet.csv.includeDetections = on
                    }
                }

                // ---- table form ----
                Column {
                    visible: sheet.csv !== null && !sheet.csv.isHeadbandForm
                    width: parent.width
                    Item {
                        visible: sheet.csv !== null && sheet.csv.museNote.length > 0
                        width: parent.width
                        height: visible ? museNote.implicitHeight + 12 : 0
                        PhoneWarningLine {
                            id: museNote
                            x: 22
                            y: 12
                            width: parent.width - 44
                            text: sheet.csv ? sheet.csv.museNote : ""
                        }
                    }
                    PhoneFieldLabel { title: "Time column" }
                    PhoneMenuField {
                        width: parent.width
                        label: "Time column"
                        value: sheet.csv ? sheet.csv.timeColumnTitle : ""
                        placeholder: "None"
                        identifier: "CSVImportTimeColumn"
                        PhoneMenuGroup {
                            PhoneMenuChoice {
                                text: "None"
                                isChosen: sheet.csv !== null && sheet.csv.timeColumn < 0
                                onTriggered: sheet.csv.chooseTimeColumn(-1)
                            }
                            Repeater {
                                model: sheet.csv ? sheet.csv.timeColumnChoices : []
                                delegate: PhoneMenuChoice {
                                    required property var modelData
                                    text: modelData.title
                                    isChosen: modelData.isChosen
                                    onTriggered: sheet.csv.chooseTimeColumn(modelData.index)
                                }
                            }
                        }
                    }
                    PhoneFieldLabel {
                        title: "EEG columns"
                        note: sheet.csv ? sheet.csv.eegColumnsNote : ""
                    }
                    PhoneCard {
                        width: parent.width
                        Repeater {
                            model: sheet.csv ? sheet.csv.columns : null
                            delegate: Column {
                                id: csvColumn
                                required property int index
                                required property int column
                                required property string name
                                required property string value
                                required property bool isOn
                                required property bool isEnabled
                                required property string identifier
                                width: parent ? parent.width : 0
                                PhoneSeparator { visible: csvColumn.index > 0; width: parent.width; leading: 46 }
                                PhoneCheckRow {
                                    width: parent.width
                                    title: csvColumn.name
                                    value: csvColumn.value
                                    isOn: csvColumn.isOn
                                    isEnabled: csvColumn.isEnabled
                                    identifier: csvColumn.identifier
                                    onToggled: sheet.csv.toggleColumn(csvColumn.column)
                                }
                            }
                        }
                    }
                    PhoneFieldLabel { title: "Sample rate and unit" }
                    PhoneCard {
                        width: parent.width
                        PhoneRowButton {
                            width: parent.width
                            height: rateRow.implicitHeight
                            identifier: "CSVImportSampleRate"
                            accessibleName: "Sample rate"
                            Accessible.description: sheet.csv ? sheet.csv.rateSummary : ""
                            onClicked: sheet.csv.askForSampleRate()
                            PhoneFactRow {
                                id: rateRow
                                width: parent.width
                                label: "Sample rate"
                                value: sheet.csv ? sheet.csv.rateSummary : ""
                            }
                        }
                        PhoneSeparator { width: parent.width; leading: 18 }
                        PhoneRowButton {
                            id: unitButton
                            width: parent.width
                            height: unitRow.implicitHeight
                            identifier: "CSVImportUnit"
                            accessibleName: "Unit"
                            Accessible.description: sheet.csv ? sheet.csv.unit : ""
                            onClicked: unitMenu.popup(unitButton, unitButton.width - 200, unitButton.height)
                            PhoneFactRow {
                                id: unitRow
                                width: parent.width
                                label: "Unit"
                                value: sheet.csv ? sheet.csv.unit : ""
                            }
                            PhoneMenu {
                                id: unitMenu
                                PhoneMenuGroup {
                                    Repeater {
                                        model: sheet.csv ? sheet.csv.units : []
                                        delegate: PhoneMenuChoice {
                                            required property string modelData
                                            text: modelData
                                            isChosen: sheet.csv.unit === modelData
                                            onTriggered: sheet.csv.unit = modelData
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

                Item {
                    visible: sheet.csv !== null && sheet.csv.conversionError.length > 0
                    width: parent.width
                    height: visible ? conversionError.implicitHeight + 12 : 0
                    PhoneWarningLine {
                        id: conversionError
                        objectName: "CSVImportConversionError"
                        x: 22
                        y: 12
                        width: parent.width - 44
                        text: sheet.csv ? sheet.csv.conversionError : ""
                    }
                }
            }
        }

        PhoneBottomBar {
            id: bar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            inSheet: true
            PhoneButton {
                visible: sheet.csv !== null && !sheet.csv.isConverting
                Layout.fillWidth: true
                text: "Convert"
                kind: "primary"
                inSheet: true
                identifier: "CSVImportConvert"
                enabled: sheet.csv !== null && sheet.csv.canConvert
                onClicked: sheet.csv.convert()
            }
            Column {
                visible: sheet.csv !== null && sheet.csv.isConverting
                Layout.fillWidth: true
                spacing: 6
                Text {
                    objectName: "CSVImportWriting"
                    width: parent.width
                    text: sheet.csv ? sheet.csv.writingText : ""
                    elide: Text.ElideRight
                    font: PhoneMetrics.font("csvImportSheetRegular13")
                    color: PhonePalette.secondaryText
                    textFormat: Text.PlainText
                }
                PhoneProgressBar {
                    width: parent.width
                    fraction: sheet.csv ? sheet.csv.progress : 0
                }
            }
            PhoneButton {
                visible: sheet.csv !== null && sheet.csv.isConverting
                Layout.preferredWidth: 104
                text: "Cancel"
                kind: "secondary"
                inSheet: true
                identifier: "CSVImportCancelConversion"
                onClicked: sheet.csv.cancelConversion()
            }
        }
    }

    PhoneNameAlert {
        request: sheet.csv && sheet.csv.hasRatePrompt ? { id: sheet.csv.ratePromptId, title: sheet.csv.ratePromptTitle,
                                                          message: sheet.csv.ratePromptMessage, actionTitle: "Use",
                                                          initial: sheet.csv.rateText } : null
        onSaved: (request, text) => sheet.csv.applyEnteredRate(text)
        onFinished: if (sheet.csv && sheet.csv.hasRatePrompt) sheet.csv.closeRatePrompt()
    }
}
