import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "qrc:/kit/ui/qml"
import Nevoscan.Kit 1.0
import Nevoscan.Export 1.0

// The Batch Handoff page in the wide layout: the step rail (or, below 600 points, the step
// indicator above the step), the current step in its own scroll column that returns to its top on
// every step change, and the job in view beside it (880 points and wider) or under the step. The
// footer names what the run saves and holds Back, Continue (Return), Cancel Generation and
// Generate. Given the window (`workspace`); tests and tools may hand the view-model its model.
ExportFlowPanel {
    id: root
    property alias workspace: wizard.workspace
    readonly property alias model: wizard
    readonly property color goldText: KitPalette.isDark ? "#E8C261" : "#A17812"
    readonly property string arrangement: wizard.arrangement(contentWidth.width)

    title: "Batch Handoff"
    subtitle: wizard.steps.subtitle
    systemImage: "shippingbox.fill"
    identifier: "BatchHandoffPanel"
    showsFooter: true

    BatchHandoffViewModel { id: wizard }
    // Leaving the page (another tab in front) keeps its choices.
    onVisibleChanged: if (!visible) wizard.saveOnLeaving()
    Connections {
        target: wizard
        function onStepChanged() { root.scrollToTop() }
    }
    function scrollToTop() {
        if (stepColumn.item) stepColumn.item.contentY = 0
    }

    Item {
        id: contentWidth
        anchors.fill: parent

        RowLayout {
            anchors.fill: parent
            spacing: 0
            Loader {
                visible: root.arrangement !== "singleColumn"
                active: visible
                Layout.fillHeight: true
                Layout.preferredWidth: root.arrangement === "threeColumns" ? 236 : 210
                sourceComponent: rail
            }
            Rectangle {
                visible: root.arrangement !== "singleColumn"
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                color: KitPalette.line
            }
            Loader {
                id: stepColumn
                Layout.fillHeight: true
                Layout.fillWidth: true
                sourceComponent: stepScroll
            }
            Rectangle {
                visible: root.arrangement === "threeColumns" && wizard.job.hasJob
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                color: KitPalette.line
            }
            Flickable {
                id: jobColumn
                objectName: "BatchJobColumn"
                visible: root.arrangement === "threeColumns" && wizard.job.hasJob
                Layout.fillHeight: true
                Layout.preferredWidth: 280
                clip: true
                contentHeight: jobColumnPanel.implicitHeight + 32
                ScrollBar.vertical: ScrollBar {}
                BatchJobPanel {
                    id: jobColumnPanel
                    x: 16
                    y: 16
                    width: 248
                    batch: wizard
                    visible: jobColumn.visible
                }
            }
        }
    }

    Component {
        id: stepScroll
        Flickable {
            id: flick
            objectName: "BatchHandoffStepScroll"
            clip: true
            contentHeight: column.implicitHeight + 32
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            ColumnLayout {
                id: column
                objectName: "BatchHandoffStepAreaTop"
                x: 16
                y: 16
                width: flick.width - 32
                spacing: 18
                BatchStepIndicator {
                    visible: root.arrangement === "singleColumn"
                    Layout.fillWidth: true
                    batch: wizard
                    goldText: root.goldText
                }
                BatchHandoffStepArea {
                    Layout.fillWidth: true
                    batch: wizard
                }
                BatchJobPanel {
                    visible: root.arrangement !== "threeColumns" && wizard.job.hasJob
                    Layout.fillWidth: true
                    batch: wizard
                }
            }
        }
    }

    Component {
        id: rail
        Rectangle {
            color: KitPalette.withOpacity(KitPalette.workspaceGroupedBackground, 0.35)
            Flickable {
                id: railFlick
                anchors.fill: parent
                clip: true
                contentHeight: railColumn.implicitHeight + 24
                ScrollBar.vertical: ScrollBar {}
                Column {
                    id: railColumn
                    objectName: "BatchHandoffStepIndicator"
                    x: 12
                    y: 12
                    width: railFlick.width - 24
                    spacing: 4
                    Accessible.role: Accessible.List
                    Accessible.name: wizard.steps.stepIndicatorLabel
                    KitPanelHeading { width: parent.width; text: "Steps"; trailing: wizard.steps.stepCounter }
                    Item { width: 1; height: 4 }
                    Repeater {
                        model: wizard.steps.stepRows
                        delegate: Rectangle {
                            id: stepRow
                            required property var model
                            objectName: model.identifier
                            width: railColumn.width
                            height: rowContent.implicitHeight + 16
                            radius: 8
                            enabled: model.enabled
                            opacity: enabled ? 1 : 0.5
                            color: model.current ? KitPalette.cardGround : "transparent"
                            border.width: model.current ? 1.5 : 0
                            border.color: root.goldText
                            Accessible.role: Accessible.Button
                            Accessible.name: model.accessibilityLabel
                            Accessible.description: model.accessibilityValue
                            Accessible.selected: model.current
                            PointerHighlight { enabled: !stepRow.model.current && stepRow.enabled }
                            TapHandler { onTapped: wizard.steps.goToStep(stepRow.model.number) }
                            RowLayout {
                                id: rowContent
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.top: parent.top
                                anchors.margins: 8
                                spacing: 9
                                BatchStepBadge {
                                    Layout.alignment: Qt.AlignTop
                                    number: stepRow.model.number
                                    current: stepRow.model.current
                                    done: stepRow.model.done
                                }
                                ColumnLayout {
                                    spacing: 2
                                    Layout.fillWidth: true
                                    Text {
                                        text: stepRow.model.title
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        font.pointSize: KitMetrics.pointSize(13)
                                        font.weight: Font.DemiBold
                                        color: KitPalette.workspaceText
                                        Layout.fillWidth: true
                                    }
                                    Text {
                                        text: stepRow.model.summary
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        maximumLineCount: 3
                                        elide: Text.ElideRight
                                        font.pointSize: KitMetrics.pointSize(11.5)
                                        color: KitPalette.platformSecondary
                                        Layout.fillWidth: true
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    footerNote: [
        Text {
            objectName: "BatchHandoffFooterNote"
            text: wizard.footer.footerNote
            textFormat: Text.PlainText
            width: Math.min(implicitWidth, 520)
            wrapMode: Text.Wrap
            maximumLineCount: 2
            font.pointSize: KitMetrics.pointSize(11.5)
            color: KitPalette.platformSecondary
        }
    ]
    // Right to left: Generate or Continue at the far end, Back first.
    footerActions: [
        BatchGoldButton {
            objectName: wizard.footer.generateIdentifier
            visible: wizard.steps.step === 5
            enabled: wizard.footer.generateEnabled
            text: wizard.footer.generateTitle
            showsBusy: wizard.footer.isGenerating
            leadingSymbol: wizard.footer.generateSymbol
            onClicked: wizard.footer.generate()
        },
        KitButton {
            objectName: "CancelBatchHandoffButton"
            visible: wizard.steps.step === 5 && wizard.footer.isGenerating
            text: "Cancel Generation"
            onClicked: wizard.footer.cancelGeneration()
        },
        BatchGoldButton {
            objectName: "BatchHandoffNextButton"
            visible: wizard.steps.step < 5
            enabled: wizard.footer.canContinue
            text: "Continue"
            Accessible.name: "Continue"
            trailingSymbol: "arrow.right"
            onClicked: wizard.steps.next()
            Shortcut {
                sequences: ["Return", "Enter"]
                enabled: root.visible && wizard.steps.step < 5 && wizard.footer.canContinue
                onActivated: wizard.steps.next()
            }
        },
        KitButton {
            objectName: "BatchHandoffBackButton"
            visible: wizard.steps.step > 0
            text: "Back"
            onClicked: wizard.steps.back()
        }
    ]
}
