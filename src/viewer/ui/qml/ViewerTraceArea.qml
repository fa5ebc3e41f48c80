import QtQuick
import QtQuick.Controls
import Nevoscan.Kit
import Nevoscan.Viewer

// The rows of the viewer and every layer drawn over them in trace coordinates: the labels in
// their 104-point column, the painted traces with the annotation marks, recording gaps and
// junctions, annotation labels, the loading indicator and the empty state or the window-limit
// card. A horizontal drag pans the window when it ends, a vertical one scrolls the rows; a pinch
// sets the window length; the wheel and trackpad pan or scroll by the direction they start in.
Item {
    id: area

    property ViewerModel viewer
    property var palette: KitPalette
    readonly property alias rowsItem: traces
    // The layer over the traces in plot coordinates (see traceOverlays below).
    readonly property alias overlays: traceOverlays
    // The screen's drawing and measuring tools (ViewerToolsModel).
    readonly property var tools: viewer ? viewer.tools : null
    readonly property real labelWidth: 104
    readonly property real plotWidth: Math.max(width - labelWidth, 0)
    property string badReasonTraceId: ""

    objectName: "WaveformTraceScroll"
    clip: true
    // The size reaches the view-model after the layout pass that changed it: the rows, flags
    // and strips it changes must not feed back into the layout while it is being made.
    function pushSize() { if (viewer) viewer.traceAreaSize = Qt.size(width, height) }
    // Qt 6.4's qmllint takes Qt.callLater for a property, not a method.
    // qmllint disable type
    onWidthChanged: Qt.callLater(pushSize)
    onHeightChanged: Qt.callLater(pushSize)
    // qmllint enable type
    onViewerChanged: pushSize()

    Rectangle {
        anchors.fill: parent
        color: area.palette.workspacePageBackground
    }

    // Row bands: selection wash and the hairline under each row (of the rows in view).
    Repeater {
        model: area.viewer ? area.viewer.rowsInView : null
        delegate: Item {
            id: band
            required property var model
            y: band.model.top - area.viewer.scrollOffset
            width: area.width
            height: band.model.height
            visible: y + height >= 0 && y <= area.height
            Rectangle {
                anchors.fill: parent
                visible: band.model.isSelected
                color: area.palette.withOpacity(area.palette.workspaceAccentColor, 0.10)
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: area.palette.rowLine
            }
        }
    }

    WaveformRowsItem {
        id: traces
        objectName: "WaveformRows"
        x: area.labelWidth
        width: area.plotWidth
        height: area.height
    }

    // The plot area as one element for assistive technologies; it takes no input.
    Item {
        objectName: "WaveformPlotArea"
        x: area.labelWidth
        width: area.plotWidth
        height: area.height
        Accessible.role: Accessible.Graphic
        Accessible.name: "Waveform plot area"
    }

    // Recording gaps and junctions.
    Item {
        x: area.labelWidth
        width: area.plotWidth
        height: area.height
        visible: area.viewer && (area.viewer.paging.gapOverlays.count > 0 || area.viewer.paging.junctionOverlays.count > 0)
        Repeater {
            model: area.viewer ? area.viewer.paging.junctionOverlays : null
            delegate: Item {
                id: junction
                required property var model
                anchors.fill: parent
                Rectangle {
                    x: junction.model.x
                    width: 1
                    height: parent.height
                    color: area.palette.withOpacity(area.palette.workspaceSecondaryText, 0.6)
                }
                ViewerTag {
                    objectName: junction.model.identifier
                    x: junction.model.tagX
                    y: 30
                    text: junction.model.tag
                    palette: area.palette
                }
            }
        }
        Repeater {
            model: area.viewer ? area.viewer.paging.gapOverlays : null
            delegate: Rectangle {
                id: gap
                required property var model
                objectName: gap.model.identifier
                x: gap.model.x
                width: gap.model.width
                height: parent.height
                color: area.palette.withOpacity(area.palette.workspaceSecondaryText, 0.08)
                Accessible.role: Accessible.StaticText
                Accessible.name: gap.model.tag
                ViewerTag {
                    visible: gap.model.showsTag
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 6
                    maximumWidth: parent.width - 4
                    text: gap.model.tag
                    palette: area.palette
                }
            }
        }
    }

    // Annotation labels: the first eight on four lanes. The marks' bands and onset lines are
    // painted by the rows item with the traces (one translucent item per mark would cost a frame
    // on a page of many marks), so they lie under the gaps and junctions.
    Item {
        objectName: "AnnotationOverlayLayer"
        x: area.labelWidth
        width: area.plotWidth
        height: area.height
        visible: area.viewer && area.viewer.annotations.marks.count > 0
        // Rows changed in place from page to page: the marks' items are kept, not made again.
        Repeater {
            model: area.viewer ? area.viewer.annotations.marks : null
            delegate: Rectangle {
                id: mark
                required property bool hasLabel
                required property real labelX
                required property real labelY
                required property string label
                required property color kindColor
                required property string identifier
                objectName: mark.identifier
                visible: mark.hasLabel
                x: mark.labelX
                y: mark.labelY
                width: annotationLabel.implicitWidth + 12
                height: annotationLabel.implicitHeight + 4
                radius: 4
                color: mark.kindColor
                Text {
                    id: annotationLabel
                    anchors.centerIn: parent
                    text: mark.label
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    color: "white"
                }
            }
        }
    }

    // ==== Plug-in point: layers over the traces ====
    // Items of the screen's tools (drawings, rulers, calipers, annotation drafts) go inside this
    // item. It covers the plot area (x 0 is the window's start, `width` its end, y 0 the top of
    // the visible rows, scrolled by `viewer.scrollOffset`), sits above the traces, gaps and
    // annotation marks and labels and below the label column, the loading indicator and the cards. It
    // takes no input itself; an item that does sets its own handlers.
    Item {
        id: traceOverlays
        objectName: "viewerTraceOverlays"
        x: area.labelWidth
        width: area.plotWidth
        height: area.height
        readonly property var viewer: area.viewer
        readonly property var palette: area.palette
        // Drawings, the reference ruler and the caliper; the layer reaches under the label column
        // so its points are the trace area's.
        ViewerToolsLayer {
            id: toolsLayer
            x: -area.labelWidth
            width: parent.width + area.labelWidth
            height: parent.height
            viewer: area.viewer
        }
    }
    // ==== end of the plug-in point ====

    // The hover readout: a cursor line and the time, channel and value under the pointer.
    Item {
        id: hoverLayer
        objectName: "ViewerHoverReadout"
        readonly property var hover: area.viewer ? area.viewer.tools.hover : ({})
        readonly property bool annotating: area.viewer ? area.viewer.annotations.isAnnotating : false
        x: area.labelWidth
        width: area.plotWidth
        height: area.height
        visible: hover.text !== undefined && area.plotWidth > 0
        Accessible.ignored: true
        Rectangle {
            x: (hoverLayer.hover.x || 0) - width / 2
            width: hoverLayer.annotating ? 1.5 : 1
            height: parent.height
            color: area.palette.withOpacity(area.palette.workspaceAccentColor, hoverLayer.annotating ? 0.95 : 0.55)
        }
        Rectangle {
            id: hoverLabel
            objectName: "ViewerHoverLabel"
            readonly property var place: hoverLayer.visible ? (hoverLayer.hover, area.viewer.tools.hoverLabelPlacement(width)) : ({ x: 0, y: 0 })
            x: place.x
            y: place.y
            width: hoverText.implicitWidth + 16
            height: hoverText.implicitHeight + 12
            radius: 6
            color: area.palette.isDark ? "#0E1524" : "#16233F"
            Text {
                id: hoverText
                anchors.centerIn: parent
                text: hoverLayer.hover.text || ""
                textFormat: Text.PlainText
                font.pointSize: KitMetrics.pointSize(11.5)
                font.weight: Font.Medium
                font.family: "DejaVu Sans Mono"
                color: "white"
            }
        }
    }

    // Zoom to area: while armed, a drag over the traces draws the rectangle to zoom to; the hint
    // at the top says so and cancels.
    Item {
        id: zoomArea
        objectName: "ViewerZoomAreaOverlay"
        x: area.labelWidth
        width: area.plotWidth
        height: area.height
        visible: area.viewer ? area.viewer.tools.isZoomAreaArmed : false
        // The layer is one element for assistive technologies.
        Item {
            objectName: "ViewerZoomAreaLayer"
            anchors.fill: parent
            Accessible.role: Accessible.Graphic
            Accessible.name: "Zoom to Area"
            Accessible.description: "Drag over the traces to zoom in on that stretch and those rows"
        }
        property point from
        property point to
        readonly property rect box: Qt.rect(Math.min(from.x, to.x), Math.min(from.y, to.y),
                                            Math.abs(to.x - from.x), Math.abs(to.y - from.y))
        Rectangle {
            anchors.fill: parent
            color: area.palette.withOpacity(area.palette.workspaceAccentColor, 0.04)
        }
        Rectangle {
            visible: zoomDrag.active
            x: zoomArea.box.x
            y: zoomArea.box.y
            width: zoomArea.box.width
            height: zoomArea.box.height
            color: area.palette.withOpacity(area.palette.workspaceAccentColor, 0.14)
            border.width: 1.5
            border.color: area.palette.workspaceAccentColor
        }
        DragHandler {
            id: zoomDrag
            target: null
            enabled: zoomArea.visible
            dragThreshold: 2
            onActiveChanged: {
                if (active) {
                    zoomArea.from = centroid.pressPosition
                    zoomArea.to = centroid.pressPosition
                } else {
                    area.viewer.tools.zoomToArea(zoomArea.box.x, zoomArea.box.y, zoomArea.box.width, zoomArea.box.height)
                }
            }
            onCentroidChanged: if (active) zoomArea.to = Qt.point(Math.max(0, Math.min(centroid.position.x, zoomArea.width)),
                                                                  Math.max(0, Math.min(centroid.position.y, zoomArea.height)))
        }
        // The hint capsule, centred 10 points below the top; its Cancel disarms (as Escape does).
        Rectangle {
            id: zoomHint
            objectName: "ViewerZoomAreaHint"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 10
            width: Math.min(hintRow.implicitWidth + 12 + 6, parent.width)
            height: hintRow.implicitHeight + 10
            radius: 10
            color: area.palette.isDark ? "#393939" : "#FFFFFF"
            border.width: 1
            border.color: area.palette.isDark ? Qt.rgba(1, 1, 1, 0.14) : "#DCDFE6"
            Rectangle {
                z: -1
                x: 0
                y: 3
                width: parent.width
                height: parent.height
                radius: parent.radius
                color: Qt.rgba(0, 0, 0, 0.16)
            }
            Row {
                id: hintRow
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                KitSymbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "plus.magnifyingglass"
                    size: 12
                    color: area.palette.workspaceAccentColor
                }
                Text {
                    objectName: "ViewerZoomAreaHintText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Drag over the traces to zoom in"
                    textFormat: Text.PlainText
                    font.pointSize: KitMetrics.pointSize(12)
                    font.weight: Font.Medium
                    color: area.palette.workspaceText
                }
                KitButton {
                    objectName: "ViewerZoomAreaCancel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Cancel"
                    onClicked: area.viewer.tools.isZoomAreaArmed = false
                }
            }
        }
    }

    // The label column.
    Item {
        width: area.labelWidth
        height: area.height
        Rectangle {
            anchors.fill: parent
            color: area.palette.workspacePageBackground
        }
        Repeater {
            model: area.viewer ? area.viewer.rowsInView : null
            delegate: Item {
                id: labelRow
                required property var model
                readonly property var row: labelRow.model
                y: labelRow.row.top - area.viewer.scrollOffset
                width: area.labelWidth
                height: labelRow.row.height
                visible: y + height >= 0 && y <= area.height
                objectName: "ViewerRowLabel-" + labelRow.row.traceId
                TapHandler {
                    onTapped: (eventPoint, button) => {
                        if (tapCount === 2) area.viewer.doubleTapRow(labelRow.row.channelIndex)
                        else area.viewer.tapRowLabel(labelRow.row.traceId, (point.modifiers & Qt.ShiftModifier) !== 0)
                    }
                }
                Rectangle {
                    anchors.fill: parent
                    visible: labelRow.row.isSelected
                    color: area.palette.withOpacity(area.palette.workspaceAccentColor, 0.10)
                }
                Rectangle {
                    id: dot
                    objectName: "BadChannelRowMarkDot-" + labelRow.row.traceId
                    visible: labelRow.row.badMark !== ""
                    x: 4
                    anchors.verticalCenter: parent.verticalCenter
                    width: 8
                    height: 8
                    radius: 4
                    readonly property color red: area.palette.isDark ? "#FF6961" : "#E5534B"
                    readonly property color orange: area.palette.isDark ? "#FFB340" : "#E8890C"
                    color: labelRow.row.badMark === "bad" ? red : "transparent"
                    border.width: labelRow.row.badMark === "suggested" ? 1.5 : 0
                    border.color: orange
                    Accessible.role: Accessible.Button
                    Accessible.name: labelRow.row.badLines.join("\n")
                    TapHandler {
                        onTapped: area.badReasonTraceId = area.badReasonTraceId === labelRow.row.traceId ? "" : labelRow.row.traceId
                    }
                }
                // A long label (a bipolar pair of long names) takes a second line where the row
                // has the room, and is cut with an ellipsis only beyond that.
                Text {
                    objectName: "ViewerRowLabelText"
                    x: 14
                    width: area.labelWidth - 20
                    anchors.verticalCenter: parent.verticalCenter
                    text: labelRow.row.label
                    textFormat: Text.PlainText
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    maximumLineCount: !labelRow.row.uncalibrated && labelRow.height >= 34 ? 2 : 1
                    elide: Text.ElideRight
                    font.pixelSize: 11
                    font.weight: labelRow.row.isFocused ? Font.DemiBold : Font.Medium
                    color: area.palette.workspaceText
                }
                Text {
                    visible: labelRow.row.uncalibrated
                    x: 14
                    width: area.labelWidth - 20
                    anchors.top: parent.verticalCenter
                    anchors.topMargin: 6
                    text: labelRow.row.unit
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 9
                    color: area.palette.workspaceSecondaryText
                }
            }
        }
        Rectangle {
            x: area.labelWidth - 1
            width: 1
            height: parent.height
            color: area.palette.rowLine
        }
    }

    // The reason a row is marked bad, beside its dot.
    Repeater {
        model: area.viewer ? area.viewer.rowsInView : null
        delegate: Rectangle {
            id: reason
            required property var model
            visible: area.badReasonTraceId === reason.model.traceId && reason.model.badMark !== ""
            x: 4 + 6
            y: reason.model.top - area.viewer.scrollOffset + reason.model.height / 2 + 12
            z: 20
            width: tipLines.implicitWidth + 16
            height: tipLines.implicitHeight + 12
            radius: 6
            color: area.palette.isDark ? Qt.rgba(0xF2 / 255, 0xF3 / 255, 0xF5 / 255, 0.92)
                                       : Qt.rgba(0x1C / 255, 0x1D / 255, 0x21 / 255, 0.92)
            Accessible.ignored: true
            Column {
                id: tipLines
                x: 8
                y: 6
                spacing: 2
                Repeater {
                    model: reason.model.badLines
                    delegate: Text {
                        required property var modelData
                        required property int index
                        text: modelData
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.family: "DejaVu Sans Mono"
                        font.weight: index === 0 ? Font.DemiBold : Font.Normal
                        color: area.palette.isDark ? "#2E2E2E" : "white"
                    }
                }
            }
        }
    }

    // Loading indicator over the rows.
    Rectangle {
        objectName: "ViewerLoadingIndicator"
        visible: area.viewer && area.viewer.paging.isLoading
        anchors.centerIn: parent
        width: 44
        height: 44
        radius: 8
        color: area.palette.withOpacity(area.palette.workspaceRaisedBackground, 0.85)
        BusyIndicator {
            anchors.centerIn: parent
            width: 28
            height: 28
            running: parent.visible
        }
    }

    // No rows: the window-limit card, the cleaned run's note, or the empty state.
    Loader {
        anchors.fill: parent
        active: area.viewer && area.viewer.rowCount === 0 && !area.viewer.paging.isLoading
        sourceComponent: area.viewer && area.viewer.paging.hasWindowLimit ? limitCard
                       : area.viewer && area.viewer.showsCleanedRun ? cleanedUnavailable : emptyState
    }
    Component {
        id: limitCard
        Item {
            ViewerWindowLimitCard {
                anchors.centerIn: parent
                width: Math.min(parent.width - 24, 440)
                limit: area.viewer.paging.windowLimit
                palette: area.palette
                onShowShorter: (seconds) => area.viewer.paging.showShorter(seconds)
            }
        }
    }
    Component {
        id: emptyState
        AdaptiveEmptyState {
            objectName: "ViewerEmptyState"
            title: "No visible signal channels"
            systemImage: "waveform.path"
            workspaceDetail: "Choose the channels to show in Channels."
        }
    }
    Component {
        id: cleanedUnavailable
        AdaptiveEmptyState {
            objectName: "ViewerCleanedUnavailable"
            title: "Cleaned signal unavailable"
            systemImage: "wand.and.stars"
            workspaceDetail: "This run cannot be shown here yet. Raw was not substituted."
        }
    }

    ScrollBar {
        id: scrollBar
        anchors.right: parent.right
        height: parent.height
        orientation: Qt.Vertical
        policy: area.viewer && area.viewer.contentHeight > area.height ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        size: area.viewer && area.viewer.contentHeight > 0 ? Math.min(1, area.height / area.viewer.contentHeight) : 1
        position: area.viewer && area.viewer.contentHeight > 0 ? area.viewer.scrollOffset / area.viewer.contentHeight : 0
        onPositionChanged: if (pressed && area.viewer) area.viewer.scrollOffset = position * area.viewer.contentHeight
    }

    // A tap on the traces gives the keys back to the viewer; a double tap focuses the row.
    TapHandler {
        enabled: area.viewer ? !area.viewer.tools.isZoomAreaArmed && !area.viewer.tools.drawingOn : false
        onTapped: (eventPoint, button) => {
            if (eventPoint.position.x < area.labelWidth) return
            if (tapCount === 2) {
                area.viewer.doubleTapRowAt(eventPoint.position.y)
            } else {
                area.viewer.tapTrace()
            }
        }
    }
    HoverHandler {
        id: hoverHandler
        onPointChanged: {
            if (!area.viewer) return
            const p = point.position
            if (hovered && p.x >= area.labelWidth) area.viewer.tools.hoverAt(p.x - area.labelWidth, p.y)
            else area.viewer.tools.clearHover()
        }
        onHoveredChanged: if (!hovered && area.viewer) area.viewer.tools.clearHover()
    }
    DragHandler {
        id: drag
        target: null
        enabled: area.viewer ? !area.viewer.tools.isZoomAreaArmed && !area.viewer.tools.drawingOn : true
        dragThreshold: 12
        property real startOffset: 0
        property real lastX: 0
        property real lastY: 0
        onActiveChanged: {
            if (active) {
                startOffset = area.viewer.scrollOffset
                lastX = 0
                lastY = 0
            } else {
                area.viewer.paging.dragEnded(lastX, lastY, Math.max(area.width - area.labelWidth, 1))
            }
        }
        onTranslationChanged: {
            if (!active) return
            lastX = translation.x
            lastY = translation.y
            if (Math.abs(lastY) >= Math.abs(lastX)) area.viewer.scrollOffset = startOffset - lastY
        }
    }
    PinchHandler {
        target: null
        property real lastScale: 1
        onActiveScaleChanged: lastScale = activeScale
        onActiveChanged: {
            if (active) lastScale = 1
            else area.viewer.paging.pinchEnded(lastScale)
        }
    }
    WheelHandler {
        target: null
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onWheel: (event) => {
            const dx = event.pixelDelta.x !== 0 ? event.pixelDelta.x : event.angleDelta.x / 3
            const dy = event.pixelDelta.y !== 0 ? event.pixelDelta.y : event.angleDelta.y / 3
            area.viewer.paging.scrollDelta(dx, dy, area.plotWidth)
            scrollEnd.restart()
        }
    }
    Timer {
        id: scrollEnd
        interval: 180
        onTriggered: area.viewer.paging.scrollEnded(area.plotWidth)
    }
}
