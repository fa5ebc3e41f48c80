import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.Electrodes
import Nevoscan.Viewer
import Nevoscan.Workspace

// The workspace electrode map page of one recording: the head figure (five painted layers) with
// its control panel and lists in one or two columns, or the naming guess with the ways to place
// the electrodes, the depth shafts, or the channels not on the map. Given a viewer screen and
// `linked`, a tap selects rows in the viewer; given `workspace` and `recordingId`, it focuses.
Item {
    id: page
    property ViewerModel viewer: null
    property WorkspaceWindowModel workspace: null
    property var recordingId: ""  // the recording's id (a QUuid, or its text)
    property bool linked: false
    property real margin: 16
    property bool oneColumn: false
    property bool canPlaceElectrodes: true
    property bool hasViewerActions: false
    property var montage: null
    readonly property WorkspaceElectrodeMapPageModel model: pageModel

    objectName: "ElectrodeMapPage"
    Accessible.role: Accessible.Grouping
    Accessible.name: "Electrode Map"
    KitEnvironment.workspaceColumnMargin: page.margin

    WorkspaceElectrodeMapPageModel {
        id: pageModel
        viewer: page.viewer
        workspace: page.workspace
        recordingId: page.recordingId
        linked: page.linked
        margin: page.margin
        oneColumn: page.oneColumn
        canPlaceElectrodes: page.canPlaceElectrodes
        hasViewerActions: page.hasViewerActions
        montage: page.montage
        pageWidth: page.width
        pageHeight: page.height
    }

    Flickable {
        id: scroll
        objectName: "ElectrodeMapPageScroll"
        anchors.fill: parent
        contentHeight: body.implicitHeight + 4 + page.margin + 4
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Item {
            id: body
            y: 4
            width: scroll.width
            implicitHeight: pageModel.twoColumns ? Math.max(headSide.implicitHeight, detailSide.implicitHeight)
                                                 : single.implicitHeight

            // Two columns: the head beside its details.
            Row {
                visible: pageModel.twoColumns
                width: parent.width
                Column {
                    id: headSide
                    width: pageModel.headWidth
                    Loader {
                        id: headLoader
                        width: parent.width
                        active: pageModel.twoColumns
                        sourceComponent: headColumn
                    }
                }
                Column {
                    id: detailSide
                    // The first card of the details lines up with the figure card.
                    // Read through the item that holds it (a parent or a loader): its own properties are out of qmllint's sight.
                    // qmllint disable type
                    topPadding: headLoader.item ? headLoader.item.cardTop : 0
                    // qmllint enable type
                    width: parent.width - pageModel.headWidth
                    Loader { width: parent.width; active: pageModel.twoColumns; sourceComponent: detailColumn }
                }
            }

            // A Loader keeps the height of the item it dropped, so each takes room only while
            // active: another recording's content (a new tab) starts at the top of the column.
            Column {
                id: single
                visible: !pageModel.twoColumns
                width: parent.width
                Loader {
                    width: parent.width
                    active: !pageModel.twoColumns && pageModel.content === "head"
                    visible: active
                    sourceComponent: headColumn
                }
                Loader {
                    width: parent.width
                    active: !pageModel.twoColumns && pageModel.content === "head"
                    visible: active
                    sourceComponent: detailColumn
                }
                Loader {
                    width: parent.width
                    active: pageModel.content === "place"
                    visible: active
                    sourceComponent: placeSection
                }
                Loader {
                    width: parent.width
                    active: pageModel.content === "shafts"
                    visible: active
                    sourceComponent: shaftsSection
                    onLoaded: item.isOnlyContent = true
                }
                Loader {
                    width: parent.width
                    active: pageModel.content === "shafts" || pageModel.content === "nothing"
                    visible: active
                    sourceComponent: notOnMapSection
                }
                Item { width: 1; height: 12; visible: pageModel.content === "nothing" && pageModel.otherRows.count === 0 }
                KitVisibleText {
                    x: page.margin + 4
                    width: parent.width - 2 * (page.margin + 4)
                    visible: pageModel.content === "nothing" && pageModel.otherRows.count === 0
                    text: "No channels to show."
                    keeps: "emptyState"
                    inset: 2
                }
                Item { width: 1; height: 12; visible: pageModel.content === "nothing" && pageModel.otherRows.count === 0 }
            }
        }
    }

    // Another recording's page (the viewer turned to a new tab) is read from its top.
    Connections {
        target: pageModel
        function onRecordingIdChanged() { scroll.contentY = 0 }
    }

    // The Place Electrodes panel while a placement start is set.
    KitSheet {
        id: placementSheet
        objectName: "ElectrodePlacementSheet"
        visible: pageModel.placement !== ""
        sheetSize: "large"
        onClosed: pageModel.placement = ""
        Loader {
            anchors.fill: parent
            active: placementSheet.visible
            sourceComponent: ElectrodePlacementPanel {
                viewer: page.viewer
                workspace: page.workspace
                recordingId: page.recordingId
                start: pageModel.placement
                KitEnvironment.usesWorkspacePanels: true
                onDismissed: pageModel.placement = ""
            }
        }
    }

    // ---- the head column: montage title and figure card ----
    Component {
        id: headColumn
        Column {
            readonly property real cardTop: headTitle.height
            KitGroupTitle {
                id: headTitle
                width: parent.width
                text: pageModel.montageTitle
                accessibilityValue: pageModel.montageSummary
                accessibilityIdentifier: "ElectrodeMapMontageTitle"
                link: pageModel.montageLink === "Edit"
                      ? { title: "Edit", identifier: "ElectrodeMapEditPlacement",
                          action: function() { pageModel.placement = "chooseLayout" } }
                      : pageModel.montageLink === "Montage"
                        ? { title: "Montage", identifier: "ElectrodeMapMontageLink",
                            action: function() { pageModel.openMontage() } }
                        : null
            }
            KitColumnCard {
                width: parent.width
                topPadding: 2
                Column {
                    width: parent.width
                    ElectrodeMapFigure {
                        id: figure
                        figure: pageModel.figure
                        x: (parent.width - width) / 2
                        width: Math.min(480, parent.width)
                    }
                    ElectrodeColourKey { width: parent.width; page: pageModel }
                    Item {
                        objectName: "ElectrodeMapCaption"
                        width: parent.width
                        height: caption.implicitHeight + 9
                        Accessible.role: Accessible.StaticText
                        Accessible.name: caption.text
                        Row {
                            id: caption
                            y: 1
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 10
                            readonly property string text: pageModel.hasMarks ? "Bad, Suggested, Seen from above"
                                                                              : "Seen from above. Left is on the left."
                            Row {
                                visible: pageModel.hasMarks
                                spacing: 4
                                Rectangle {
                                    width: 8; height: 8; radius: 4
                                    anchors.verticalCenter: parent.verticalCenter
                                    color: KitPalette.isDark ? "#FF6961" : "#E5534B"
                                }
                                Text { text: "Bad"; font.pointSize: KitMetrics.pointSize(11); color: KitPalette.mutedText }
                            }
                            Row {
                                visible: pageModel.hasMarks
                                spacing: 4
                                Rectangle {
                                    width: 8; height: 8; radius: 4
                                    anchors.verticalCenter: parent.verticalCenter
                                    color: "transparent"
                                    border.width: 1.4
                                    border.color: KitPalette.isDark ? "#FFB340" : "#E8890C"
                                }
                                Text { text: "Suggested"; font.pointSize: KitMetrics.pointSize(11); color: KitPalette.mutedText }
                            }
                            Text {
                                text: pageModel.hasMarks ? "Seen from above" : "Seen from above. Left is on the left."
                                font.pointSize: KitMetrics.pointSize(11)
                                color: KitPalette.mutedText
                            }
                        }
                    }
                }
            }
        }
    }

    // ---- the detail column: names, control panel, shafts, pairs, channels not on the map ----
    Component {
        id: detailColumn
        Column {
            Item {
                width: parent.width
                height: visible ? 34 : 0
                visible: pageModel.showsNamesPicker
                RowLayout {
                    x: page.margin
                    width: parent.width - 2 * page.margin
                    y: 2
                    spacing: 8
                    Text {
                        text: "Names"
                        font.pointSize: KitMetrics.pointSize(12)
                        font.weight: Font.Medium
                        color: KitPalette.workspaceSecondaryText
                    }
                    Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
                    KitSegmentedButtons {
                        Layout.preferredWidth: 170
                        KitEnvironment.workspaceControlHeight: 24
                        KitEnvironment.workspaceControlsAreCompact: true
                        Repeater {
                            model: ["10-20", "All", "None"]
                            KitSegment {
                                required property string modelData
                                objectName: "ElectrodeMapNames-" + modelData
                                width: 170 / 3
                                text: modelData
                                isOn: pageModel.names === modelData
                                onClicked: pageModel.names = modelData
                            }
                        }
                    }
                }
            }
            KitColumnCard {
                width: parent.width
                ElectrodeMapControlPanel { width: parent.width; page: pageModel }
            }
            Loader {
                width: parent.width
                active: pageModel.shaftRows.count > 0
                sourceComponent: shaftsSection
            }
            Column {
                width: parent.width
                visible: pageModel.pairRows.count > 0
                KitGroupTitle {
                    width: parent.width
                    text: "Pairs Not Drawn"
                    trailing: pageModel.pairsTrailing !== "" ? pageModel.pairsTrailing : undefined
                }
                KitColumnCard {
                    width: parent.width
                    ElectrodeMapListRows { width: parent.width; page: pageModel; list: "pair"; rows: pageModel.pairRows }
                }
            }
            Loader { width: parent.width; sourceComponent: notOnMapSection }
        }
    }

    // ---- the shafts ----
    Component {
        id: shaftsSection
        Column {
            property bool isOnlyContent: false
            KitGroupTitle {
                width: parent.width
                text: "Electrode Shafts"
                trailing: pageModel.shaftsTrailing
                info: parent.isOnlyContent
                      ? "No scalp electrodes. Depth contacts are placed from imaging, so they are listed by shaft."
                      : "Depth and strip contacts have no standard place on the head; their positions come from imaging. Shafts are grouped by the name before the contact number."
            }
            KitColumnCard {
                width: parent.width
                ElectrodeMapListRows { width: parent.width; page: pageModel; list: "shaft"; rows: pageModel.shaftRows }
            }
        }
    }

    // ---- the channels not on the map ----
    Component {
        id: notOnMapSection
        Column {
            visible: pageModel.otherRows.count > 0
            height: visible ? implicitHeight : 0
            KitGroupTitle { width: parent.width; text: "Not on the Map" }
            KitColumnCard {
                width: parent.width
                ElectrodeMapListRows {
                    width: parent.width
                    page: pageModel
                    list: pageModel.content === "place" ? "placeOther" : "other"
                    rows: pageModel.otherRows
                }
            }
        }
    }

    // ---- the place section ----
    Component {
        id: placeSection
        Column {
            ElectrodeMapPlaceCard {
                width: parent.width
                guessTitle: pageModel.guessTitle
                guessReason: pageModel.guessReason
                choices: pageModel.placementChoices
                canPlace: pageModel.canPlaceElectrodes
                onChoose: (index) => pageModel.choosePlacement(index)
            }
            KitGroupTitle {
                width: parent.width
                visible: pageModel.unplacedCount > 0
                text: "Channels"
                trailing: String(pageModel.unplacedCount)
            }
            Flow {
                objectName: "ElectrodeMapChannels"
                x: page.margin
                width: parent.width - 2 * page.margin
                visible: pageModel.unplacedCount > 0
                spacing: 4
                Accessible.role: Accessible.StaticText
                Accessible.name: "Channels"
                Repeater {
                    model: pageModel.chips
                    Rectangle {
                        required property string modelData
                        width: chipText.implicitWidth + 10
                        height: chipText.implicitHeight + 4
                        radius: 5
                        color: KitPalette.workspaceNeutralFill
                        Text {
                            id: chipText
                            anchors.centerIn: parent
                            text: parent.modelData
                            textFormat: Text.PlainText
                            font.pointSize: KitMetrics.pointSize(10.5)
                            font.weight: Font.Medium
                            font.family: "monospace"
                            color: KitPalette.workspaceSecondaryText
                        }
                    }
                }
                Text {
                    objectName: "ElectrodeMapMoreChannels"
                    visible: pageModel.moreChipsText !== ""
                    text: pageModel.moreChipsText
                    font.pointSize: KitMetrics.pointSize(10.5)
                    font.weight: Font.Medium
                    color: KitPalette.workspaceTertiaryText
                    leftPadding: 3
                    rightPadding: 3
                    topPadding: 2
                    bottomPadding: 2
                    TapHandler { onTapped: pageModel.showAllChannels() }
                }
            }
            Item { width: 1; height: 10; visible: pageModel.unplacedCount > 0 }
            Loader { width: parent.width; sourceComponent: notOnMapSection }
        }
    }
}
