pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.AnalysisPages
import Nevoscan.Compact

// The ICA step. Layout A after a finished fit: the cleaning summary, then the components as a
// two-column grid of tiles or as one card of rows, each with its head picture, name, label chip,
// share and removal tick (a tap on a tile or row opens its page, the tick toggles its removal).
// Layout B before a fit or while one runs: the bad stretches, Run ICA with its progress, and the
// placeholder for the components. The step is a list: the components are its rows, made as they
// scroll into view; what comes before and after them is the list's header and footer.
ListView {
    id: step
    required property PhonePreparePageModel prepare
    readonly property var values: step.prepare.icaStep
    readonly property bool grid: step.values.grid
    // The tiles' width: two columns 8 points apart inside 16-point margins.
    readonly property real tileWidth: (step.width - 40) / 2
    signal openComponent(int index)

    anchors.fill: parent
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {
        onPressedChanged: if (!pressed) step.keepsTop = step.atYBeginning
    }
    cacheBuffer: 400
    currentIndex: -1
    model: step.values.layoutA ? step.prepare.components : null
    delegate: step.grid ? tileRow : listRow
    header: headerSlot.component
    footer: footerSlot.component

    // What comes before the rows grows and shrinks with the layout (a result card comes, a
    // progress card goes): a list left at its top stays there, what comes before the rows and all.
    property bool keepsTop: true
    onMovingChanged: if (!moving) keepsTop = atYBeginning
    onCountChanged: if (keepsTop) positionViewAtBeginning()
    Connections {
        target: step.headerItem
        function onHeightChanged() { if (step.keepsTop) step.positionViewAtBeginning() }
    }

    // A tile of the grid. Two tiles share a row of the list: the left one (even index) takes the
    // row's height (78 points and 8 between rows), the right one takes none and draws beside it.
    Component {
        id: tileRow
        Item {
            id: cell
            required property int index
            required property var componentIndex
            required property string name
            required property string label
            required property string labelTitle
            required property string share
            required property bool removed
            required property var head
            readonly property bool isRight: index % 2 === 1
            width: step.width
            height: isRight ? 0 : (index + 2 < step.count ? 86 : 78)
            Item {
                id: tile
                objectName: "ICAComponentRow-" + cell.name
                x: cell.isRight ? 24 + step.tileWidth : 16
                y: cell.isRight ? -(cell.index + 1 < step.count ? 86 : 78) : 0
                width: step.tileWidth
                height: 78
                Rectangle {
                    anchors.fill: parent
                    radius: 16
                    color: PhonePalette.cardGround
                    border.width: cell.removed ? 1.5 : 0
                    border.color: PhonePalette.icaTileFill2
                }
                PhoneButtonArea {
                    anchors.fill: parent
                    accessibleName: cell.name
                    onActivated: step.openComponent(cell.componentIndex)
                }
                ChartItem {
                    id: tileHead
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: 62
                    height: 62
                    figure: cell.head
                    dark: PhonePalette.isDark
                    Accessible.ignored: true
                }
                Column {
                    x: tileHead.x + tileHead.width + 8
                    anchors.verticalCenter: parent.verticalCenter
                    PhoneLineText { text: cell.name; fontName: "icaTileBold14Digits" }
                    Item { width: 1; height: 4 }
                    PhoneICALabel { label: cell.label; title: cell.labelTitle }
                    Item { width: 1; height: 3 }
                    PhoneLineText { text: cell.share; fontName: "icaTileRegular12Digits"; color: PhonePalette.captionText }
                }
                PhoneICATick {
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 9
                    isOn: cell.removed
                    name: cell.name
                    onToggle: step.prepare.toggleComponent(cell.componentIndex)
                }
            }
        }
    }
    // A row of the list's card.
    Component {
        id: listRow
        Item {
            id: row
            required property int index
            required property var componentIndex
            required property string name
            required property string label
            required property string labelTitle
            required property string share
            required property bool removed
            required property var head
            width: step.width
            height: 52
            CompactEnvironment.phoneOnCard: true
            Item {
                objectName: "ICAComponentRow-" + row.name
                x: 16
                width: parent.width - 32
                height: 52
                PhoneSeparator { visible: row.index > 0; leading: 62 }
                PhoneButtonArea {
                    anchors.fill: parent
                    anchors.rightMargin: 46
                    accessibleName: row.name
                    onActivated: step.openComponent(row.componentIndex)
                }
                Row {
                    x: 18
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    ChartItem {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 36
                        height: 36
                        figure: row.head
                        dark: PhonePalette.isDark
                        Accessible.ignored: true
                    }
                    PhoneLineText { anchors.verticalCenter: parent.verticalCenter; text: row.name; fontName: "icaTileBold14Digits" }
                    PhoneICALabel { anchors.verticalCenter: parent.verticalCenter; label: row.label; title: row.labelTitle }
                }
                PhoneLineText {
                    anchors.right: tick.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.share
                    fontName: "icaTileRegular12Digits"
                    color: PhonePalette.captionText
                }
                PhoneICATick {
                    id: tick
                    anchors.right: parent.right
                    anchors.rightMargin: 18
                    anchors.verticalCenter: parent.verticalCenter
                    isOn: row.removed
                    name: row.name
                    onToggle: step.prepare.toggleComponent(row.componentIndex)
                }
            }
        }
    }

    // The list's card, under its rows: from the header's end to the footer.
    Rectangle {
        objectName: "ICAComponentList"
        visible: step.values.layoutA && !step.grid && step.count > 0 && step.headerItem !== null &&
                 step.footerItem !== null
        parent: step.contentItem
        x: 16
        y: step.headerItem ? step.headerItem.y + step.headerItem.height : 0
        z: -1
        width: step.width - 32
        height: step.footerItem ? Math.max(0, step.footerItem.y - y) : 0
        radius: 20
        color: PhonePalette.cardGround
        PhoneCardShadow { cornerRadius: 20 }
    }

    // What comes before and after the components, moved into the list (see PhoneListSlot).
    PhoneListSlot {
        id: headerSlot
        list: step
        content: Column {
            width: step.width
            PhonePrepareNotices { frame: step.prepare.frame }

            // ---- layout A ----
            Item { visible: step.values.layoutA; width: 1; height: 14 }
            PhoneCard {
                visible: step.values.layoutA
                PhoneRow {
                    title: "Bad stretches"
                    titleStyle: "plain"
                    subtitle: step.values.stretchStatus
                    PhoneSmallButton {
                        text: step.values.hasStretchScan ? "Find Again" : "Find"
                        identifier: "FindBadStretchesButton"
                        onClicked: step.prepare.findBadStretches()
                    }
                }
                PhoneSeparator { leading: 18 }
                PhoneRow {
                    title: "ICA"
                    titleStyle: "plain"
                    subtitle: step.values.summary
                    PhoneSmallButton { text: "Run Again"; identifier: "RunICAButton"; onClicked: step.prepare.runICA() }
                }
            }
            PhoneSectionHeader {
                visible: step.values.layoutA
                width: parent.width
                title: "Components"
                count: String(step.values.componentCount)
                PhoneSegmented {
                    options: [{ value: true, title: "Grid" }, { value: false, title: "List" }]
                    selection: step.values.grid
                    identifier: "ICAView"
                    onSelected: (value) => step.prepare.setComponentGrid(value)
                }
            }
            Item {
                visible: step.values.layoutA
                width: parent.width
                height: visible ? reviewLine.implicitHeight + 10 : 0
                PhoneInfoLine {
                    id: reviewLine
                    x: 22
                    width: parent.width - 44
                    icon: "checkmark.circle"
                    text: step.values.reviewLine
                    detail: "Untick any to keep."
                }
            }
        }
    }
    PhoneListSlot {
        id: footerSlot
        list: step
        isFooter: true
        content: Column {
            width: step.width

            // ---- layout B ----
            PhoneSectionHeader {
                visible: !step.values.layoutA
                width: parent.width
                title: "Before ICA"
                info: "Stretches with large jumps are left out of the fit; Add to Excluded Windows leaves them out of the analyses too."
            }
            PhoneCard {
                visible: !step.values.layoutA
                Column {
                    x: 18
                    width: parent.width - 34
                    topPadding: 13
                    bottomPadding: 13
                    Item {
                        width: parent.width
                        height: 28
                        PhoneLineText { anchors.verticalCenter: parent.verticalCenter; text: "Bad stretches"; fontName: "preprocessHostSemibold15" }
                        PhoneSmallButton {
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            text: step.values.stretchRunning ? "Cancel" : step.values.hasStretchScan ? "Find Again" : "Find"
                            kind: step.values.stretchRunning ? "text" : "plain"
                            identifier: step.values.stretchRunning ? "" : "FindBadStretchesButton"
                            onClicked: step.values.stretchRunning ? step.prepare.cancelBadStretchSearch() : step.prepare.findBadStretches()
                        }
                    }
                    Item { width: 1; height: 3 }
                    PhonePreprocessCaption {
                        objectName: step.values.stretchIdentifier
                        width: parent.width
                        lead: step.values.stretchLead
                        rest: step.values.stretchRest
                    }
                    PhoneWarningLine {
                        objectName: "BadStretchScanError"
                        visible: step.values.stretchError.length > 0
                        width: parent.width
                        text: step.values.stretchError
                    }
                    Item { visible: step.values.hasStretchScan; width: 1; height: 10 }
                    PhoneStretchBar {
                        visible: step.values.hasStretchScan
                        width: parent.width
                        stretches: step.values.stretches
                        duration: step.values.total
                    }
                    Item { visible: step.values.hasStretchScan; width: 1; height: 9 }
                    Item {
                        visible: step.values.hasStretchScan
                        width: parent.width
                        height: 28
                        PhoneLineText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: step.values.stretchesCovered ? "In Excluded Windows" : "Not in Excluded Windows"
                            fontName: "preprocessHostRegular12_5B"
                            color: PhonePalette.preprocessHostText2
                        }
                        PhoneSmallButton {
                            visible: step.values.stretchCount > 0 && !step.values.stretchesCovered
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Add to Excluded Windows"
                            kind: "tinted"
                            identifier: "AddBadStretchesToExcludedWindows"
                            onClicked: step.prepare.addBadStretchesToExcludedWindows()
                        }
                    }
                }
            }
            PhoneSectionHeader {
                visible: !step.values.layoutA
                width: parent.width
                title: "Run ICA"
                info: "Extended Infomax on the good scalp channels, as in a wide window."
                PhoneLineText { text: "Extended Infomax"; fontName: "preprocessHostMedium13"; color: PhonePalette.preprocessHostText2 }
            }
            PhoneCard {
                visible: !step.values.layoutA
                Column {
                    x: 18
                    width: parent.width - 34
                    topPadding: 13
                    bottomPadding: 14
                    PhonePreprocessCaption { width: parent.width; lead: step.values.fitLead; rest: step.values.fitRest }
                    Item { width: 1; height: 12 }
                    PhoneButton {
                        visible: !step.values.running
                        width: parent.width
                        text: "Run ICA"
                        kind: "secondary"
                        identifier: "RunICAButton"
                        onClicked: step.prepare.runICA()
                    }
                    PhonePreprocessProgress {
                        visible: step.values.running
                        width: parent.width
                        title: step.values.running ? step.values.progress.title : ""
                        caption: step.values.running ? step.values.progress.caption : ""
                        fraction: step.values.running ? step.values.progress.fraction : undefined
                        identifier: "ICAProgress"
                        captionBelow: true
                        onCancel: step.prepare.cancelICA()
                    }
                    PhoneWarningLine { visible: step.values.error.length > 0; width: parent.width; text: step.values.error }
                }
            }
            Item {
                visible: !step.values.layoutA
                objectName: "ICAWaiting"
                x: 16
                width: parent.width - 32
                height: visible ? 238 : 0
                Rectangle {
                    y: 18
                    width: parent.width
                    height: 220
                    radius: 20
                    color: "transparent"
                    border.width: 1.5
                    border.color: PhonePalette.chevron
                    PhoneLineText {
                        anchors.centerIn: parent
                        text: "The components appear here"
                        fontName: "preprocessHostRegular14"
                        color: PhonePalette.tertiaryText
                    }
                }
            }
            Item { width: 1; height: 24 }
        }
    }
}
