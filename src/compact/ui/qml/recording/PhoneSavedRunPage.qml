pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// A saved analysis run in the compact layout: the summary page (a legacy run, or a run whose
// recording is gone), the run's saved result once its checksum is verified, "Saved Result Not
// Verified" with the failure, "Verifying the saved result." while the check runs, or "Analysis
// Run Unavailable" when the run is gone. The run's page holds the module page: it hands it the
// stack and its own place there.
PhonePage {
    id: page
    required property PhoneHomeModel home
    required property string runId
    // The window's compact model, which keeps the route of the run's module page.
    property CompactWindowModel compact: null
    readonly property PhoneSavedRunModel run: home.makeSavedRun(page, runId)
    // The page shown: the run's, but the run gone only a turn later and not while this page
    // leaves, so a page that deleted its own run goes with what it showed (`held`).
    property string held: ""
    property bool showsGone: false
    readonly property string shownPage: run.page === "unavailable" && !showsGone && held.length > 0 ? held : run.page
    readonly property bool leaving: StackView.status === StackView.Deactivating
    // The stack the page is on and whether it is its current page, for the page it holds.
    readonly property var stackView: StackView.view
    readonly property bool isCurrent: StackView.status === StackView.Active

    objectName: "PhoneSavedRunPage-" + shownPage
    hidesTabBar: true

    function follow() {
        if (page.run.page !== "unavailable") page.held = page.run.page
        else goneLater.restart()
    }
    Timer {
        id: goneLater
        interval: 0
        onTriggered: if (!page.leaving && page.run.page === "unavailable") page.showsGone = true
    }
    Component.onCompleted: follow()
    StackView.onActivated: follow()
    Connections {
        target: page.run
        function onChanged() { page.follow() }
    }

    PhoneBoundLoader {
        anchors.fill: parent
        fillsWidth: true
        fillsHeight: true
        sourceComponent: page.shownPage === "summary" ? summary
                       : page.shownPage === "savedResult" ? savedResult
                       : page.shownPage === "notVerified" ? notVerified
                       : page.shownPage === "verifying" ? verifying : unavailable
    }

    Component {
        id: summary
        PhoneRunSummaryPage { run: page.run; stack: page.stackView; compact: page.compact }
    }
    Component {
        id: savedResult
        // The module page of the run (the power spectrum's own, else the module shell), showing the
        // saved result; a run whose route cannot be made (its recording is gone) says so.
        PhoneBoundLoader {
            id: result
            readonly property string routeId: page.compact ? page.compact.keepSavedRunRoute(page.runId) : ""
            objectName: "SavedRunResultPage"
            fillsWidth: true
            fillsHeight: true
            sourceComponent: result.routeId.length === 0 ? unavailable
                           : page.compact.routeShowsPowerSpectrum(result.routeId) ? powerSpectrumResult : moduleResult
            Component {
                id: moduleResult
                PhoneModuleShellPage {
                    compact: page.compact
                    routeId: result.routeId
                    runId: page.runId
                    stack: page.stackView
                    isActive: page.isCurrent
                }
            }
            Component {
                id: powerSpectrumResult
                PhonePowerSpectrumPage {
                    compact: page.compact
                    routeId: result.routeId
                    runId: page.runId
                    stack: page.stackView
                    isActive: page.isCurrent
                }
            }
        }
    }
    Component {
        id: notVerified
        PhonePage {
            PhonePageHeader {
                id: header
                width: parent.width
                title: page.run.title
                leading: "back"
                titleInset: 66
            }
            PhoneEmptyState {
                objectName: "SavedRunNotVerified"
                anchors.horizontalCenter: parent.horizontalCenter
                y: header.height + 186
                width: Math.min(parent.width - 48, 320)
                icon: "exclamationmark.triangle"
                title: "Saved Result Not Verified"
                line: page.run.failureText
            }
        }
    }
    Component {
        id: verifying
        PhonePage {
            PhonePageHeader {
                id: header
                width: parent.width
                title: page.run.title
                leading: "back"
                titleInset: 66
            }
            Text {
                objectName: "SavedRunVerifying"
                x: 22
                y: header.height + 12
                width: parent.width - 44
                text: "Verifying the saved result."
                wrapMode: Text.Wrap
                color: PhonePalette.secondaryText
                font: PhoneMetrics.font("rowSubtitle")
                textFormat: Text.PlainText
            }
        }
    }
    Component {
        id: unavailable
        PhoneUnavailablePage { title: "Analysis Run Unavailable" }
    }
}
