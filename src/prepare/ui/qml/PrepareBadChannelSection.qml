import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.GuideMarks

// The bad-channel section of the steps column: the heading with the counts, the card that
// starts the check and chooses its sensitivity, the check's progress, result or error, the
// hand-marking card (a menu of every signal channel, Mark Selected Bad and Clear Bad Markings,
// and a row with a note for each channel marked by hand) and the interpolation card. Everything
// comes from `model` (PrepareSignalPageModel.badChannelSection and handMarkedRows).
ColumnLayout {
    id: section
    property var model
    readonly property var info: model ? model.badChannelSection : ({})
    readonly property bool hasProgress: info.progress !== undefined && Object.keys(info.progress).length > 0
    function present(value) { return value !== undefined && value !== null }
    // The heading and the suggest card alone (the user guide's picture of the whole flow).
    property bool suggestOnly: false

    objectName: "ManualBadChannelSection"
    spacing: 7

    // The counts stand at the heading's far end by anchors: they change length while the page
    // may be hidden (a sheet not yet open), and anchors follow that at once.
    Item {
        Layout.fillWidth: true
        implicitHeight: heading.implicitHeight
        KitPanelHeading {
            id: heading
            anchors.left: parent.left
            anchors.right: counts.left
            anchors.rightMargin: 8
            text: "Bad channels"
        }
        Text {
            id: counts
            objectName: "ManualBadChannelCounts"
            anchors.right: parent.right
            anchors.rightMargin: 8  // where the kit's heading ends its trailing text
            anchors.verticalCenter: parent.verticalCenter
            text: section.info.headingCounts || ""
            textFormat: Text.PlainText
            font.pointSize: KitMetrics.pointSize(11)
            font.weight: Font.DemiBold
            color: KitPalette.faintText
        }
    }

    // ---- the suggest card ----
    KitPanelCard {
        id: suggestCard
        Layout.fillWidth: true
        readonly property bool fitsRow: suggestButton.implicitWidth + 8 + sensitivityCaption.implicitWidth + 8
                                        + sensitivityPick.implicitWidth + 22 + 8 <= width
        Item {
            width: suggestCard.width
            height: Math.max(41, suggestRow.implicitHeight + 12)
            RowLayout {
                id: suggestRow
                anchors.fill: parent
                anchors.leftMargin: 11
                anchors.rightMargin: 11
                spacing: 8
                KitButton {
                    id: suggestButton
                    objectName: "SuggestBadChannelsButton"
                    UserGuideMark.mark: "suggest"
                    text: "Suggest Bad Channels"
                    isProminent: true
                    enabled: section.info.suggestEnabled === true
                    onClicked: section.model.suggestBadChannels()
                }
                Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
                Text {
                    id: sensitivityCaption
                    visible: suggestCard.fitsRow
                    text: "Sensitivity"
                    font.pointSize: KitMetrics.pointSize(12)
                    color: KitPalette.workspaceSecondaryText
                }
                PreparePickButton {
                    id: sensitivityPick
                    objectName: "BadChannelSensitivityPicker"
                    visible: suggestCard.fitsRow
                    value: section.info.sensitivityTitle || ""
                    Accessible.name: "Sensitivity"
                    menu: sensitivityMenu
                }
            }
        }
        Rectangle {
            visible: !suggestCard.fitsRow
            width: suggestCard.width
            height: 1
            color: KitPalette.workspaceDividerLine
        }
        KitPanelRow {
            visible: !suggestCard.fitsRow
            label: "Sensitivity"
            isLast: true
            PreparePickButton {
                objectName: suggestCard.fitsRow ? "" : "BadChannelSensitivityPicker"
                value: section.info.sensitivityTitle || ""
                Accessible.name: "Sensitivity"
                menu: sensitivityMenu
            }
        }
        Menu {
            id: sensitivityMenu
            Repeater {
                model: section.info.sensitivityChoices || []
                delegate: MenuItem {
                    required property string modelData
                    required property int index
                    text: modelData
                    checkable: true
                    checked: index === section.info.sensitivityIndex
                    onTriggered: section.model.setSensitivityIndex(index)
                }
            }
        }
    }

    // ---- the check's status ----
    PrepareProgressCard {
        objectName: "BadChannelCheckProgress"
        Layout.fillWidth: true
        visible: section.hasProgress
        progress: section.hasProgress ? section.info.progress : ({})
        onCancel: section.model.cancelBadChannelCheck()
    }
    KitPanelCard {
        visible: !section.hasProgress && section.present(section.info.result)
        Layout.fillWidth: true
        padding: 11
        Column {
            width: parent.width
            spacing: 2
            Text {
                objectName: "BadChannelCheckResult"
                width: parent.width
                text: section.present(section.info.result) ? section.info.result.line : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pointSize: KitMetrics.pointSize(12.5)
                color: KitPalette.workspaceText
            }
            KitVisibleText {
                width: parent.width
                keeps: "status"
                text: section.present(section.info.result) ? section.info.result.pointer : ""
            }
            KitVisibleText {
                visible: section.present(section.info.result) && section.present(section.info.result.notChecked)
                width: parent.width
                keeps: "status"
                identifier: "BadChannelNotChecked"
                text: visible ? section.info.result.notChecked : ""
            }
        }
    }
    KitVisibleText {
        Layout.fillWidth: true
        visible: section.present(section.info.error)
        keeps: "error"
        identifier: "BadChannelCheckError"
        inset: 2
        text: visible ? section.info.error : ""
    }

    // ---- the hand-marking card ----
    // Made only where it shows: the guide's suggest-only pictures never build it.
    Loader {
        active: !section.suggestOnly
        visible: active
        Layout.fillWidth: true
        sourceComponent: KitPanelCard {
            UserGuideMark.mark: "markChannel"
            KitPanelRow {
                label: "Mark a channel"
                isLast: section.info.markRowIsLast === true
                PreparePickButton {
                    objectName: "ManualBadChannelMenu"
                    value: "Choose"
                    Accessible.name: "Mark a channel as bad"
                    menu: markMenu
                }
            }
            Repeater {
                model: section.model ? section.model.handMarkedRows : null
                delegate: Item {
                    id: markedRow
                    required property var channelIndex
                    required property string label
                    required property string note
                    required property bool isLast
                    required property string noteIdentifier
                    required property string removeIdentifier
                    required property string removeLabel
                    width: parent ? parent.width : 0
                    height: Math.max(33, rowItems.implicitHeight + 10)
                    RowLayout {
                        id: rowItems
                        anchors.fill: parent
                        anchors.leftMargin: 12
                        anchors.rightMargin: 6
                        anchors.topMargin: 5
                        anchors.bottomMargin: 5
                        spacing: 8
                        Row {
                            spacing: 4
                            Accessible.role: Accessible.StaticText
                            Accessible.name: markedRow.label
                            Accessible.description: "User-confirmed bad channel for local research inspection"
                            Text {
                                text: markedRow.label
                                textFormat: Text.PlainText
                                font.weight: Font.DemiBold
                                color: KitPalette.workspaceBadText
                            }
                            Text {
                                anchors.baseline: parent.children[0].baseline
                                text: "bad"
                                font.pointSize: KitMetrics.pointSize(11.5)
                                color: KitPalette.workspaceSecondaryText
                            }
                        }
                        KitPanelField {
                            Layout.fillWidth: true
                            placeholder: "Optional note"
                            identifier: markedRow.noteIdentifier
                            isInRow: true
                            text: markedRow.note
                            onEdited: (text) => section.model.setChannelNote(markedRow.channelIndex, text)
                        }
                        AbstractButton {
                            id: removeButton
                            objectName: markedRow.removeIdentifier
                            implicitWidth: 22
                            implicitHeight: 22
                            Accessible.name: markedRow.removeLabel
                            KitToolTip { text: markedRow.removeLabel; shown: removeButton.hovered }
                            contentItem: KitSymbol {
                                name: "xmark.circle.fill"
                                size: 13
                                color: KitPalette.workspaceTertiaryText
                            }
                            onClicked: section.model.setChannelMarkedBad(markedRow.channelIndex, false)
                        }
                    }
                    Rectangle {
                        visible: !markedRow.isLast
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: KitPalette.workspaceDividerLine
                    }
                }
            }
            Menu {
                id: markMenu
                MenuSeparator {
                    contentItem: Text {
                        text: "Included unless marked"
                        font.pointSize: KitMetrics.pointSize(11)
                        color: KitPalette.workspaceSecondaryText
                    }
                }
                Repeater {
                    model: section.info.menu || []
                    delegate: MenuItem {
                        required property var modelData
                        objectName: modelData.identifier
                        text: modelData.label
                        checkable: true
                        checked: modelData.isOn
                        onTriggered: section.model.setChannelMarkedBad(modelData.index, !modelData.isOn)
                    }
                }
                MenuSeparator {}
                MenuItem {
                    objectName: "MarkSelectedBadChannelsButton"
                    text: "Mark Selected Bad"
                    enabled: section.info.markSelectedEnabled === true
                    onTriggered: section.model.markSelectedBad()
                }
                MenuItem {
                    objectName: "ClearBadMarkingsButton"
                    text: "Clear Bad Markings"
                    enabled: section.info.clearEnabled === true
                    onTriggered: section.model.clearBadMarkings()
                }
            }
        }
    }

    // ---- the interpolation card ----
    // Made only where it shows, as the hand-marking card.
    Loader {
        active: !section.suggestOnly
        visible: active
        Layout.fillWidth: true
        sourceComponent: KitPanelCard {
            UserGuideMark.mark: "interpolate"
            KitPanelRow {
                label: "Interpolate in the result"
                detail: section.info.interpolateDetail || ""
                isLast: true
                KitPanelSwitch {
                    title: "Interpolate in the result"
                    identifier: "InterpolateBadChannelsToggle"
                    checked: section.info.interpolates === true
                    onToggled: section.model.setInterpolates(checked)
                }
            }
            Item {
                visible: section.present(section.info.planLine)
                width: parent.width
                height: visible ? planLine.implicitHeight + 9 : 0
                KitVisibleText {
                    id: planLine
                    x: 11
                    width: parent.width - 22
                    keeps: "status"
                    identifier: "InterpolationPlanLine"
                    text: parent.visible ? section.info.planLine : ""
                }
            }
        }
    }
}
