import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import QtQuick.Layouts
import "qrc:/kit/ui/qml"
import Nevoscan.Kit 1.0

// The range part of the research range editor: the heading, the range kinds as tiles, the range
// strip over the recording (its ends drag a custom segment) and the card of the chosen kind: the
// viewer window's or saved window's facts, the custom bounds with their facts, the saved-window
// picker, or the full recording's facts with its estimate. `editor` is a ResearchScopeEditorModel;
// every edit goes to it.
ColumnLayout {
    id: root
    property var editor: null
    // The recording's activity under the range box; none: the strip's placeholder colour.
    property Component activity: null
    readonly property string card: editor ? editor.card : "none"

    visible: editor !== null && editor.showsRangePart
    spacing: 8

    KitPanelHeading {
        objectName: "ResearchScopeSectionHeader"
        Layout.fillWidth: true
        text: root.editor ? root.editor.rangeTitle : ""
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    ResearchScopeKindChoices {
        Layout.fillWidth: true
        tiles: root.editor ? root.editor.tiles : []
        gridValue: root.editor ? root.editor.kindGridValue : ""
        onChosen: (kind) => root.editor.chooseKind(kind)
    }

    KitRangeStrip {
        Layout.fillWidth: true
        durationSeconds: root.editor ? root.editor.durationSeconds : 0
        rangeStart: root.editor && root.editor.hasStripRange ? root.editor.stripStart : NaN
        rangeEnd: root.editor && root.editor.hasStripRange ? root.editor.stripEnd : NaN
        showsTimes: true
        activity: root.activity
        interactive: root.editor !== null && root.editor.stripIsDraggable
        start: root.editor ? root.editor.customStart : 0
        end: root.editor ? root.editor.customEnd : 0
        onEndsEdited: (start, end) => root.editor.setCustomRange(start, end)
    }

    // The card of the chosen kind.
    KitPanelCard {
        id: kindCard
        objectName: "ResearchScopeKindCard"
        visible: root.card === "facts" || root.card === "customSegment" || root.card === "savedWindow"
                 || root.card === "fullRecording"
        Layout.fillWidth: true

        // The custom bounds: on one line when they fit, else two rows.
        Item {
            id: fields
            readonly property bool oneLine: root.editor ? root.editor.customFieldsFitOneLine(kindCard.width) : true
            visible: root.card === "customSegment"
            width: kindCard.width
            height: visible ? (oneLine ? Math.max(33, lineRow.implicitHeight + 8) : rows.implicitHeight) : 0
            RowLayout {
                id: lineRow
                visible: fields.oneLine
                anchors.fill: parent
                anchors.leftMargin: 11
                anchors.rightMargin: 11
                spacing: 8
                Text {
                    text: "Start"
                    textFormat: Text.PlainText
                    font.pointSize: KitMetrics.pointSize(13)
                    color: KitPalette.text
                }
                Item { Layout.fillWidth: true }
                KitPanelNumberField {
                    identifier: fields.oneLine ? "ResearchScopeCustomStart" : "ResearchScopeCustomStartLine"
                    title: "Start"
                    unit: "s"
                    fixedWidth: 84
                    minimumFractionDigits: 2
                    maximumFractionDigits: 2
                    value: root.editor ? root.editor.customStart : 0
                    onEdited: (value) => root.editor.setCustomStart(value)
                }
                Text {
                    Layout.leftMargin: 6
                    text: "End"
                    textFormat: Text.PlainText
                    font.pointSize: KitMetrics.pointSize(13)
                    color: KitPalette.text
                }
                Item { Layout.fillWidth: true }
                KitPanelNumberField {
                    identifier: fields.oneLine ? "ResearchScopeCustomEnd" : "ResearchScopeCustomEndLine"
                    title: "End"
                    unit: "s"
                    fixedWidth: 84
                    minimumFractionDigits: 2
                    maximumFractionDigits: 2
                    value: root.editor ? root.editor.customEnd : 0
                    onEdited: (value) => root.editor.setCustomEnd(value)
                }
            }
            Column {
                id: rows
                visible: !fields.oneLine
                width: parent.width
                KitPanelRow {
                    label: "Start"
                    KitPanelNumberField {
                        identifier: fields.oneLine ? "ResearchScopeCustomStartRow" : "ResearchScopeCustomStart"
                        title: "Start"
                        unit: "s"
                        fixedWidth: 84
                        minimumFractionDigits: 2
                        maximumFractionDigits: 2
                        value: root.editor ? root.editor.customStart : 0
                        onEdited: (value) => root.editor.setCustomStart(value)
                    }
                }
                KitPanelRow {
                    label: "End"
                    isLast: true
                    KitPanelNumberField {
                        identifier: fields.oneLine ? "ResearchScopeCustomEndRow" : "ResearchScopeCustomEnd"
                        title: "End"
                        unit: "s"
                        fixedWidth: 84
                        minimumFractionDigits: 2
                        maximumFractionDigits: 2
                        value: root.editor ? root.editor.customEnd : 0
                        onEdited: (value) => root.editor.setCustomEnd(value)
                    }
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: KitPalette.workspaceDividerLine
            }
        }

        // The saved-window picker.
        KitPanelRow {
            visible: root.card === "savedWindow"
            height: visible ? implicitHeight : 0
            label: "Saved Window"
            isLast: root.editor ? root.editor.savedWindowRowIsLast : true
            T.AbstractButton {
                id: savedPicker
                objectName: "ResearchScopeSavedWindowPicker"
                hoverEnabled: true
                padding: 0
                implicitWidth: savedFace.implicitWidth
                implicitHeight: savedFace.implicitHeight
                Accessible.role: Accessible.ButtonMenu
                Accessible.name: "Saved Window"
                Accessible.description: savedFace.value
                contentItem: KitPickLabel {
                    id: savedFace
                    value: root.editor ? root.editor.savedWindowSummary : ""
                    maximumWidth: Math.max(120, kindCard.width - 140)
                }
                background: Item {}
                onClicked: savedMenu.open()
                Menu {
                    id: savedMenu
                    objectName: "ResearchScopeSavedWindowMenu"
                    y: savedPicker.height + 2
                    Repeater {
                        model: root.editor ? root.editor.savedWindows : []
                        delegate: MenuItem {
                            required property var modelData
                            objectName: modelData.identifier
                            text: modelData.text
                            checkable: true
                            checked: modelData.isChosen
                            Accessible.description: modelData.isChosen ? "Selected" : "Not selected"
                            onTriggered: root.editor.chooseSavedWindow(modelData.id)
                        }
                    }
                }
            }
        }

        Repeater {
            model: root.editor ? root.editor.facts : []
            delegate: KitPanelFactRow {
                required property var model
                objectName: "ResearchScopeFact-" + model.label
                width: kindCard.width
                label: model.label
                value: model.value
                isLast: model.isLast
            }
        }
    }

    KitPanelNote {
        objectName: "ResearchScopeNoSavedWindows"
        visible: root.card === "noSavedWindows"
        Layout.fillWidth: true
        systemImage: "exclamationmark.triangle"
        tone: "caution"
        text: root.editor ? root.editor.noSavedWindowsText : ""
    }

    KitPanelNote {
        objectName: "ResearchScopeFullRecordingEstimate"
        visible: root.card === "fullRecording" && root.editor.estimateText !== undefined
        Layout.fillWidth: true
        systemImage: "clock.badge.exclamationmark"
        tone: "caution"
        text: visible ? root.editor.estimateText : ""
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
