pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Nevoscan.Compact

// The compact Start Analysis panel in a sheet: Module, Range (tiles and the chosen range's strip,
// typed times or saved windows), Data source and Channels on one scrolling sheet, and the bottom
// bar with the summary and Analyze. Every choice is the launcher's (`launcher`); Cancel dismisses
// without storing; Analyze remembers the choices and hands the launch to the page that showed it.
PhoneSheet {
    id: sheet
    property PhoneStartAnalysisModel launcher: null

    objectName: "PhoneStartAnalysisSheet"
    fitsContent: false
    visible: launcher !== null
    onOpened: if (launcher) launcher.appeared()
    onClosed: sheet.dismissed()

    Item {
        objectName: "PhoneStartAnalysis"
        width: sheet.availableWidth
        height: sheet.availableHeight
        Accessible.role: Accessible.Pane

        PhoneSheetHeader {
            id: header
            width: parent.width
            title: "Start Analysis"
            subtitle: sheet.launcher ? sheet.launcher.subtitle : ""
            compact: false
            cancelTitle: "Cancel"
            guideArticle: { "mode": "topics", "title": "Start Analysis: Range, Channels and Module in One Panel" }
        }

        Flickable {
            id: body
            objectName: "StartAnalysisScroll"
            y: header.height
            width: parent.width
            height: parent.height - header.height - bar.height
            contentWidth: width
            contentHeight: column.height + 16
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            onMovementStarted: forceActiveFocus()

            Column {
                id: column
                width: body.width
                visible: sheet.launcher !== null

                PhoneFieldLabel { title: "Module"; topSpacing: 18 }
                PhoneCard {
                    width: parent.width
                    PhoneRowButton {
                        id: moduleButton
                        width: parent.width
                        height: moduleRow.implicitHeight
                        identifier: "AnalysisScopeModulePicker"
                        accessibleName: "Module, " + (sheet.launcher ? sheet.launcher.moduleTitle : "")
                        onClicked: moduleMenu.popup(moduleButton, 0, moduleButton.height)
                        PhoneModuleRow {
                            id: moduleRow
                            tall: true
                            icon: sheet.launcher ? sheet.launcher.moduleSymbol : ""
                            title: sheet.launcher ? sheet.launcher.moduleTitle : ""
                        }
                        PhoneMenu {
                            id: moduleMenu
                            PhoneMenuGroup {
                                Repeater {
                                    model: sheet.launcher ? sheet.launcher.modules : []
                                    delegate: PhoneMenuChoice {
                                        required property var modelData
                                        text: modelData.title
                                        isChosen: modelData.isChosen
                                        onTriggered: sheet.launcher.chooseModule(modelData.title)
                                    }
                                }
                            }
                        }
                    }
                }

                PhoneFieldLabel { title: "Range"; topSpacing: 18 }
                PhoneRangeTiles {
                    objectName: "AnalysisRangeTiles"
                    width: parent.width
                    tiles: {
                        const out = []
                        const given = sheet.launcher ? sheet.launcher.tiles : []
                        for (let i = 0; i < given.length; ++i)
                            out.push({ value: given[i].kind, title: given[i].title, line: given[i].line,
                                       isEnabled: given[i].isEnabled, identifier: given[i].identifier })
                        return out
                    }
                    selection: sheet.launcher ? sheet.launcher.kind : ""
                    onSelected: (value) => sheet.launcher.chooseKind(value)
                }

                // The chosen range's detail.
                Item {
                    visible: sheet.launcher !== null && sheet.launcher.showsStrip
                    width: parent.width
                    height: visible ? 10 + strip.height : 0
                    PhonePreprocessWindowStrip {
                        id: strip
                        x: 16
                        y: 10
                        width: parent.width - 32
                        stripSource: sheet.launcher ? sheet.launcher.activityStrip : undefined
                        recordingId: sheet.launcher ? sheet.launcher.recordingId : ""
                        start: sheet.launcher ? sheet.launcher.stripStart : 0
                        duration: sheet.launcher ? sheet.launcher.stripDuration : 0
                        total: sheet.launcher ? sheet.launcher.stripTotal : 0
                        isMovable: sheet.launcher ? sheet.launcher.stripMovable : false
                        label: sheet.launcher ? sheet.launcher.stripLabel : ""
                        identifier: "AnalysisScopeStrip"
                        onDragBegan: (x, width) => sheet.launcher.stripBegin(x, width)
                        onDragMoved: (translation) => sheet.launcher.stripMove(translation)
                        onDragEnded: sheet.launcher.stripEnd()
                        onAdjusted: (increment) => sheet.launcher.stripAdjust(increment)
                    }
                }
                Item {
                    visible: sheet.launcher !== null && sheet.launcher.showsTimeBoxes
                    width: parent.width
                    height: visible ? 10 + 40 : 0
                    Row {
                        x: 16
                        y: 10
                        width: parent.width - 32
                        spacing: 8
                        PhoneTimeBox {
                            width: (parent.width - 8) / 2
                            title: "Start"
                            identifier: "AnalysisScopeStart"
                            valueText: sheet.launcher ? sheet.launcher.startText : ""
                            onCommit: (text) => sheet.launcher.commitStart(text)
                        }
                        PhoneTimeBox {
                            width: (parent.width - 8) / 2
                            title: "End"
                            identifier: "AnalysisScopeEnd"
                            valueText: sheet.launcher ? sheet.launcher.endText : ""
                            onCommit: (text) => sheet.launcher.commitEnd(text)
                        }
                    }
                }
                Item {
                    visible: sheet.launcher !== null && sheet.launcher.kind === "Saved Window"
                    width: parent.width
                    height: visible ? 10 + windowsCard.height : 0
                    PhoneCard {
                        id: windowsCard
                        y: 10
                        width: parent.width
                        Repeater {
                            model: sheet.launcher ? sheet.launcher.savedWindows : []
                            delegate: Column {
                                id: windowEntry
                                required property int index
                                required property var modelData
                                width: parent ? parent.width : 0
                                PhoneSeparator { visible: windowEntry.index > 0; width: parent.width; leading: 48 }
                                PhoneSavedWindowRow {
                                    width: parent.width
                                    title: windowEntry.modelData.title
                                    line: windowEntry.modelData.line
                                    isOn: windowEntry.modelData.isOn
                                    onClicked: sheet.launcher.chooseSavedWindow(windowEntry.modelData.id)
                                }
                            }
                        }
                    }
                }

                PhoneFieldLabel { title: "Data source"; topSpacing: 18 }
                PhoneCard {
                    width: parent.width
                    PhoneRow {
                        title: "Source"
                        titleStyle: "plain"
                        PhonePressedButton {
                            id: sourceButton
                            identifier: "AnalysisDataSourceSelector"
                            accessibleName: "Data source, " + (sheet.launcher ? sheet.launcher.sourceShortName : "")
                            onClicked: sourceMenu.popup(sourceButton, 0, sourceButton.height)
                            PhonePickLabel { title: sheet.launcher ? sheet.launcher.sourceShortName : "" }
                            PhoneMenu {
                                id: sourceMenu
                                PhoneMenuGroup {
                                    Repeater {
                                        model: sheet.launcher ? sheet.launcher.dataSources : []
                                        delegate: PhoneMenuChoiceButton {
                                            required property var modelData
                                            text: modelData.title
                                            subtitle: modelData.subtitle
                                            isChosen: modelData.isChosen
                                            onTriggered: sheet.launcher.chooseDataSource(modelData.id)
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

                // Channels: the saved window's, read-only, or the analysable channels to tick.
                PhoneFieldLabel {
                    visible: sheet.launcher !== null && sheet.launcher.channelsFromWindow
                    title: "Channels"
                    note: sheet.launcher ? sheet.launcher.windowChannelsNote : ""
                    topSpacing: 18
                }
                Item {
                    visible: sheet.launcher !== null && !sheet.launcher.channelsFromWindow
                    width: parent.width
                    height: visible ? 18 + 17 + 7 : 0
                    Row {
                        x: 22
                        y: 18
                        width: parent.width - 44
                        height: 17
                        spacing: 12
                        Text {
                            id: channelsTitle
                            height: 17
                            verticalAlignment: Text.AlignVCenter
                            text: "Channels"
                            font: PhoneMetrics.font("fieldLabel")
                            color: PhonePalette.secondaryText
                            textFormat: Text.PlainText
                        }
                        Item {
                            width: Math.max(0, parent.width - channelsTitle.width - links.width - 24)
                            height: 1
                        }
                        Row {
                            id: links
                            spacing: 14
                            PhoneSectionLink {
                                title: "All"
                                identifier: "AnalysisScopeChannelsAll"
                                onClicked: sheet.launcher.allChannels()
                            }
                            PhoneSectionLink {
                                title: "None"
                                identifier: "AnalysisScopeChannelsNone"
                                onClicked: sheet.launcher.noChannels()
                            }
                            Text {
                                objectName: "AnalysisScopeChannelCount"
                                height: 17
                                verticalAlignment: Text.AlignVCenter
                                text: sheet.launcher ? sheet.launcher.channelCountText : ""
                                font: PhoneMetrics.font("timeBoxMedium14_5Digits")
                                color: PhonePalette.secondaryText
                                textFormat: Text.PlainText
                            }
                        }
                    }
                }
                PhonePreprocessChannelChips {
                    objectName: "AnalysisScopeChannels"
                    width: parent.width
                    channels: sheet.launcher ? sheet.launcher.channels : []
                    readOnly: sheet.launcher !== null && sheet.launcher.channelsFromWindow
                    onToggle: (index) => sheet.launcher.toggleChannel(index)
                }
                Item {
                    visible: sheet.launcher !== null && sheet.launcher.notInSourceLine.length > 0
                    width: parent.width
                    height: visible ? 8 + notInSource.implicitHeight : 0
                    PhoneInfoLine {
                        id: notInSource
                        objectName: "AnalysisScopeChannelsNotInSource"
                        x: 22
                        y: 8
                        width: parent.width - 44
                        icon: "info.circle"
                        tint: PhonePalette.secondaryText
                        text: sheet.launcher ? sheet.launcher.notInSourceLine : ""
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
            note: sheet.launcher ? sheet.launcher.summary : ""
            PhoneButton {
                Layout.fillWidth: true
                text: "Analyze"
                kind: "primary"
                inSheet: true
                identifier: "AnalyzeSelectedScopeButton"
                enabled: sheet.launcher !== null && sheet.launcher.canAnalyze
                onClicked: sheet.launcher.analyze()
            }
        }
    }
}
