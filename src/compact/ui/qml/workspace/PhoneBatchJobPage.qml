pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Compact

// One batch job's page in the compact layout: when it was made, how many handoffs each of its
// frozen recordings got, its failure, Retry or Rebuild where one fits, and Share of its saved
// export (through a verified copy whose folder is removed when the share sheet closes). The job
// is read again on every change, so a job that is gone shows "Job Unavailable". Going back
// clears the batch model's open job.
PhonePage {
    id: page
    property CompactBatchHandoffModel batch: null
    readonly property var job: batch ? batch.phoneJobPage : undefined
    readonly property bool found: job !== undefined && job !== null && job.found === true
    property var pendingFolders: []

    objectName: "PhoneBatchJobPage"
    hidesTabBar: true
    StackView.onRemoved: if (page.batch) page.batch.openPhoneJob("")

    Connections {
        target: page.batch
        function onPhoneShareReady(urls, folders) {
            page.pendingFolders = folders
            presenter.share(urls[0], "", function(outcome) {
                page.batch.phoneShareClosed(page.pendingFolders)
                page.pendingFolders = []
            })
        }
    }
    PhoneShareSheet { id: presenter }

    PhonePageHeader {
        id: header
        width: parent.width
        title: "Batch Job"
        subtitle: page.found ? page.job.subtitle : ""
        leading: "back"
        titleInset: 66
    }

    Flickable {
        id: scroll
        objectName: "BatchJobScroll"
        y: header.height
        width: parent.width
        height: parent.height - header.height - bar.height
        contentWidth: width
        contentHeight: content.height + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: content
            width: scroll.width

            PhoneEmptyState {
                objectName: "BatchJobUnavailable"
                visible: !page.found
                anchors.horizontalCenter: parent.horizontalCenter
                topPadding: 186
                width: Math.min(parent.width - 48, 320)
                icon: "shippingbox"
                title: "Job Unavailable"
                // The desktop's wording of "this iPhone".
                line: "It is no longer on this computer."
            }

            Column {
                visible: page.found
                width: parent.width
                PhoneSectionHeader { width: parent.width; title: "Recordings"; topSpacing: 22; bottomSpacing: 9 }
                PhoneCard {
                    width: parent.width
                    Repeater {
                        model: page.found ? page.job.recordings : []
                        delegate: Column {
                            id: recording
                            required property int index
                            required property var modelData
                            width: parent ? parent.width : 0
                            PhoneSeparator { visible: recording.index > 0; width: parent.width; leading: 18 }
                            PhoneRow {
                                objectName: "BatchJobRecording-" + recording.index
                                title: recording.modelData.name
                                titleStyle: "plain"
                                value: recording.modelData.value
                            }
                        }
                    }
                }
                PhoneWarningLine {
                    objectName: "BatchJobFailure"
                    visible: page.found && page.job.failure.length > 0
                    width: parent.width
                    height: visible ? implicitHeight : 0
                    text: page.found ? page.job.failure : ""
                }
                PhoneWarningLine {
                    objectName: "BatchJobProblem"
                    visible: page.batch !== null && page.batch.phoneJobProblem.length > 0
                    width: parent.width
                    height: visible ? implicitHeight : 0
                    text: page.batch ? page.batch.phoneJobProblem : ""
                }
                Item {
                    readonly property var action: page.found ? page.job.action : undefined
                    visible: action !== undefined && action !== null
                    width: parent.width
                    height: visible ? 12 + actionCard.height : 0
                    PhoneCard {
                        id: actionCard
                        y: 12
                        width: parent.width
                        PhoneRowButton {
                            readonly property var action: page.found ? page.job.action : undefined
                            width: parent.width
                            height: actionRow.implicitHeight
                            identifier: action ? action.identifier : ""
                            accessibleName: action ? action.title : ""
                            enabled: action ? action.enabled : false
                            opacity: enabled ? 1 : 0.4
                            onClicked: page.batch.runPhoneJobAction()
                            PhoneRow {
                                id: actionRow
                                readonly property bool rebuild: page.found && page.job.action !== undefined
                                                                && page.job.action !== null
                                                                && page.job.action.kind === "rebuild"
                                title: page.found && page.job.action ? page.job.action.title : ""
                                subtitle: rebuild ? "From this job's own windows" : ""
                                icon: rebuild ? "arrow.triangle.2.circlepath" : "arrow.clockwise"
                                titleStyle: "label"
                            }
                        }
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
            text: "Share"
            symbol: "square.and.arrow.up"
            kind: "primary"
            identifier: "BatchShareJob"
            enabled: page.found && page.job.canShare === true
            onClicked: page.batch.sharePhoneJob()
        }
    }
}
