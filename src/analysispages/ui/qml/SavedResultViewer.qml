import QtQuick
import QtQuick.Controls
import Nevoscan.Kit
import Nevoscan.AnalysisPages

// The saved, immutable result of one analysis run, drawn with the figure settings saved with it:
// a column of the rows `model` (SavedResultViewerModel) gives, in order, 12 points apart: text
// lines in their fonts, the band-power blocks of a spectrum, and the earlier pages' figures (the
// spectrum plot, the scalp maps, spectrogram heat maps, band trends, the metric and fit charts,
// the saved overview figure). Inside workspace panels its notes go to the enclosing page as info
// notes; in the compact layout the model spells them out as lines. It has no controls: only the
// figures' own interaction (the plot's inspection and zoom, the overview's groups and cursor).
Column {
    id: root
    objectName: "SavedAnalysisCompletedSnapshot"
    property var model
    readonly property bool workspace: root.KitEnvironment.usesWorkspacePanels
    readonly property bool dark: KitPalette.isDark
    spacing: 12

    Binding {
        target: root.model
        property: "usesWorkspacePanels"
        value: root.workspace
        when: root.model !== null && root.model !== undefined
    }

    // The notes handed to the enclosing workspace page.
    Repeater {
        model: root.model && root.workspace ? root.model.infoNotes : []
        delegate: KitInfoText {
            required property var modelData
            identifier: modelData.id
            text: modelData.text
        }
    }

    function textSize(style) {
        if (style === "headline") return root.workspace ? 13 : 17
        if (style === "title") return root.workspace ? 13 : 17
        if (style === "detail" || style === "plainDetail") return root.workspace ? 11 : 12
        return 12
    }

    Repeater {
        model: root.model ? root.model.rows : null
        delegate: Loader {
            id: row
            required property string key
            required property string kind
            required property string identifier
            required property string text
            required property string style
            required property bool secondary
            required property real figureHeight
            required property var figure
            required property string blockLabel
            required property var blockCells
            required property string blockNotes
            width: root.width
            sourceComponent: kind === "text" ? textRow
                           : kind === "bandBlock" ? bandBlock
                           : kind === "spectrumPlot" ? spectrumPlot
                           : kind === "overviewFigure" ? overviewFigure
                           : chart
        }
    }

    Component {
        id: textRow
        Text {
            // Read through the item that holds it (a parent or a loader): its own properties are out of qmllint's sight.
            // qmllint disable type
            objectName: parent.identifier
            width: parent.width
            text: parent.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pointSize: KitMetrics.pointSize(root.textSize(parent.style))
            font.weight: parent.style === "headline" || parent.style === "title" ? Font.DemiBold : Font.Normal
            color: parent.secondary ? KitPalette.workspaceSecondaryText : KitPalette.workspaceText
        }
    }

    // A chart drawn through a ChartItem: at its row's height, at least 330 points for the
    // channel-group bars, or its own height; nothing when the figure is empty (the scalp maps
    // with fewer than three placed channels). A row of fixed width (the channel-group facets)
    // scrolls sideways when it is wider than the column.
    Component {
        id: chart
        Flickable {
            id: scroller
            readonly property var figure: parent.figure
            // qmllint enable type
            width: parent.width
            visible: !figure.isEmpty
            height: visible ? item.height + (scrolls ? 10 : 0) : 0
            readonly property bool scrolls: figure.contentWidth > width
            contentWidth: Math.max(width, figure.contentWidth)
            contentHeight: height
            interactive: scrolls
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: scrolls
            ScrollBar.horizontal: ScrollBar { policy: scroller.scrolls ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }
            ChartItem {
                id: item
                // Read through the item that holds it (a parent or a loader): its own properties are out of qmllint's sight.
                // qmllint disable type
                objectName: scroller.parent.identifier
                width: scroller.contentWidth
                height: scroller.parent.kind === "channelGroupBars" ? Math.max(scroller.parent.figureHeight, implicitHeight)
                      : scroller.parent.figureHeight > 0 ? scroller.parent.figureHeight : implicitHeight
                // qmllint enable type
                dark: root.dark
                figure: scroller.figure
                Accessible.role: Accessible.Graphic
                Accessible.name: scroller.figure.accessibleName
                Accessible.description: scroller.figure.accessibleValue
            }
        }
    }

    // The interactive spectrum plot of every channel, in its initial state, with its key.
    Component {
        id: spectrumPlot
        Column {
            width: parent.width
            spacing: 6
            PsdPlotItem {
                id: plot
                // Read through the item that holds it (a parent or a loader): its own properties are out of qmllint's sight.
                // qmllint disable type
                objectName: parent.parent.identifier
                width: parent.width
                height: parent.parent.figureHeight
                // qmllint enable type
                Binding on curves {
                    value: root.model ? root.model.curves : null
                    when: root.model !== null && root.model !== undefined
                }
                dark: root.dark
                Accessible.role: Accessible.Graphic
                Accessible.name: "Power spectral density plot"
                Accessible.description: plot.stateSummary
                MouseArea {
                    anchors.fill: parent
                    onPressed: (mouse) => plot.press(mouse.x)
                    onPositionChanged: (mouse) => plot.move(mouse.x)
                    onReleased: (mouse) => plot.release(mouse.x)
                    onWheel: (wheel) => {
                        const steps = wheel.pixelDelta.y !== 0 ? wheel.pixelDelta.y / 120 : wheel.angleDelta.y / 120
                        if (plot.mode === "zoom") plot.wheel(steps)
                        else wheel.accepted = false
                    }
                }
            }
            Flow {
                width: parent.width
                spacing: 10
                visible: plot.legend.length > 1
                Repeater {
                    model: plot.legend
                    delegate: Row {
                        required property var modelData
                        spacing: 4
                        Rectangle {
                            width: 8; height: 8; radius: 4
                            color: modelData.colour
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Text {
                            text: modelData.title
                            textFormat: Text.PlainText
                            font.pointSize: KitMetrics.pointSize(11)
                            color: KitPalette.workspaceText
                        }
                    }
                }
            }
            Repeater {
                model: plot.hasReadout ? plot.readoutLines : []
                delegate: Text {
                    required property var modelData
                    text: modelData.text
                    textFormat: Text.PlainText
                    font.pointSize: KitMetrics.pointSize(11)
                    color: modelData.colour
                }
            }
        }
    }

    // One spectrum channel's band powers: its label, two columns of band cells, and the review
    // notes of the values that are not valid.
    Component {
        id: bandBlock
        Column {
            id: block
            // Read through the item that holds it (a parent or a loader): its own properties are out of qmllint's sight.
            // qmllint disable type
            objectName: parent.identifier
            width: parent.width
            spacing: 4
            readonly property var cells: parent.blockCells
            readonly property real cellWidth: Math.max(10, (width - 18) / 2)
            Accessible.role: Accessible.Grouping
            Accessible.name: parent.blockLabel
            Text {
                text: block.parent.blockLabel
                // qmllint enable type
                textFormat: Text.PlainText
                font.pointSize: KitMetrics.pointSize(13)
                font.weight: Font.DemiBold
                color: KitPalette.workspaceText
            }
            Grid {
                columns: 2
                columnSpacing: 18
                rowSpacing: 3
                Repeater {
                    model: block.cells
                    delegate: Item {
                        id: cell
                        required property var modelData
                        objectName: "SavedBandCell-" + modelData.band
                        width: block.cellWidth
                        height: valueText.implicitHeight
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.name + ", " + modelData.value
                        Text {
                            id: nameText
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, parent.width - valueText.width - 4)
                            text: cell.modelData.name
                            textFormat: Text.PlainText
                            font.pointSize: KitMetrics.pointSize(11.5)
                            fontSizeMode: Text.HorizontalFit
                            minimumPointSize: KitMetrics.pointSize(11.5 * 0.8)
                            color: KitPalette.workspaceSecondaryText
                        }
                        Text {
                            id: valueText
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, parent.width - 4 - Math.min(nameText.implicitWidth, parent.width / 2))
                            horizontalAlignment: Text.AlignRight
                            text: cell.modelData.value
                            textFormat: Text.PlainText
                            font.pointSize: KitMetrics.pointSize(11.5)
                            fontSizeMode: Text.HorizontalFit
                            minimumPointSize: KitMetrics.pointSize(11.5 * 0.8)
                            color: cell.modelData.isValid ? KitPalette.workspaceText
                                                          : KitPalette.workspaceSecondaryText
                        }
                    }
                }
            }
            Text {
                objectName: "SavedBandPowerNotes"
                visible: text !== ""
                width: block.width
                // Read through the item that holds it (a parent or a loader): its own properties are out of qmllint's sight.
                // qmllint disable type
                text: block.parent.blockNotes
                // qmllint enable type
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pointSize: KitMetrics.pointSize(11.5)
                color: KitPalette.workspaceSecondaryText
            }
        }
    }

    // The saved Recording Overview figure: the overview panel over the saved result, with no
    // viewer to open from its cursor.
    Component {
        id: overviewFigure
        Item {
            id: figure
            // Read through the item that holds it (a parent or a loader): its own properties are out of qmllint's sight.
            // qmllint disable type
            objectName: parent.identifier
            // qmllint enable type
            width: parent.width
            implicitHeight: overview && overview.isAvailable ? panel.implicitHeight : unavailable.implicitHeight
            readonly property var overview: root.model ? root.model.overview : null
            // Made with its model in place, so the panel's figures never read an absent one.
            Loader {
                id: panel
                width: parent.width
                active: false
                visible: active
            }
            function load() {
                if (overview && overview.isAvailable)
                    panel.setSource("RecordingOverviewPanel.qml", {model: overview, opensViewer: false})
                panel.active = overview !== null && overview.isAvailable
            }
            onOverviewChanged: load()
            Component.onCompleted: load()
            Text {
                id: unavailable
                visible: !panel.active
                width: parent.width
                text: figure.overview ? figure.overview.unavailableText : ""
                wrapMode: Text.Wrap
                font.pointSize: KitMetrics.pointSize(12)
                color: KitPalette.workspaceSecondaryText
            }
        }
    }
}
