import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.GuideMarks

// The suggested bad channels, each with the measurements that put it over a limit, and the
// decision controls of each: Mark Bad and Keep while undecided, the decision and Undo after; Mark
// All while one is undecided. A table on a wide column, a compact list on a narrow one. The rows
// are the view-model's suggestionRows; the card decides nothing itself.
KitFigureCard {
    id: card
    property var model
    readonly property var row: model ? model.reviewRow : ({})
    function present(value) { return value !== undefined && value !== null }

    objectName: "SuggestedBadChannelsTable"
    UserGuideMark.mark: "suggestions"
    title: "Suggested bad channels"
    caption: present(row.caption) ? row.caption : undefined
    fillsHeight: row.fillsHeight === true
    accessory: KitSmallButton {
        objectName: "MarkAllSuggestedBadButton"
        visible: card.row.showsMarkAll === true
        text: "Mark All"
        Accessible.name: "Mark all suggested channels bad"
        onClicked: card.model.markAllSuggestedBad()
    }

    KitVisibleText {
        visible: card.present(card.row.suggestionsEmptyText)
        width: parent.width
        keeps: "status"
        identifier: "NoSuggestedBadChannels"
        inset: 2
        text: visible ? card.row.suggestionsEmptyText : ""
    }

    // The table's header (not in the compact list).
    Item {
        id: header
        visible: !card.row.compact && !card.present(card.row.suggestionsEmptyText)
        width: parent.width
        height: visible ? headerRow.implicitHeight + 5 : 0
        readonly property real channelWidth: 64
        readonly property real measuredWidth: 110
        readonly property real limitWidth: 60
        readonly property real actionWidth: 130
        RowLayout {
            id: headerRow
            x: 4
            width: parent.width - 8
            spacing: 16
            Repeater {
                model: ["Channel", "Reason", "Measured", "Limit"]
                delegate: Text {
                    required property string modelData
                    required property int index
                    Layout.preferredWidth: index === 0 ? header.channelWidth : index === 2 ? header.measuredWidth
                                         : index === 3 ? header.limitWidth : -1
                    Layout.fillWidth: index === 1
                    horizontalAlignment: index >= 2 ? Text.AlignRight : Text.AlignLeft
                    text: modelData
                    font.pointSize: KitMetrics.pointSize(11)
                    font.weight: Font.DemiBold
                    font.letterSpacing: 0.33
                    color: KitPalette.faintText
                    Accessible.role: Accessible.ColumnHeader
                }
            }
            Item { Layout.preferredWidth: header.actionWidth; height: 1 }
        }
    }

    Repeater {
        model: card.model ? card.model.suggestionRows : null
        delegate: Column {
            id: suggestion
            required property var channelIndex
            required property string label
            required property string decision
            required property string decisionText
            required property string accessibilityLabel
            required property var measurements
            required property string channelIdentifier
            required property string markBadIdentifier
            required property string keepIdentifier
            required property string decisionIdentifier
            required property string undoIdentifier
            required property string markBadLabel
            required property string keepLabel
            required property string undoLabel
            required property bool carriesDecideMark
            required property int index
            width: parent ? parent.width : 0
            spacing: 0

            Rectangle {
                visible: !card.row.compact || suggestion.index > 0
                width: parent.width
                height: 1
                color: KitPalette.workspaceDividerLine
            }
            // The channel's label and its decision controls; in the table, beside the first
            // measurement.
            Component {
                id: channelCell
                Text {
                    objectName: suggestion.channelIdentifier
                    text: suggestion.label
                    textFormat: Text.PlainText
                    font.pointSize: KitMetrics.pointSize(13)
                    font.weight: Font.DemiBold + 50
                    color: suggestion.decision === "confirmed" ? KitPalette.workspaceBadText
                                                               : KitPalette.workspaceText
                    Accessible.name: suggestion.accessibilityLabel
                }
            }
            Component {
                id: decisionControls
                Row {
                    spacing: 6
                    KitButton {
                        id: markBad
                        objectName: suggestion.markBadIdentifier
                        visible: suggestion.decision === "pending"
                        UserGuideMark.mark: "decide"
                        UserGuideMark.active: suggestion.carriesDecideMark
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Mark Bad"
                        Accessible.name: suggestion.markBadLabel
                        contentItem: Text {
                            text: markBad.text
                            font: markBad.font
                            color: KitPalette.workspaceBadText
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                        onClicked: card.model.markSuggestionBad(suggestion.channelIndex)
                    }
                    KitButton {
                        objectName: suggestion.keepIdentifier
                        visible: suggestion.decision === "pending"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Keep"
                        Accessible.name: suggestion.keepLabel
                        onClicked: card.model.keepSuggestion(suggestion.channelIndex)
                    }
                    Text {
                        objectName: suggestion.decisionIdentifier
                        visible: suggestion.decision !== "pending"
                        anchors.verticalCenter: parent.verticalCenter
                        text: suggestion.decisionText
                        font.pointSize: KitMetrics.pointSize(12)
                        font.weight: Font.DemiBold
                        color: suggestion.decision === "confirmed" ? KitPalette.workspaceBadText
                                                                   : KitPalette.workspaceSecondaryText
                    }
                    KitSmallButton {
                        objectName: suggestion.undoIdentifier
                        visible: suggestion.decision !== "pending"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Undo"
                        Accessible.name: suggestion.undoLabel
                        onClicked: card.model.undoSuggestion(suggestion.channelIndex)
                    }
                }
            }

            // ---- the table: one row per measurement ----
            Repeater {
                model: card.row.compact ? [] : suggestion.measurements
                delegate: RowLayout {
                    id: measurementRow
                    required property var modelData
                    required property int index
                    x: 4
                    width: suggestion.width - 8
                    spacing: 16
                    Item {
                        Layout.preferredWidth: header.channelWidth
                        Layout.preferredHeight: labelLoader.implicitHeight
                        Loader {
                            id: labelLoader
                            active: measurementRow.index === 0
                            sourceComponent: channelCell
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        Layout.topMargin: 6
                        Layout.bottomMargin: 6
                        text: measurementRow.modelData.reason
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pointSize: KitMetrics.pointSize(12.5)
                        color: KitPalette.workspaceText
                    }
                    Text {
                        Layout.preferredWidth: header.measuredWidth
                        horizontalAlignment: Text.AlignRight
                        text: measurementRow.modelData.measured
                        font.family: "DejaVu Sans Mono"
                        font.pointSize: KitMetrics.pointSize(12)
                        color: KitPalette.workspaceText
                    }
                    Text {
                        Layout.preferredWidth: header.limitWidth
                        horizontalAlignment: Text.AlignRight
                        text: measurementRow.modelData.limit
                        font.family: "DejaVu Sans Mono"
                        font.pointSize: KitMetrics.pointSize(12)
                        color: KitPalette.faintText
                    }
                    Item {
                        Layout.preferredWidth: header.actionWidth
                        Layout.preferredHeight: controlsLoader.implicitHeight + 12
                        Loader {
                            id: controlsLoader
                            active: measurementRow.index === 0
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            sourceComponent: decisionControls
                        }
                    }
                }
            }

            // ---- the compact list ----
            Column {
                visible: card.row.compact === true
                width: parent.width
                topPadding: 7
                bottomPadding: 7
                spacing: 3
                RowLayout {
                    width: parent.width
                    spacing: 8
                    Loader { active: card.row.compact === true; sourceComponent: channelCell }
                    Item { Layout.fillWidth: true; Layout.minimumWidth: 6 }
                    Loader { active: card.row.compact === true; sourceComponent: decisionControls }
                }
                Repeater {
                    model: card.row.compact ? suggestion.measurements : []
                    delegate: Text {
                        required property var modelData
                        width: suggestion.width
                        text: modelData.line
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pointSize: KitMetrics.pointSize(11.5)
                        color: KitPalette.workspaceSecondaryText
                        Accessible.ignored: true
                    }
                }
            }
        }
    }

    KitVisibleText {
        width: parent.width
        keeps: "statement"
        identifier: "SuggestedBadChannelsStatement"
        inset: 2
        text: "Nothing changes until you choose. A bad channel is left out of the average reference, the maps, ICA and the analyses that use this run."
    }
}
