pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// What the de-identified copy does with annotation text: replace identifying words (annotations
// kept) or remove all annotation text. A tap closes the sheet, then reports the choice.
PhoneSheet {
    id: sheet
    property string format: "EDF+"
    signal chosen(bool removeAll)

    objectName: "PhoneAnnotationTextChoice"
    visible: true
    onClosed: sheet.dismissed()

    Column {
        width: sheet.availableWidth
        PhoneSheetHeader {
            width: parent.width
            title: "De-identified " + sheet.format
            compact: true
            cancelTitle: "Cancel"
        }
        Item {
            width: parent.width
            height: info.implicitHeight + 12
            PhoneInfoLine {
                id: info
                x: 22
                width: parent.width - 44
                icon: "info.circle"
                tint: PhonePalette.secondaryText
                text: "Patient and recording fields become anonymous and the start date is cleared."
            }
        }
        PhoneCard {
            width: parent.width
            Column {
                width: parent.width
                Repeater {
                    model: [
                        { title: "Replace Identifying Words", subtitle: "Annotations kept; words that look like names replaced",
                          removeAll: false, identifier: "DeidentifiedKeepAnnotations" },
                        { title: "Remove All Annotation Text", subtitle: "Annotations and their times removed",
                          removeAll: true, identifier: "DeidentifiedEDFRemoveAllAnnotationText" }
                    ]
                    delegate: Column {
                        id: choiceRow
                        required property var modelData
                        required property int index
                        width: parent.width
                        PhoneSeparator { visible: choiceRow.index > 0; width: parent.width; leading: 18 }
                        PhoneRowButton {
                            width: parent.width
                            identifier: choiceRow.modelData.identifier
                            onClicked: {
                                const removeAll = choiceRow.modelData.removeAll
                                sheet.close()
                                sheet.chosen(removeAll)
                            }
                            PhoneRow {
                                width: parent.width
                                title: choiceRow.modelData.title
                                subtitle: choiceRow.modelData.subtitle
                                showsChevron: true
                            }
                        }
                    }
                }
            }
        }
        Item { width: 1; height: 16 }
    }
}
