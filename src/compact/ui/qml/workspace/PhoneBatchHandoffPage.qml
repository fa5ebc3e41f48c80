pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// The compact Batch Handoff page: the batch jobs of the workspace, running ones as live cards
// (with Cancel) and finished ones as rows that push the job's page, newest first; "+" opens the
// new batch job sheet. The page's batch model is made from the window (`compact`); the draft is
// restored when the page comes and saved when it goes.
PhonePage {
    id: page
    property CompactWindowModel compact: null
    // Made from the window; tests hand in one of their own.
    property CompactBatchHandoffModel batch: compact ? compact.makeBatchHandoff(page) : null
    readonly property bool hasJobs: batch !== null
                                    && batch.phoneRunningJobs.count + batch.phoneFinishedJobs.count > 0

    objectName: "PhoneBatchHandoffPage"
    hidesTabBar: false
    Component.onDestruction: if (page.batch) page.batch.saveOnLeaving()

    function openJob(id) {
        page.batch.openPhoneJob(id)
        const stack = page.StackView.view
        if (stack) stack.push(jobPage, { batch: page.batch })
    }

    PhonePageHeader {
        id: header
        width: parent.width
        title: "Batch Handoff"
        leading: "back"
        titleInset: 108
        PhoneGuideHelpButton {
            article: { "mode": "guide", "title": "Batch Handoff" }
            identifier: "PageUserGuide"
        }
        PhoneRoundButton {
            icon: "plus"
            label: "New Batch Job"
            style: "accent"
            identifier: "BatchHandoffNewJob"
            enabled: page.batch !== null && page.batch.ready
            onClicked: page.batch.openPhoneNewJob()
        }
    }

    Flickable {
        id: scroll
        objectName: "BatchJobListScroll"
        y: header.height
        width: parent.width
        height: parent.height - header.height
        contentWidth: width
        contentHeight: list.height + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: list
            width: scroll.width

            PhoneEmptyState {
                objectName: "BatchNoJobs"
                visible: !page.hasJobs
                anchors.horizontalCenter: parent.horizontalCenter
                topPadding: 186
                width: Math.min(parent.width - 48, 320)
                icon: "shippingbox"
                title: "No Batch Jobs Yet"
                line: "Make one Research Handoff for each of several recordings with +."
            }

            PhoneSectionHeader {
                objectName: "BatchRunningHeader"
                visible: running.count > 0
                width: parent.width
                title: "Running"
                topSpacing: 22
                bottomSpacing: 9
            }
            Repeater {
                id: running
                model: page.batch ? page.batch.phoneRunningJobs : null
                delegate: PhoneBatchRunningCard {
                    required property var model
                    jobId: model.id
                    title: model.title
                    windowSummary: model.windowSummary
                    progress: model.progress
                    progressText: model.progressText
                    canCancel: model.canCancel
                    recordings: model.recordings
                    onCancel: page.batch.cancelPhoneJob(jobId)
                }
            }

            PhoneSectionHeader {
                objectName: "BatchFinishedHeader"
                visible: finished.count > 0
                width: parent.width
                title: "Finished"
                topSpacing: 22
                bottomSpacing: 9
            }
            PhoneCard {
                visible: finished.count > 0
                width: parent.width
                Repeater {
                    id: finished
                    model: page.batch ? page.batch.phoneFinishedJobs : null
                    delegate: Column {
                        id: row
                        required property bool isFirst
                        required property string id
                        required property string title
                        required property string summary
                        required property string identifier
                        width: parent ? parent.width : 0
                        PhoneSeparator { visible: !row.isFirst; width: parent.width; leading: 48 }
                        PhoneRowButton {
                            width: parent.width
                            height: finishedRow.implicitHeight
                            identifier: row.identifier
                            accessibleName: row.title + ", " + row.summary
                            onClicked: page.openJob(row.id)
                            PhoneRow {
                                id: finishedRow
                                title: row.title
                                subtitle: row.summary
                                icon: "shippingbox"
                                titleStyle: "label"
                                showsChevron: true
                            }
                        }
                    }
                }
            }
        }
    }

    // The new job sheet, made afresh each time it opens.
    PhoneBoundLoader {
        active: page.batch !== null && page.batch.phoneNewJob
        sourceComponent: PhoneBatchWizard {
            batch: page.batch
            visible: true
        }
    }

    Component {
        id: jobPage
        PhoneBatchJobPage {}
    }
}
