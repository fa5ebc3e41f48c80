pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// A saved analysis run in the compact layout: the summary page (a legacy run, or a run whose
// recording is gone), the run's saved result once its checksum is verified, "Saved Result Not
// Verified" with the failure, "Verifying the saved result." while the check runs, or "Analysis
// Run Unavailable" when the run is gone.
PhonePage {
    id: page
    required property PhoneHomeModel home
    required property string runId
    // The window's compact model, which keeps the route of the run's module page.
    property CompactWindowModel compact: null
    readonly property PhoneSavedRunModel run: home.makeSavedRun(page, runId)

    objectName: "PhoneSavedRunPage-" + run.page
    hidesTabBar: true

    PhoneBoundLoader {
        anchors.fill: parent
        fillsWidth: true
        fillsHeight: true
        sourceComponent: page.run.page === "summary" ? summary
                       : page.run.page === "savedResult" ? savedResult
                       : page.run.page === "notVerified" ? notVerified
                       : page.run.page === "verifying" ? verifying : unavailable
    }

    Component {
        id: summary
        PhoneRunSummaryPage { run: page.run; stack: page.StackView.view; compact: page.compact }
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
                PhoneModuleShellPage { compact: page.compact; routeId: result.routeId; runId: page.runId }
            }
            Component {
                id: powerSpectrumResult
                PhonePowerSpectrumPage { compact: page.compact; routeId: result.routeId; runId: page.runId }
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
