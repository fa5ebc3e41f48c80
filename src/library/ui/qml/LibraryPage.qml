import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.Library

// The Library home section: the header bar with the recording count and the toolbar, the import
// status row, the recording table (sort header, rows, drop hint) and, beside it, the recording
// column of the selected recording. Everything it shows comes from its controller, which the
// window model makes for the page.
Item {
    id: page
    objectName: "RecordingLibraryView"
    property var workspace
    readonly property LibraryPageController controller: workspace ? workspace.makeLibraryPage(page) : null

    Binding { target: page.controller; property: "width"; value: page.width }
    LibraryStyle { id: looks }

    readonly property bool isEmpty: controller.recordingCount === 0
    readonly property bool showsColumn: controller.hasSelection
    // Whether the Get Started steps are open.
    property bool isGetStartedShown: false
    onIsEmptyChanged: if (!isEmpty) isGetStartedShown = false

    // Menus and confirmations work on the row they were opened for.
    property var menuRow: ({})

    // The list's keys, with the focus on the page or a row: the arrows move the selection through
    // the listed recordings (the row comes into view), Return opens the selected one in its tab.
    Keys.onUpPressed: (event) => page.moveSelection(-1, event)
    Keys.onDownPressed: (event) => page.moveSelection(1, event)
    Keys.onReturnPressed: (event) => { event.accepted = controller.openSelected() }
    Keys.onEnterPressed: (event) => { event.accepted = controller.openSelected() }
    function moveSelection(step, event) {
        const row = controller.moveSelection(step)
        if (row >= 0) list.positionViewAtIndex(row, ListView.Contain)
        event.accepted = true
    }

    // ---- list column ------------------------------------------------------------------------
    Rectangle {
        id: listColumn
        x: 0
        width: page.showsColumn ? page.width - controller.columnWidth - 1 : page.width
        height: page.height
        color: looks.ground

        TapHandler { onTapped: page.forceActiveFocus() }

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            // Header bar.
            Item {
                id: bar
                Layout.fillWidth: true
                Layout.preferredHeight: 52
                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: looks.hairline }
                RowLayout {
                    id: barRow
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    spacing: 8
                    Text {
                        id: barTitle
                        text: "Recordings"
                        font.pointSize: looks.pt(17)
                        font.weight: 650
                        color: looks.text
                        Accessible.role: Accessible.Heading
                    }
                    Text {
                        id: barCount
                        objectName: "LibraryRecordingCount"
                        visible: !page.isEmpty
                        text: String(controller.recordingCount)
                        font.pointSize: looks.pt(13)
                        color: looks.subtleText
                    }
                    Item { id: barSpace; Layout.fillWidth: true; Layout.minimumWidth: 8 }
                    // Only while the library is empty, in place of the toolbar; the first import
                    // takes it away with its popover.
                    Loader {
                        active: page.isEmpty
                        visible: active
                        sourceComponent: WorkspaceGetStartedButton {
                            isShown: page.isGetStartedShown
                            onIsShownChanged: page.isGetStartedShown = isShown
                            texts: controller.emptyTexts
                            steps: controller.getStartedSteps
                        }
                    }
                    Loader {
                        active: !page.isEmpty
                        visible: active
                        sourceComponent: toolbar
                        property int level: page.toolbarLevel
                        property bool measuring: false
                    }
                }
                // The toolbar at each level of detail but the last (the one taken when none
                // fits), measured but never shown; none while the library is empty, which shows
                // no toolbar.
                Repeater {
                    id: measures
                    model: page.isEmpty ? 0 : 2
                    Loader {
                        required property int index
                        visible: false
                        sourceComponent: toolbar
                        property int level: index
                        property bool measuring: true
                    }
                }
            }

            // Import status.
            Rectangle {
                objectName: "LibraryImportStatus"
                visible: controller.isImporting
                Layout.fillWidth: true
                Layout.preferredHeight: visible ? importRow.implicitHeight + 20 : 0
                color: KitPalette.withOpacity(looks.accent, 0.06)
                // Made while an import runs.
                Loader {
                    id: importRow
                    anchors.fill: parent
                    anchors.margins: 16
                    anchors.topMargin: 10
                    anchors.bottomMargin: 10
                    active: controller.isImporting
                    sourceComponent: RowLayout {
                        spacing: 12
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 3
                            ProgressBar {
                                Layout.fillWidth: true
                                from: 0
                                to: 1
                                indeterminate: controller.importFraction === undefined
                                value: controller.importFraction !== undefined ? controller.importFraction : 0
                            }
                            Text {
                                text: controller.importStatusLabel
                                textFormat: Text.PlainText
                                font.pointSize: looks.pt(11.5)
                                color: looks.text
                            }
                        }
                        KitButton {
                            objectName: "CancelImportButton"
                            text: "Cancel Import"
                            onClicked: controller.cancelImport()
                        }
                    }
                }
            }

            // Empty library, made while it is.
            Loader {
                active: page.isEmpty
                visible: active
                Layout.fillWidth: true
                Layout.fillHeight: true
                sourceComponent: WorkspaceEmptyLibrary {
                    texts: controller.emptyTexts
                    sampleButton: controller.sampleButton
                    importKeys: controller.importKeysText
                    onImportFiles: controller.presentImporter()
                    onOpenSample: controller.openSampleRecording()
                }
            }

            // The column titles, made while the library holds a recording.
            Loader {
                active: !page.isEmpty
                visible: active
                Layout.fillWidth: true
                sourceComponent: LibraryTableHeader {
                    page: controller
                    density: controller.density
                }
            }

            ListView {
                id: list
                objectName: "LibraryList"
                visible: !page.isEmpty
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                interactive: false
                boundsBehavior: Flickable.StopAtBounds
                model: controller.rows
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                WheelHandler {
                    orientation: Qt.Vertical
                    onWheel: (event) => {
                        const step = event.pixelDelta.y !== 0 ? event.pixelDelta.y : event.angleDelta.y / 120 * 48
                        const top = list.originY
                        const bottom = Math.max(top, list.contentHeight + top - list.height)
                        list.contentY = Math.max(top, Math.min(bottom, list.contentY - step))
                    }
                }
                header: Item {
                    width: list.width
                    height: message.text.length > 0 ? message.implicitHeight + 32 : 0
                    Text {
                        id: message
                        objectName: "HomeRecordingsNoMatches"
                        x: 16
                        y: 16
                        width: parent.width - 32
                        visible: text.length > 0
                        text: controller.emptyResultMessage
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pointSize: looks.pt(13)
                        color: KitPalette.platformSecondary
                    }
                }
                delegate: LibraryRowItem {
                    width: list.width
                    library: page
                }
            }

            // Drop hint.
            Item {
                visible: !page.isEmpty
                Layout.fillWidth: true
                Layout.preferredHeight: 76 + 14 + 16
                Rectangle {
                    objectName: "LibraryDropHint"
                    x: 16
                    y: 14
                    width: parent.width - 32
                    height: 76
                    radius: 12
                    color: "transparent"
                    // The dashed line around the hint.
                    Canvas {
                        anchors.fill: parent
                        property color line: looks.dropHintBorder
                        onLineChanged: requestPaint()
                        onWidthChanged: requestPaint()
                        onPaint: {
                            const ctx = getContext("2d")
                            ctx.reset()
                            ctx.strokeStyle = line
                            ctx.lineWidth = 1.5
                            ctx.setLineDash([4, 3.33])
                            const r = 12, w = width - 1.5, h = height - 1.5
                            ctx.beginPath()
                            ctx.roundedRect(0.75, 0.75, w, h, r, r)
                            ctx.stroke()
                        }
                    }
                    Row {
                        anchors.centerIn: parent
                        spacing: 10
                        KitSymbol {
                            name: "square.and.arrow.down"
                            size: 13
                            color: looks.secondaryText
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        TextMetrics { id: hintMetrics; font: hintText.font; text: hintText.text }
                        Text {
                            id: hintText
                            width: Math.min(Math.ceil(hintMetrics.advanceWidth) + 1, listColumn.width - 32 - 60)
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignHCenter
                            text: "Drop EDF, BDF or CSV files anywhere in this window, or press " + page.importKeys
                            font.pointSize: looks.pt(13)
                            color: looks.secondaryText
                        }
                    }
                }
            }
        }
    }

    readonly property string importKeys: "Ctrl+O"

    // The first toolbar level that fits the space left in the bar; level 2 when none does.
    readonly property real toolbarRoom: bar.width - 32 - barTitle.implicitWidth
                                        - (barCount.visible ? barCount.implicitWidth + 8 : 0) - 16
    readonly property int toolbarLevel: {
        const measured = measures.count
        for (let i = 0; i < measured; ++i) {
            const m = measures.itemAt(i)
            if (m && m.item && m.item.implicitWidth <= toolbarRoom) return i
        }
        return 2
    }

    Component {
        id: toolbar
        Row {
            id: tools
            spacing: 8
            // Read through the item that holds it (a parent or a loader): its own properties are out of qmllint's sight.
            // qmllint disable type
            readonly property int lvl: parent ? parent.level : 0
            readonly property bool measured: parent ? parent.measuring : true
            // qmllint enable type
            function named(name) { return measured ? "" : name }

            KitButton {
                objectName: tools.named("LibraryStarredOnlyButton")
                isOn: page.workspace ? page.workspace.libraryStarredOnly : false
                text: isOn ? "\u2605" : "\u2606"
                Accessible.name: "Starred only"
                Accessible.checked: isOn
                ToolTip.visible: hovered && !tools.measured
                ToolTip.text: isOn ? "Show All Recordings" : "Show Starred Only"
                onClicked: controller.toggleStarredOnly()
            }
            KitButton {
                id: sortButton
                objectName: tools.named("HomeRecordingsSortMenu")
                isQuiet: true
                text: (tools.lvl === 0 ? "Sort: " : "") + controller.sortShortTitle + " \u25BE"
                Accessible.name: "Sort"
                ToolTip.visible: hovered && !tools.measured
                ToolTip.text: "Sort"
                onClicked: sortMenu.popup(sortButton, 0, sortButton.height)
            }
            KitButton {
                objectName: tools.named("LibraryNewPatientButton")
                text: tools.lvl === 0 && controller.density !== "compact" ? "\u2295  New Subject" : "\u2295"
                Accessible.name: "New Subject"
                ToolTip.visible: hovered && !tools.measured
                ToolTip.text: "New Subject (Ctrl+Alt+N)"
                onClicked: controller.createSubject("")
            }
            KitButton {
                objectName: tools.named("LibraryImportButton")
                isProminent: true
                enabled: !controller.libraryRecoveryRequired
                text: tools.lvl === 0 ? "+  Import   " + page.importKeys : (tools.lvl === 1 ? "+  Import" : "+")
                Accessible.name: "Import"
                ToolTip.visible: hovered && !tools.measured
                ToolTip.text: "Import (" + page.importKeys + ")"
                onClicked: controller.presentImporter()
            }
        }
    }

    Menu {
        id: sortMenu
        objectName: "LibrarySortMenu"
        title: "Sort"
        Repeater {
            model: controller.sortMenu
            MenuItem {
                required property var modelData
                required property int index
                text: modelData.title
                checkable: true
                checked: controller.sortColumn === modelData.column && controller.sortAscending === modelData.ascending
                onTriggered: controller.chooseSort(index)
            }
        }
    }

    // ---- recording column -------------------------------------------------------------------
    Rectangle {
        visible: page.showsColumn
        x: listColumn.width
        width: 1
        height: page.height
        color: looks.border
    }
    Loader {
        id: columnLoader
        active: page.showsColumn
        visible: active
        x: listColumn.width + 1
        width: controller.columnWidth
        height: page.height
        sourceComponent: RecordingColumn {
            workspace: page.workspace
            recordingId: page.controller.selectedRecordingId
            presentation: "libraryColumn"
        }
    }

    // ---- menus ------------------------------------------------------------------------------
    // What a menu shows and acts on: the row as it was when the menu opened.
    function rowSnapshot(rowData) {
        return ({itemId: rowData.itemId, kind: rowData.kind, name: rowData.name, isPinned: rowData.isPinned,
                 isStarred: rowData.isStarred, isReviewed: rowData.isReviewed, isCollapsed: rowData.isCollapsed})
    }
    function openRecordingMenu(rowData, anchor) {
        menuRow = rowSnapshot(rowData)
        recordingMenu.popup(anchor)
    }
    function openPatientMenu(rowData, anchor) {
        menuRow = rowSnapshot(rowData)
        patientMenu.popup(anchor)
    }

    Menu {
        id: recordingMenu
        objectName: "LibraryRecordingMenu"
        MenuItem { text: "Open in Tab"; onTriggered: controller.open(page.menuRow.itemId) }
        MenuSeparator {}
        MenuItem {
            text: page.menuRow.isPinned === true ? "Unpin" : "Pin to Top"
            onTriggered: controller.togglePin(page.menuRow.itemId)
        }
        MenuItem {
            text: page.menuRow.isStarred === true ? "Remove Star" : "Star"
            onTriggered: controller.toggleStar(page.menuRow.itemId)
        }
        Menu {
            id: moveMenu
            objectName: "LibraryMoveToMenu"
            title: "Move to"
            property var targets: recordingMenu.visible ? controller.moveTargets(page.menuRow.itemId || "") : []
            Instantiator {
                model: moveMenu.targets
                delegate: MenuItem {
                    required property var modelData
                    text: modelData.name
                    checkable: true
                    checked: modelData.isCurrent
                    onTriggered: controller.moveRecording(page.menuRow.itemId, modelData.id)
                }
                onObjectAdded: (index, object) => moveMenu.insertItem(index, object)
                onObjectRemoved: (index, object) => moveMenu.removeItem(object)
            }
            MenuSeparator { visible: moveMenu.targets.length > 0; height: visible ? implicitHeight : 0 }
            MenuItem { text: "New Subject\u2026"; onTriggered: controller.createSubject(page.menuRow.itemId) }
            MenuItem {
                readonly property bool shown: recordingMenu.visible && controller.isInExistingPatient(page.menuRow.itemId || "")
                visible: shown
                height: shown ? implicitHeight : 0
                text: "Remove from Subject"
                onTriggered: controller.moveRecording(page.menuRow.itemId, "")
            }
        }
        MenuSeparator {}
        MenuItem { text: "Rename\u2026"; onTriggered: controller.startRecordingRename(page.menuRow.itemId) }
        MenuItem {
            visible: page.menuRow.isReviewed !== true
            height: visible ? implicitHeight : 0
            text: "Mark Reviewed"
            onTriggered: controller.markReviewed(page.menuRow.itemId)
        }
        MenuItem { text: "Copy Name"; onTriggered: controller.copyName(page.menuRow.itemId) }
        MenuSeparator {}
        MenuItem {
            objectName: "LibraryRecordingDeleteItem"
            text: "Delete\u2026"
            palette.windowText: KitPalette.platformRed
            onTriggered: controller.requestDelete(page.menuRow.itemId)
        }
    }

    Menu {
        id: patientMenu
        objectName: "LibraryPatientMenu"
        MenuItem { text: "Rename\u2026"; onTriggered: controller.startPatientRename(page.menuRow.itemId) }
        MenuItem {
            text: page.menuRow.isPinned === true ? "Unpin" : "Pin to Top"
            onTriggered: controller.togglePatientPin(page.menuRow.itemId)
        }
        MenuItem {
            text: page.menuRow.isCollapsed === true ? "Show Recordings" : "Fold"
            onTriggered: controller.toggleCollapsed(page.menuRow.itemId)
        }
        MenuSeparator {}
        MenuItem {
            objectName: "LibraryPatientDeleteItem"
            text: "Delete Subject\u2026"
            onTriggered: controller.requestPatientDelete(page.menuRow.itemId)
        }
    }

    // ---- confirmations ----------------------------------------------------------------------
    // Made the first time a deletion asks for one (a launch shows none), kept after that.
    Loader {
        id: confirmations
        active: false
        sourceComponent: Item {
            KitDeleteConfirmation {
                objectName: "LibraryDeleteRecordingAlert"
                title: "Delete this recording?"
                presented: controller.hasPendingDelete
                actionTitle: controller.pendingDeleteTitle
                message: "This permanently removes the anonymised EDF copy and any local analysis runs, preprocessing runs, excluded windows, and export records for this recording. This cannot be undone."
                onConfirmed: controller.confirmDelete()
                onCancelled: controller.cancelDelete()
                onDismissed: controller.cancelDelete()
            }
            KitDeleteConfirmation {
                objectName: "LibraryDeleteSubjectAlert"
                title: "Delete this subject?"
                presented: controller.hasPendingPatientDelete
                actionTitle: controller.pendingPatientDeleteTitle
                message: controller.pendingPatientDeleteMessage
                onConfirmed: controller.confirmPatientDelete()
                onCancelled: controller.cancelPatientDelete()
                onDismissed: controller.cancelPatientDelete()
            }
        }
    }
    function makeConfirmationsWhenAsked() {
        if (controller.hasPendingDelete || controller.hasPendingPatientDelete) confirmations.active = true
    }
    Component.onCompleted: makeConfirmationsWhenAsked()
    Connections {
        target: controller
        function onPendingDeleteChanged() { page.makeConfirmationsWhenAsked() }
    }

    // A new subject's header comes into view for its rename.
    Connections {
        target: controller
        function onRenameChanged() {
            // Qt 6.4's qmllint takes Qt.callLater for a property, not a method.
            // qmllint disable type
            Qt.callLater(() => {
            // qmllint enable type
                const row = controller.renamingPatientRow()
                if (row >= 0) list.positionViewAtIndex(row, ListView.Center)
            })
        }
    }
}
