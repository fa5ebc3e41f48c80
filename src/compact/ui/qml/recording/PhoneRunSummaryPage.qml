import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Nevoscan.Compact

// The summary of a saved run that cannot be shown as its module page: the title and save time,
// the warning line, five facts, the link to its data and processing history, Recompute (the
// module page on the run's range, source, channels and filter) and "Delete Run…" in its menu.
PhonePage {
    id: page
    required property PhoneSavedRunModel run
    // The stack the saved-run page is on (this page is drawn inside it).
    property var stack: null
    // The window's compact model, which keeps the route Recompute opens.
    property CompactWindowModel compact: null

    objectName: "SavedRunSummaryPage"
    hidesTabBar: true

    Connections {
        target: page.run
        function onRecomputed() {
            if (!page.stack) return
            const routeId = page.compact ? page.compact.keepRecomputeRoute(page.run) : ""
            if (routeId.length > 0)
                page.stack.push(page.compact.routeShowsPowerSpectrum(routeId) ? powerSpectrumPage : moduleShellPage,
                                { compact: page.compact, routeId: routeId })
            else
                page.stack.push(unavailablePage, { title: page.run.moduleTitle })
        }
        function onDismissRequested() {
            if (page.stack && page.stack.depth > 1) page.stack.pop()
        }
    }
    Component {
        id: moduleShellPage
        PhoneModuleShellPage {}
    }
    Component {
        id: powerSpectrumPage
        PhonePowerSpectrumPage {}
    }
    // Recompute after the run or its recording went.
    Component {
        id: unavailablePage
        PhoneUnavailablePage { hidesTabBar: true }
    }
    Component {
        id: historyPage
        PhoneProvenancePage {
            required property PhoneSavedRunModel source
            history: source.makeHistory(this)
        }
    }

    PhonePageHeader {
        id: header
        width: parent.width
        title: page.run.title
        subtitle: page.run.savedText
        leading: "back"
        titleInset: 66
        navigationStack: page.stack
        PhoneRoundMenu {
            icon: "ellipsis"
            label: "More"
            style: "plain"
            identifier: "SavedRunMoreMenu"
            PhoneDeleteMenuItem {
                text: "Delete Run\u2026"
                onRequested: page.run.requestDelete()
            }
        }
    }

    Flickable {
        id: scroller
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
            width: scroller.width
            Item { width: 1; height: 12 }
            PhoneWarningLine {
                x: 22
                width: parent.width - 44
                text: page.run.warningLine
            }
            Item { width: 1; height: 10 }
            PhoneCard {
                width: parent.width
                Repeater {
                    model: page.run.facts
                    delegate: Column {
                        id: fact
                        required property int index
                        required property string label
                        required property string value
                        width: parent ? parent.width : 0
                        PhoneSeparator { visible: fact.index > 0; width: parent.width; leading: 18 }
                        PhoneFactRow { width: parent.width; label: fact.label; value: fact.value }
                    }
                }
            }
            Item { width: 1; height: 10 }
            PhoneCard {
                width: parent.width
                PhoneRowButton {
                    width: parent.width
                    height: historyRow.implicitHeight
                    identifier: "SavedRunHistory"
                    accessibleName: "Data & Processing History"
                    onClicked: if (page.stack) page.stack.push(historyPage, { source: page.run })
                    PhoneRow {
                        id: historyRow
                        title: "Data & Processing History"
                        icon: "list.number"
                        titleStyle: "label"
                        showsChevron: true
                    }
                }
            }
        }
    }

    PhoneBottomBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        PhoneButton {
            Layout.fillWidth: true
            text: "Recompute"
            kind: "primary"
            identifier: "SavedRunRecompute"
            enabled: page.run.canRecompute
            onClicked: page.run.recompute()
        }
    }

    PhoneConfirmDelete {
        objectName: "SavedRunDeleteConfirmation"
        item: page.run.hasDelete ? page.run.runId : null
        titleOf: function(item) { return page.run.deleteTitle }
        messageOf: function(item) { return page.run.deleteMessage }
        actionTitleOf: function(item) { return "Delete Run" }
        onPerform: page.run.confirmDelete()
        onFinished: if (page.run.hasDelete) page.run.closeDelete()
    }
}
