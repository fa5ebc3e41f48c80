pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Compact

// The Bad Channels step. Layout A after a finished check: the result card with the summary row,
// the sensitivity menu, Again and the map, then the suggestions and marking by hand. Layout B
// before a check or while one runs: the check controls, the map (grey while the check runs) and
// marking by hand. The step is a list: the suggestions are its rows, made as they scroll into
// view (a 64-channel recording may suggest every channel), on one card drawn under them; what
// comes before and after them is the list's header and footer.
ListView {
    id: step
    required property PhonePreparePageModel prepare
    readonly property var values: step.prepare.badChannelsStep
    readonly property bool listsSuggestions: step.values.layoutA && step.values.suggestedCount > 0

    anchors.fill: parent
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {
        onPressedChanged: if (!pressed) step.keepsTop = step.atYBeginning
    }
    cacheBuffer: 400
    currentIndex: -1
    model: step.listsSuggestions ? step.prepare.suggestions : null
    header: headerSlot.component
    footer: footerSlot.component

    // What comes before the rows grows and shrinks with the layout (a result card comes, a
    // progress card goes): a list left at its top stays there, what comes before the rows and all.
    property bool keepsTop: true
    onMovingChanged: if (!moving) keepsTop = atYBeginning
    onCountChanged: if (keepsTop) positionViewAtBeginning()
    Connections {
        target: step.headerItem
        function onHeightChanged() { if (step.keepsTop) step.positionViewAtBeginning() }
    }

    delegate: Item {
        id: row
        required property int index
        required property var channelIndex
        required property string label
        required property string decision
        required property var reasons
        width: step.width
        height: rowBody.height
        CompactEnvironment.phoneOnCard: true
        Column {
            id: rowBody
            objectName: "BadChannelSuggestion-" + row.label
            x: 16
            width: parent.width - 32

            PhoneSeparator { visible: row.index > 0; leading: 18 }
            Item {
                width: parent.width
                height: body.implicitHeight + 22
                Column {
                    id: body
                    x: 18
                    y: 11
                    width: parent.width - 34
                    spacing: 4
                    // The label, then the decision; a label too long for the room left wraps.
                    Item {
                        width: parent.width
                        height: Math.max(28, channelName.height)
                        Text {
                            id: channelName
                            objectName: "BadChannelSuggestionLabel"
                            anchors.verticalCenter: parent.verticalCenter
                            // Its one-line width is measured apart: a wrapped text's own reads
                            // what it wraps to.
                            width: Math.max(30, Math.min(labelWidth.advanceWidth + 1, parent.width - decisions.width - 8))
                            text: row.label
                            font: PhoneMetrics.font("preprocessHostBold16")
                            color: PhonePalette.primaryText
                            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                            textFormat: Text.PlainText
                            TextMetrics {
                                id: labelWidth
                                font: PhoneMetrics.font("preprocessHostBold16")
                                text: row.label
                            }
                        }
                        Row {
                            id: decisions
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                            PhoneLineText {
                                visible: row.decision !== "undecided"
                                anchors.verticalCenter: parent.verticalCenter
                                text: row.decision === "bad" ? "Marked bad" : "Kept"
                                fontName: "preprocessHostSemibold13"
                                color: row.decision === "bad" ? PhonePalette.destructiveRed : PhonePalette.tertiaryText
                            }
                            PhoneSmallButton {
                                visible: row.decision !== "undecided"
                                text: "Undo"; kind: "text"; identifier: "SuggestionUndo-" + row.label
                                onClicked: step.prepare.undoSuggestion(row.channelIndex)
                            }
                            PhoneSmallButton {
                                visible: row.decision === "undecided"
                                text: "Keep"; kind: "plain"; identifier: "SuggestionKeep-" + row.label
                                onClicked: step.prepare.keepSuggestion(row.channelIndex)
                            }
                            PhoneSmallButton {
                                visible: row.decision === "undecided"
                                text: "Mark Bad"; kind: "accent"; identifier: "SuggestionMarkBad-" + row.label
                                onClicked: step.prepare.markSuggestionBad(row.channelIndex)
                            }
                        }
                    }
                    // A reason: the check's title, the space left, the value and the limit, on one
                    // baseline; a title longer than the room the value leaves it wraps.
                    Repeater {
                        model: row.reasons
                        delegate: RowLayout {
                            id: reason
                            required property int index
                            required property var modelData
                            objectName: "BadChannelReason-" + index
                            width: body.width
                            spacing: 6
                            Text {
                                objectName: "BadChannelReasonTitle"
                                Layout.fillWidth: true
                                Layout.alignment: Qt.AlignBaseline
                                text: reason.modelData.title
                                font: PhoneMetrics.font("preprocessHostRegular12_5")
                                color: PhonePalette.secondaryText
                                wrapMode: Text.Wrap
                                textFormat: Text.PlainText
                            }
                            PhoneLineText {
                                objectName: "BadChannelReasonValue"
                                Layout.alignment: Qt.AlignBaseline
                                text: reason.modelData.value
                                fontName: "preprocessHostSemibold12_5Digits"
                            }
                            PhoneLineText {
                                objectName: "BadChannelReasonLimit"
                                Layout.preferredWidth: 58
                                Layout.alignment: Qt.AlignBaseline
                                horizontalAlignment: Text.AlignRight
                                text: reason.modelData.limit
                                fontName: "preprocessHostRegular12_5"
                                color: PhonePalette.mutedText
                            }
                        }
                    }
                }
            }
        }
    }

    // The suggestions' card, under the rows: from the header's end to the footer.
    Rectangle {
        objectName: "BadChannelSuggestionCard"
        visible: step.listsSuggestions && step.headerItem !== null && step.footerItem !== null
        parent: step.contentItem
        x: 16
        y: step.headerItem ? step.headerItem.y + step.headerItem.height : 0
        z: -1
        width: step.width - 32
        height: step.footerItem ? Math.max(0, step.footerItem.y - y) : 0
        radius: 20
        color: PhonePalette.cardGround
        PhoneCardShadow { cornerRadius: 20 }
    }

    // What comes before and after the suggestions, moved into the list (see PhoneListSlot).
    PhoneListSlot {
        id: headerSlot
        list: step
        content: Column {
            width: step.width
            PhonePrepareNotices { frame: step.prepare.frame }

            // ---- layout A ----
            Item { visible: step.values.layoutA; width: 1; height: 14 }
            PhoneCard {
                visible: step.values.layoutA
                objectName: "BadChannelCheckResult"
                Item { width: 1; height: 10 }
                // The summary and the sensitivity menu; in a narrow window the menu goes under it.
                Flow {
                    objectName: "BadChannelCheckSummary"
                    x: 18
                    width: parent.width - 32
                    PhoneLineText {
                        boxHeight: 28
                        text: step.values.summaryLead
                        fontName: "preprocessHostSemibold12_5Digits"
                        color: PhonePalette.bodyText
                    }
                    PhoneLineText {
                        boxHeight: 28
                        text: step.values.summaryRest
                        fontName: "preprocessHostRegular12_5"
                        color: PhonePalette.tertiaryText
                    }
                    Item {
                        width: sensitivityText.implicitWidth + 6
                        height: 28
                        PhoneButtonArea {
                            objectName: "BadChannelSensitivityAfterCheck"
                            accessibleName: "Sensitivity"
                            Accessible.description: sensitivityText.title
                            onActivated: sensitivityMenu.open()
                        }
                        PhoneCaptionPick {
                            id: sensitivityText
                            anchors.verticalCenter: parent.verticalCenter
                            title: ({ lenient: "Lenient", standard: "Standard", strict: "Strict" })[step.values.sensitivity]
                        }
                        PhoneMenu {
                            id: sensitivityMenu
                            y: parent.height
                            Repeater {
                                model: [["lenient", "Lenient"], ["standard", "Standard"], ["strict", "Strict"]]
                                delegate: PhoneMenuChoice {
                                    required property var modelData
                                    text: modelData[1]
                                    isChosen: step.values.sensitivity === modelData[0]
                                    onTriggered: step.prepare.setSensitivity(modelData[0])
                                }
                            }
                        }
                    }
                }
                Item {
                    width: parent.width
                    height: 28
                    PhoneSmallButton {
                        anchors.right: parent.right
                        anchors.rightMargin: 14
                        text: "Again"
                        kind: "text"
                        identifier: "SuggestBadChannelsAgain"
                        onClicked: step.prepare.suggestBadChannels()
                    }
                }
                PhoneBadChannelMap {
                    side: 232
                    labels: step.values.labels
                    bad: step.values.bad
                    suggested: step.values.suggested
                    layout: step.values.hasLayout ? step.values.layout : undefined
                }
                Item { width: 1; height: 4 }
                PhoneBadMapLegend {}
                Item { width: 1; height: 6 }
            }
            PhoneSectionHeader {
                visible: step.values.layoutA
                width: parent.width
                title: "Suggested"
                count: String(step.values.suggestedCount)
                PhoneSectionLink {
                    visible: step.values.suggestedCount > 0
                    title: "Mark All"
                    identifier: "SuggestionMarkAll"
                    onClicked: step.prepare.markAllSuggested()
                }
            }
            PhoneCard {
                visible: step.values.layoutA && step.values.suggestedCount === 0
                Text {
                    x: 18
                    width: parent.width - 36
                    topPadding: 18
                    bottomPadding: 18
                    text: "No channel was suggested at this sensitivity."
                    font: PhoneMetrics.font("preprocessHostRegular14")
                    color: PhonePalette.tertiaryText
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                }
            }
        }
    }
    PhoneListSlot {
        id: footerSlot
        list: step
        isFooter: true
        content: Column {
            width: step.width

            // ---- layout B ----
            PhoneSectionHeader {
                visible: !step.values.layoutA
                width: parent.width
                title: "Suggest"
                info: "Seven checks over the whole recording, in 1 s windows. Nothing changes until you mark a channel."
            }
            PhoneCard {
                visible: !step.values.layoutA
                PhoneRow {
                    title: "Sensitivity"
                    titleStyle: "plain"
                    PhoneSegmented {
                        options: [{ value: "lenient", title: "Lenient" }, { value: "standard", title: "Standard" }, { value: "strict", title: "Strict" }]
                        selection: step.values.sensitivity
                        identifier: "BadChannelSensitivity"
                        onSelected: (value) => step.prepare.setSensitivity(value)
                    }
                }
                PhoneSeparator { leading: 18 }
                PhoneActionRow {
                    visible: !step.values.running
                    title: "Suggest Bad Channels"
                    identifier: "SuggestBadChannelsButton"
                    onClicked: step.prepare.suggestBadChannels()
                }
                PhonePreprocessProgress {
                    visible: step.values.running
                    title: step.values.running ? step.values.progress.title : ""
                    caption: step.values.running ? step.values.progress.caption : ""
                    fraction: step.values.running ? step.values.progress.fraction : undefined
                    identifier: "BadChannelScanProgress"
                    inset: true
                    onCancel: step.prepare.cancelBadChannelScan()
                }
                Item {
                    visible: step.values.error.length > 0
                    width: parent.width
                    height: visible ? errorLine.implicitHeight + 18 : 0
                    PhoneWarningLine { id: errorLine; x: 18; width: parent.width - 36; text: step.values.error }
                }
            }
            PhoneSectionHeader {
                visible: !step.values.layoutA
                width: parent.width
                title: "Bad-channel map"
                info: "Red: marked bad. An orange ring: suggested. Grey while the check runs."
            }
            PhoneCard {
                visible: !step.values.layoutA
                Item { width: 1; height: 12 }
                PhoneBadChannelMap {
                    side: step.values.running ? 250 : 232
                    dimmed: step.values.running
                    labels: step.values.labels
                    bad: step.values.bad
                    suggested: step.values.suggested
                    layout: step.values.hasLayout ? step.values.layout : undefined
                }
            }
            Item { visible: !step.values.layoutA; width: 1; height: 8 }

            // ---- both: marking by hand ----
            PhoneSectionHeader { width: parent.width; title: "Mark by hand" }
            PhoneCard {
                PhoneRow {
                    title: "Mark a channel"
                    titleStyle: "plain"
                    Item {
                        width: choose.implicitWidth
                        height: 28
                        PhoneButtonArea {
                            objectName: "ManualBadChannelMenu"
                            accessibleName: "Mark a channel"
                            onActivated: manualMenu.open()
                        }
                        PhonePickLabel { id: choose; anchors.verticalCenter: parent.verticalCenter; title: "Choose" }
                        PhoneMenu {
                            id: manualMenu
                            y: parent.height
                            Repeater {
                                model: step.values.manualChoices
                                delegate: PhoneMenuChoice {
                                    required property var modelData
                                    text: modelData.label
                                    isChosen: modelData.isChosen
                                    onTriggered: step.prepare.toggleMarkedBad(modelData.index)
                                }
                            }
                        }
                    }
                }
                PhoneSeparator { leading: 18 }
                PhoneToggleRow {
                    title: "Interpolate in the result"
                    subtitle: step.values.interpolates ? "On: bad channels are rebuilt from their neighbours" : "Off: bad channels are left out"
                    plain: true
                    isOn: step.values.interpolates
                    identifier: "InterpolateBadChannels"
                    onToggled: (isOn) => step.prepare.setInterpolates(isOn)
                }
            }
            Item { width: 1; height: 24 }
        }
    }
}
