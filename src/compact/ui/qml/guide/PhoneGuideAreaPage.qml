pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// One area: its summary, the Guides / Topics / Tasks switch (shown with two or more kinds, pinned
// once it has scrolled away), the rows kind by kind with their groups, and the folded groups of
// older entries. A tap on the switch jumps to its kind; scrolling moves the selection.
PhonePage {
    id: page
    property PhoneGuideModel guide: null
    property string areaId: ""
    readonly property PhoneGuideAreaModel area: guide ? guide.makeArea(areaId, page) : null
    objectName: "PhoneGuideArea-" + areaId
    hidesTabBar: true
    color: PhonePalette.pageGround

    readonly property var kinds: area ? area.kinds : []
    readonly property var switchOptions: kinds.map(k => ({ value: k.mode, title: k.title }))

    // Tops of the kind headers and of the switch block, in the scroll area's coordinates.
    function kindTop(mode) {
        for (let i = 0; i < rowList.children.length; ++i) {
            const cell = rowList.children[i]
            if (cell.rowKind === "kind" && cell.rowMode === mode) return cell.mapToItem(scroll, 0, 0).y
        }
        return undefined
    }
    // The top of the switch's block in the scroll area (1 until measured).
    property real segmentTop: 1
    function measure() {
        segmentTop = switchBlock.mapToItem(scroll, 0, 0).y
        if (!area) return
        const tops = {}
        for (const k of kinds) {
            const top = kindTop(k.mode)
            if (top !== undefined) tops[k.mode] = top
        }
        area.follow(tops, segmentTop,
                    column.mapToItem(scroll, 0, column.height).y, scroll.height)
    }
    function jumpTo(mode) {
        if (!area) return
        area.jump(mode)
        const top = kindTop(mode)
        if (top === undefined) return
        const target = Math.max(0, Math.min(scroll.contentY + top - 48, scroll.contentHeight - scroll.height))
        jumpAnimation.to = target
        jumpAnimation.restart()
    }

    PhonePageHeader { id: header; title: page.area ? page.area.name : ""; leading: "back" }
    Flickable {
        id: scroll
        objectName: "GuideAreaScroll"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollIndicator.vertical: ScrollIndicator {}
        onContentYChanged: page.measure()
        onHeightChanged: page.measure()
        NumberAnimation on contentY {
            id: jumpAnimation
            running: false
            duration: 350
            easing.type: Easing.OutCubic
        }
        Column {
            id: column
            width: scroll.width
            bottomPadding: 26
            onImplicitHeightChanged: page.measure()
            Text {
                x: 22
                width: parent.width - 44
                topPadding: 4
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                font.pixelSize: 14
                lineHeightMode: Text.FixedHeight
                lineHeight: 20.3
                color: PhonePalette.secondaryText
                text: page.area ? page.area.summary : ""
            }
            Item {
                id: switchBlock
                width: parent.width
                visible: page.kinds.length >= 2
                height: visible ? segmented.implicitHeight + 18 : 0
                PhoneSegmented {
                    id: segmented
                    x: 16
                    y: 10
                    width: parent.width - 32
                    options: page.switchOptions
                    selection: page.area ? page.area.shown : ""
                    size: "small"
                    fillsWidth: true
                    identifier: "GuideAreaSwitch"
                    onSelected: (value) => page.jumpTo(value)
                }
            }
            PhoneGuideRowList {
                id: rowList
                guide: page.guide
                rows: page.area ? page.area.rows : null
                onOpenOlder: (key) => page.area.openOlder(key)
            }
        }
    }
    // The pinned copy of the switch, once the switch has scrolled away.
    Item {
        id: pinned
        objectName: "GuideAreaSwitchPinned"
        anchors.top: header.bottom
        width: parent.width
        height: pinnedSwitch.implicitHeight + 18
        visible: page.kinds.length >= 2 && page.segmentTop <= 0
        PhonePinnedHeaderGround { anchors.fill: parent }
        PhoneSegmented {
            id: pinnedSwitch
            x: 16
            y: 10
            width: parent.width - 32
            options: page.switchOptions
            selection: page.area ? page.area.shown : ""
            size: "small"
            fillsWidth: true
            identifier: "GuideAreaSwitch"
            onSelected: (value) => page.jumpTo(value)
        }
    }
}
