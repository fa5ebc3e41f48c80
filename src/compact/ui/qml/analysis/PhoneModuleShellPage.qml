pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// The compact page of one analysis module other than the power spectrum, for a route the window
// keeps (`routeId`), showing a saved run when `runId` names one. Its view-model (made here from
// `compact`) composes the module's page core and its compact content; this page draws it in the
// result-page frame: the figure cards and the tables the Figures page shows, the table cards, the
// Parameters page (the setting rows, the channel picker and the module's own QML, if any), the
// More menu, the export sheet, the rename prompt, the delete confirmation and the share sheet.
PhonePage {
    id: page
    property CompactWindowModel compact: null
    property string routeId: ""
    property string runId: ""
    // The stack the page is on and whether it is the stack's current page: its own place there,
    // unless a page that holds it (a saved run's) gives its own.
    property var stack: StackView.view
    property bool isActive: StackView.status === StackView.Active
    // Made once, a child of this page.
    property PhoneModulePageModel model: compact ? compact.makeModulePage(page, routeId, runId) : null
    readonly property var article: model ? PhoneGuideRules.moduleArticleKey(model.title) : ({})
    readonly property bool hasArticle: article !== undefined && article !== null && article.title !== undefined
                                       && PhoneGuideRules.hasEntry(article.mode, article.title)

    objectName: "PhoneModuleShellPage"
    hidesTabBar: true

    Component.onCompleted: if (model) model.appear()
    Component.onDestruction: if (model) model.disappear()

    Connections {
        target: page.model
        function onShareRequested(file, title) { shareSheet.share("file://" + file, title, null) }
        function onDismissRequested() { page.leave() }
        function onPresentationChanged() {
            // "Data & Processing History" pushes its page; coming back clears the flag.
            if (page.model.showsHistory && page.stack && page.isActive) {
                const history = page.compact ? page.compact.makeModuleHistory(page, page.model) : null
                page.model.showsHistory = false
                if (history) page.stack.push(historyPage, {history: history})
            }
            const wants = page.model.sheet === "export"
            if (wants && !exportSheet.opened) exportSheet.open()
            else if (!wants && exportSheet.opened) exportSheet.close()
        }
    }

    function leave() {
        const stack = page.stack
        if (stack && stack.depth > 1) stack.pop()
    }

    PhoneAnalysisModulePage {
        id: frame
        anchors.fill: parent
        visible: page.model !== null && page.model.isAvailable
        title: page.model ? page.model.title : ""
        subtitle: page.model ? page.model.subtitle : ""
        rangeText: page.model ? page.model.rangeText : ""
        lengthText: page.model ? page.model.lengthText : ""
        lineText: page.model ? page.model.lineText : ""
        stretches: page.model ? page.model.stretches : []
        duration: page.model ? page.model.duration : 0
        recordingId: page.model ? page.model.recordingId : ""
        resultState: page.model ? page.model.resultState : "none"
        page: page.model ? page.model.page : 0
        views: page.model ? page.model.views : []
        viewSelection: page.model ? page.model.viewSelection : -1
        progress: page.model ? page.model.progress : null
        notices: page.model ? page.model.notices : []
        isSavedRun: page.model ? page.model.isSavedRun : false
        canSave: page.model ? page.model.canSave : false
        canExport: page.model ? page.model.canExport : false
        saveTitle: page.model ? page.model.saveTitle : "Save Run"
        helpArticle: page.hasArticle ? page.article.title : ""
        stack: page.stack
        onBack: page.leave()
        onChange: page.model.sheet = "change"
        onExportRequested: page.model.sheet = "export"
        onSave: page.model.save()
        onPageSelected: index => page.model.page = index
        onViewSelected: index => page.model.selectView(index)
        onCancelCompute: page.model.cancelCompute()
        onHelpRequested: guideCover.openOn(page.article)

        figures: Component {
            Column {
                objectName: "ModuleFiguresPage"
                width: frame.width
                spacing: 10
                PhoneNoteLine {
                    visible: !page.model.hasResult
                    text: "Computing this range."
                }
                PhoneFigureCards {
                    visible: page.model.hasResult
                    width: parent.width
                    pageModel: page.model.hasResult ? page.model.figurePage : null
                    viewBottom: frame.contentViewBottom
                    // A figure's link acts through the module ("Open in Viewer" of the overview).
                    onLinkActivated: identifier => page.model.setSetting(identifier, "")
                }
                Loader {
                    active: page.model.hasResult && page.model.extraFigures.length > 0
                    width: parent.width
                    source: active ? Qt.resolvedUrl(page.model.extraFigures) : ""
                    onLoaded: item.shell = page.model
                }
                Repeater {
                    model: page.model.hasResult ? page.model.figureTables : []
                    delegate: PhoneTableCard {
                        required property var modelData
                        title: modelData.title
                        caption: modelData.caption
                        columns: modelData.columns
                        rows: modelData.rows
                        weights: modelData.weights
                        nameWidth: 40
                        identifier: "AnalysisFigureTable-" + modelData.title
                        topSpacing: 0
                    }
                }
            }
        }
        tables: Component {
            Column {
                objectName: "ModuleTablesPage"
                width: frame.width
                Repeater {
                    model: page.model.tables
                    delegate: Column {
                        id: tableBlock
                        required property var modelData
                        width: parent.width
                        Item { width: 1; height: 10 }
                        PhoneTableCard {
                            title: tableBlock.modelData.title
                            caption: tableBlock.modelData.caption
                            columns: tableBlock.modelData.columns
                            rows: tableBlock.modelData.rows
                            weights: tableBlock.modelData.weights
                            nameWidth: 40
                            topSpacing: 10
                        }
                    }
                }
            }
        }
        parameters: Component {
            Column {
                objectName: "ModuleParametersPage"
                width: frame.width
                PhoneRecomputeLine {}
                Item { width: 1; height: page.model.settings.length > 0 ? 10 : 0 }
                PhoneCard {
                    visible: page.model.settings.length > 0
                    keepsSideMargins: true
                    Column {
                        width: parent.width
                        Repeater {
                            model: page.model.settings
                            delegate: Column {
                                id: settingRow
                                required property int index
                                required property var modelData
                                width: parent.width
                                PhoneSeparator {
                                    visible: settingRow.index > 0
                                    leading: 18
                                }
                                PhoneSettingRow {
                                    width: parent.width
                                    row: settingRow.modelData
                                    onChosen: value => page.model.setSetting(settingRow.modelData.identifier, value)
                                }
                            }
                        }
                    }
                }
                PhoneModuleChannels {
                    visible: page.model.showsChannelPicker
                    width: parent.width
                    channels: page.model.channels
                    countText: page.model.channelCountText
                    onToggle: index => page.model.toggleChannel(index)
                    onAll: page.model.selectAllChannels()
                    onNone: page.model.selectNoChannels()
                }
                Loader {
                    active: page.model.extraParameters.length > 0
                    width: parent.width
                    source: active ? Qt.resolvedUrl(page.model.extraParameters) : ""
                    onLoaded: item.shell = page.model
                }
            }
        }

        // The More menu: the saved run's actions, the page's, the handoff and the safety notices,
        // each a section only while it has entries.
        PhoneModuleMenuSection { shell: page.model; section: 0; onNotices: noticesMenu.popup() }
        PhoneModuleMenuSection { shell: page.model; section: 1; onNotices: noticesMenu.popup() }
        PhoneModuleMenuSection { shell: page.model; section: 2; onNotices: noticesMenu.popup() }
        PhoneModuleMenuSection { shell: page.model; section: 3; onNotices: noticesMenu.popup() }
    }

    // A route this window does not keep, or a module without a page here: the page says so.
    Item {
        objectName: "ModuleUnavailable"
        anchors.fill: parent
        visible: !frame.visible
        PhonePageHeader {
            id: unavailableHeader
            title: "Analysis"
            leading: "back"
            onBack: page.leave()
        }
        PhoneEmptyState {
            anchors.verticalCenter: parent.verticalCenter
            icon: "chart.xyaxis.line"
            title: "Analysis Unavailable"
            line: "This analysis cannot be opened for this recording. Go back and start it again from the Analysis tab."
        }
    }

    PhoneSheet {
        id: exportSheet
        objectName: "ModuleExportSheet"
        onClosed: if (page.model && page.model.sheet === "export") page.model.sheet = ""
        PhoneModuleExportPanel {
            model: page.model
            maximumHeight: exportSheet.fittedRoom
        }
    }

    // The change sheet: the Start Analysis launcher, whose Analyze re-runs this page's module.
    PhoneBoundLoader {
        active: page.model !== null && page.model.sheet === "change"
        sourceComponent: PhoneStartAnalysisSheet {
            objectName: "ModuleChangeSheet"
            launcher: page.model.makeChangeSheet(this)
            onDismissed: if (page.model.sheet === "change") page.model.sheet = ""
        }
    }
    // "Open in Viewer": the recording in the compact viewer at the range's start.
    PhoneCover {
        id: viewerCover
        objectName: "ModuleViewerCover"
        visible: page.model !== null && page.model.sheet === "viewer"
        onDismissed: if (page.model.sheet === "viewer") page.model.sheet = ""
        onClosed: if (page.model.sheet === "viewer") page.model.sheet = ""
        CompactEnvironment.phoneViewerClose: function() { viewerCover.dismiss() }
        // By its file: the viewer's own pages push this page, so the type cannot be named here.
        Loader {
            id: viewerLoader
            anchors.fill: parent
            readonly property bool wanted: page.model !== null && page.model.sheet === "viewer"
            onWantedChanged: {
                if (wanted)
                    setSource(Qt.resolvedUrl("../viewer/PhoneViewerHost.qml"),
                              {compact: page.compact, recordingId: page.model.recordingId,
                               start: page.model.viewerStart})
                else
                    source = ""
            }
        }
    }
    Component {
        id: historyPage
        PhoneProvenancePage {}
    }
    // "Create Research Handoff…": the result's own handoff, frozen to its source, range and
    // channels; closing it clears the flag.
    PhoneBoundLoader {
        active: page.model !== null && page.model.showsHandoff && page.compact !== null
        sourceComponent: PhoneResearchHandoffSheet {
            objectName: "ModuleHandoffSheet"
            compact: page.compact
            sheets: page.compact.makeSheets(this)
            recordingId: page.model.recordingId
            model: page.compact.makeModuleHandoff(this, page.model)
            onDismissed: page.model.showsHandoff = false
        }
    }

    PhoneNameAlert {
        objectName: "ModuleRenameAlert"
        request: page.model && page.model.isRenaming
                 ? {id: page.model.shownRunId, title: "Rename Run", message: "", actionTitle: "Rename",
                    initial: page.model.renameInitial}
                 : null
        onSaved: (request, text) => page.model.rename(text)
        onFinished: page.model.closeRename()
    }

    PhoneConfirmDelete {
        objectName: "ModuleDeleteAlert"
        item: page.model && page.model.isDeleting ? page.model.deleteTitle : null
        titleOf: function(item) { return item }
        messageOf: function(item) { return page.model ? page.model.deleteMessage : "" }
        actionTitleOf: function(item) { return "Delete Run" }
        onPerform: page.model.confirmDelete()
        onFinished: page.model.closeDelete()
    }

    // The safety notices' submenu: one entry a notice, each once; choosing one does nothing.
    PhoneMenu {
        id: noticesMenu
        objectName: "ModuleSafetyNotices"
        x: parent.width - width - 16
        y: 60
        Repeater {
            model: page.model ? page.model.safetyNotices : []
            delegate: PhoneMenuChoice {
                required property int index
                required property string modelData
                objectName: "ModuleSafetyNotice-" + index
                text: modelData
            }
        }
    }

    PhoneGuideCover { id: guideCover }
    PhoneShareSheet { id: shareSheet }
}
