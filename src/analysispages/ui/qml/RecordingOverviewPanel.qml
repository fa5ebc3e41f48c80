import QtQuick
import QtQuick.Controls
import Nevoscan.Kit
import Nevoscan.AnalysisPages

// The overview panel of a Recording Overview page: the header (colour bar, annotation band when
// there are marks, the axis row heading the frequency gutters with "Hz") and one row per summary
// row and shown channel, each a name cell, the heat map with its time labels, and the frequency
// gutter. The cursor is one overlay line from the annotation band down through every row, with
// the Open Viewer button on the axis row; moving it repaints nothing else.
Item {
    id: panel
    property var model
    // False leaves out the Open Viewer button at the cursor (a saved figure names no viewer).
    property bool opensViewer: true
    readonly property bool dark: KitPalette.isDark
    readonly property real labelGutter: model ? model.labelGutter : 78
    readonly property real trailingGutter: model ? model.trailingGutter : 48

    implicitHeight: stack.implicitHeight + 22

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: KitPalette.workspaceGroupedBackground
    }

    Column {
        id: stack
        y: 12
        width: panel.width

        ChartItem {
            objectName: "RecordingOverviewColourBar"
            width: panel.width
            height: 34
            dark: panel.dark
            // Set once the model is there: a figure cannot be undefined.
            Binding on figure { value: panel.model ? panel.model.colourBar : null; when: !!panel.model }
            Accessible.role: Accessible.Graphic
            Accessible.name: panel.model ? panel.model.colourBarLabel : ""
        }
        ChartItem {
            id: band
            objectName: "RecordingOverviewAnnotationBand"
            visible: panel.model && panel.model.hasMarks
            width: panel.width
            height: visible ? 18 : 0
            dark: panel.dark
            Binding on figure { value: panel.model ? panel.model.annotationBand : null; when: !!panel.model }
            Accessible.role: Accessible.Graphic
            Accessible.name: panel.model ? panel.model.annotationBandLabel : ""
        }
        Item {
            id: axisRow
            width: panel.width
            height: 24
            ChartItem {
                anchors.fill: parent
                dark: panel.dark
                Binding on figure { value: panel.model ? panel.model.axisRow : null; when: !!panel.model }
            }
        }
        Column {
            id: rows
            width: panel.width
            Repeater {
                model: panel.model ? panel.model.panelRows : null
                delegate: Item {
                    id: rowItem
                    required property string rowId
                    required property string name
                    required property string detail
                    required property string spokenName
                    required property bool isSummary
                    required property bool isExpandable
                    required property bool isExpanded
                    required property real rowHeight
                    required property real gapAfter
                    required property string identifier
                    required property string nameValue
                    required property string nameHint
                    required property var plot
                    required property var gutter
                    width: rows.width
                    height: rowHeight + (panel.model ? panel.model.axisHeight : 14) + gapAfter

                    // The name cell: a group's button, or the channel's name.
                    Item {
                        objectName: "RecordingOverviewRowName-" + rowItem.rowId
                        width: panel.labelGutter
                        height: rowItem.rowHeight
                        enabled: rowItem.isExpandable
                        Accessible.role: rowItem.isSummary ? Accessible.Button : Accessible.NoRole
                        Accessible.name: rowItem.spokenName
                        Accessible.description: rowItem.nameHint
                        Accessible.ignored: !rowItem.isSummary
                        Row {
                            x: panel.model ? panel.model.nameInset : 14
                            anchors.verticalCenter: parent.verticalCenter
                            visible: rowItem.isSummary
                            KitSymbol {
                                width: 12
                                anchors.verticalCenter: parent.verticalCenter
                                name: rowItem.isExpanded ? "chevron.down" : "chevron.right"
                                size: 10
                                bold: true
                                color: KitPalette.workspaceSecondaryText
                                opacity: rowItem.isExpandable ? 1 : 0
                            }
                            Column {
                                spacing: 1
                                Text {
                                    width: panel.labelGutter - 30
                                    text: rowItem.name
                                    font.pointSize: KitMetrics.pointSize(13)
                                    font.weight: Font.DemiBold
                                    fontSizeMode: Text.HorizontalFit
                                    minimumPointSize: KitMetrics.pointSize(9)
                                    color: KitPalette.workspaceText
                                    elide: Text.ElideRight
                                }
                                Text {
                                    visible: rowItem.detail !== ""
                                    width: panel.labelGutter - 30
                                    text: rowItem.detail
                                    font.pointSize: KitMetrics.pointSize(10.5)
                                    color: KitPalette.workspaceSecondaryText
                                    elide: Text.ElideRight
                                }
                            }
                        }
                        Text {
                            visible: !rowItem.isSummary
                            x: (panel.model ? panel.model.nameInset : 14) + 12
                            width: parent.width - x - 2
                            anchors.verticalCenter: parent.verticalCenter
                            text: rowItem.name
                            font.pointSize: KitMetrics.pointSize(10)
                            font.weight: Font.Medium
                            color: KitPalette.workspaceSecondaryText
                            elide: Text.ElideMiddle
                        }
                        TapHandler {
                            enabled: rowItem.isSummary && rowItem.isExpandable
                            onTapped: panel.model.toggleGroup(rowItem.rowId)
                        }
                    }
                    ChartItem {
                        objectName: rowItem.identifier
                        x: panel.labelGutter
                        width: Math.max(1, rowItem.width - panel.labelGutter - panel.trailingGutter)
                        height: rowItem.height
                        dark: panel.dark
                        figure: rowItem.plot
                        Accessible.role: Accessible.Button
                        Accessible.name: rowItem.spokenName
                        Accessible.description: rowItem.plot.accessibleValue + ". "
                                                + "Double-tap to place the cursor at the middle of the range."
                        TapHandler {
                            onTapped: (point) => panel.model.placeCursorAt(point.position.x, parent.width)
                        }
                    }
                    ChartItem {
                        x: rowItem.width - panel.trailingGutter
                        width: panel.trailingGutter
                        height: rowItem.rowHeight
                        dark: panel.dark
                        figure: rowItem.gutter
                    }
                }
            }
        }
    }

    // One cursor line over the annotation band, the axis row and every row.
    Item {
        id: cursor
        objectName: "RecordingOverviewCursor"
        readonly property real cursorX: panel.model ? panel.model.cursorXAt(panel.width, panel.model.cursorTime) : -1
        visible: panel.model && panel.model.hasCursor && cursorX >= 0
        x: cursorX - 1.5
        y: stack.y + 34
        width: 3
        height: stack.height - 34
        Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.55) }
        Rectangle { x: 1; width: 1; height: parent.height; color: "white" }
    }

    Button {
        id: openViewer
        objectName: "RecordingOverviewOpenViewerButton"
        visible: cursor.visible && panel.opensViewer
        readonly property real centre: panel.model ? panel.model.openViewerCentreAt(panel.width, titleMetrics.advanceWidth,
                                                                                  panel.model.cursorTime) : 0
        x: centre - width / 2
        y: stack.y + 34 + band.height + 11 - height / 2
        height: 22
        leftPadding: 11
        rightPadding: 11
        topPadding: 0
        bottomPadding: 0
        Accessible.name: panel.model ? panel.model.openViewerLabel : ""
        TextMetrics {
            id: titleMetrics
            font.pointSize: KitMetrics.pointSize(12)
            font.weight: Font.DemiBold
            text: panel.model ? panel.model.openViewerTitle : ""
        }
        contentItem: Row {
            spacing: 5
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: titleMetrics.text
                font: titleMetrics.font
                color: "white"
            }
            KitSymbol {
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron.right"
                size: 9
                bold: true
                color: "white"
            }
        }
        background: Rectangle { radius: height / 2; color: KitPalette.workspaceAccentFill }
        onClicked: panel.model.openViewerAtCursor()
    }
}
