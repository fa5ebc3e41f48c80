import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.GuideMarks
import Nevoscan.Prepare
import Nevoscan.Guide

// The whole cleaning flow of Preprocess Signal, top to bottom, with the guide's sample scan and
// decomposition: the page title, Suggest Bad Channels, the filters and reference, the ICA steps,
// the component list with its List/Grid switch, the saved run's card and the foot with Apply ICA
// and Save. The views are the page's own, fed by a picture model that holds fixed values and
// whose actions do nothing; the ticks, the selection and the switch show the picture's state.
Item {
    id: picture
    property var removed: sample.openingRemoved
    property int selected: 0
    property bool showsGrid: false
    implicitWidth: 628
    implicitHeight: column.implicitHeight

    // The values the views show: the guide's sample data (a test may hand in its own).
    property UserGuideCleanFlowPictureModel sample: UserGuideCleanFlowPictureModel {
        removed: picture.removed
        selected: picture.selected
        showsGrid: picture.showsGrid
        listHeight: 180
        showsRemovalStep: false
    }

    ColumnLayout {
        id: column
        width: picture.width
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            spacing: 14
            ColumnLayout {
                Layout.preferredWidth: 300
                Layout.maximumWidth: 300
                Layout.alignment: Qt.AlignTop
                spacing: 7
                // The page's title.
                Row {
                    objectName: "GuideFlowTitle"
                    UserGuideMark.mark: "openPreprocess"
                    UserGuideMark.placement: "beside"
                    Layout.bottomMargin: 2
                    spacing: 8
                    KitSymbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "slider.horizontal.3"
                        size: 13
                        bold: true
                        color: KitPalette.workspaceAccentFill
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Preprocess Signal"
                        font.pointSize: KitMetrics.pointSize(12.5)
                        font.weight: Font.DemiBold
                        color: KitPalette.workspaceText
                    }
                }
                PrepareBadChannelSection {
                    Layout.fillWidth: true
                    model: picture.sample
                    suggestOnly: true
                }
                KitPanelHeading {
                    Layout.fillWidth: true
                    text: "Filters and reference"
                }
                KitPanelCard {
                    objectName: "GuideFlowFilters"
                    UserGuideMark.mark: "filters"
                    Layout.fillWidth: true
                    padding: 0
                    Repeater {
                        model: [{ "label": "Detrend", "value": "None" },
                                { "label": "Line-noise notch", "value": "50 Hz" },
                                { "label": "Reference", "value": "Keep current reference" }]
                        delegate: KitPanelRow {
                            required property var modelData
                            required property int index
                            label: modelData.label
                            isLast: index === 2
                            KitPickLabel {
                                value: modelData.value
                                showsArrow: true
                            }
                        }
                    }
                }
                PrepareICASection {
                    Layout.fillWidth: true
                    model: picture.sample
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 8
                PrepareICAReview {
                    Layout.fillWidth: true
                    model: picture.sample
                    listOnly: true
                    showsCountLine: false
                    viewIdentifierPrefix: "GuideFlowICAView"
                }
                ICASavedCard {
                    Layout.fillWidth: true
                    name: "Preparation with ICA"
                    removedLine: picture.sample.removedLine
                }
            }
        }
        UserGuideFigureFoot {
            Layout.fillWidth: true
            Layout.topMargin: 12
            button: "Apply ICA and Save"
            mark: "apply"
        }
    }
}
