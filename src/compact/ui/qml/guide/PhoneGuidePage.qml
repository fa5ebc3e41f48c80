pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.Compact
import Nevoscan.App

// The guide's home page: the search field, then either the start shortcuts, the areas, "New in
// 1.2" and "Show the Welcome Again", or, once the query holds more than spaces and tabs, the
// results. The cover makes it with its close control (`closes`); a page that pushes it into its
// own stack leaves `closes` unset and the header goes back.
PhonePage {
    id: page
    objectName: "PhoneGuidePage"
    property PhoneGuideModel guide: null
    property string leading: "back"
    property bool closes: false
    hidesTabBar: true
    color: PhonePalette.pageGround

    readonly property PhoneGuideModel model: guide ? guide : ownModel
    property PhoneGuideModel ownModel: PhoneGuideModel {}

    function pushArticle(mode, title) {
        page.StackView.view.push(Qt.resolvedUrl("PhoneGuideArticlePage.qml"),
                                 { guide: page.model, mode: mode, entryTitle: title, leading: "back" })
    }
    function showWelcomeAgain() {
        if (!page.closes) {
            AppNotifications.postShowWelcomeAgain()
            return
        }
        page.CompactEnvironment.dismiss()
        // Timed outside the page, which goes with the cover: the welcome follows its closing.
        AppNotifications.postShowWelcomeAgainAfter(450)
    }

    PhonePageHeader {
        id: header
        title: "User Guide"
        leading: page.leading
        titleInset: 66
    }
    // One list for the page: the search field and the home sections or the results' header
    // above the hits, of which only the rows on screen are made (a keystroke that brings sixty
    // hits makes the dozen the screen shows; a hit that stays keeps its row).
    ListView {
        id: scroll
        objectName: "GuideHomeScroll"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollIndicator.vertical: ScrollIndicator {}
        onMovementStarted: forceActiveFocus()
        model: page.model.results
        cacheBuffer: 200
        // No current row: the list would give it the focus, taking it from the search field.
        currentIndex: -1
        // Whether the page shows its top: it keeps showing it as the header above the rows grows
        // or shrinks (the home sections go when the results come).
        property bool keepsTop: true
        onMovementEnded: keepsTop = atYBeginning
        header: headerSlot.component
        footer: footerSlot.component

        delegate: Item {
            id: hitCell
            required property var model
            required property int index
            width: scroll.width
            height: hitRow.implicitHeight
            Item {
                x: 16
                width: parent.width - 32
                height: parent.height
                clip: true
                Rectangle {
                    anchors.fill: parent
                    color: PhonePalette.cardGround
                }
                PhoneGuideRow {
                    id: hitRow
                    width: parent.width
                    identifier: hitCell.model.identifier
                    title: hitCell.model.title
                    richTitle: hitCell.model.richTitle
                    isNew: hitCell.model.isNew
                    detail: hitCell.model.detail
                    separatorAbove: !hitCell.model.first
                    onClicked: page.pushArticle(hitCell.model.mode, hitCell.model.entryTitle)
                }
                // The card's round corners: the top ones on its first row, the bottom ones on its
                // last. Rows between have none made.
                PhoneBoundLoader {
                    active: hitCell.model.first || hitCell.model.last
                    width: parent.width
                    height: parent.height
                    sourceComponent: PhoneCornerMask {
                        radius: 20
                        color: PhonePalette.pageGround
                        corners: hitCell.model.first && hitCell.model.last ? "all" : hitCell.model.first ? "top" : "bottom"
                    }
                }
            }
        }
    }

    // The list's header and footer, moved into the list (see PhoneListSlot).
    PhoneListSlot {
        id: headerSlot
        list: scroll
        content: Column {
            id: column
            width: scroll.width
            onHeightChanged: if (scroll.keepsTop) scroll.positionViewAtBeginning()
            Item { width: 1; height: 4 }
            PhoneSearchField {
                id: search
                width: parent.width
                prompt: "Search the guide"
                identifier: "GuideSearch"
                text: page.model.query
                onEdited: (typed) => { page.model.query = typed }
            }
            // The home sections.
            Column {
                width: parent.width
                visible: !page.model.showsResults
                PhoneSectionHeader { title: "Start here" }
                PhoneCard {
                    Repeater {
                        model: page.model.starts
                        delegate: PhoneRowButton {
                            id: startCell
                            required property var model
                            required property int index
                            identifier: model.identifier
                            accessibleName: model.title
                            implicitHeight: startRow.implicitHeight
                            PhoneSeparator { visible: startCell.index > 0; leading: 48; width: parent.width }
                            PhoneRow {
                                id: startRow
                                width: parent.width
                                title: startCell.model.title
                                icon: startCell.model.icon
                                titleStyle: "label"
                                showsChevron: true
                            }
                            onClicked: page.pushArticle(model.mode, model.entryTitle)
                        }
                    }
                }
                PhoneSectionHeader { title: "All areas"; count: String(page.model.areaCount) }
                PhoneCard {
                    Repeater {
                        model: page.model.areas
                        delegate: PhoneRowButton {
                            id: areaCell
                            required property var model
                            required property int index
                            identifier: model.identifier
                            accessibleName: model.title
                            implicitHeight: areaRow.implicitHeight
                            PhoneSeparator { visible: areaCell.index > 0; leading: 48; width: parent.width }
                            PhoneRow {
                                id: areaRow
                                width: parent.width
                                title: areaCell.model.title
                                icon: areaCell.model.icon
                                value: areaCell.model.value
                                titleStyle: "label"
                                showsChevron: true
                            }
                            onClicked: page.StackView.view.push(Qt.resolvedUrl("PhoneGuideAreaPage.qml"),
                                                                { guide: page.model, areaId: model.key })
                        }
                    }
                }
                Item { width: 1; height: 12 }
                PhoneCard {
                    PhoneRowButton {
                        identifier: "GuideNew"
                        accessibleName: "New in 1.2"
                        implicitHeight: newRow.implicitHeight
                        PhoneRow {
                            id: newRow
                            width: parent.width
                            title: "New in 1.2"
                            icon: "sparkles"
                            value: String(page.model.newCount)
                            titleStyle: "label"
                            showsChevron: true
                        }
                        onClicked: page.StackView.view.push(Qt.resolvedUrl("PhoneGuideNewPage.qml"),
                                                            { guide: page.model })
                    }
                }
                Item { width: 1; height: 12 }
                PhoneCard {
                    PhoneRowButton {
                        identifier: "GuideShowWelcome"
                        accessibleName: "Show the Welcome Again"
                        implicitHeight: welcomeRow.implicitHeight
                        PhoneRow {
                            id: welcomeRow
                            width: parent.width
                            title: "Show the Welcome Again"
                            icon: "sparkles"
                            titleStyle: "label"
                        }
                        onClicked: page.showWelcomeAgain()
                    }
                }
            }
            // The results' header.
            Column {
                width: parent.width
                visible: page.model.showsResults
                Text {
                    objectName: "GuideSearchEmpty"
                    visible: page.model.resultTotal === 0
                    x: 22
                    width: parent.width - 44
                    topPadding: 18
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    lineHeightMode: Text.FixedHeight
                    lineHeight: 20.3
                    color: PhonePalette.secondaryText
                    text: page.model.noMatchText
                }
                PhoneSectionHeader {
                    objectName: "GuideResultsHeader"
                    visible: page.model.resultTotal > 0
                    title: "Results"
                    count: String(page.model.resultTotal)
                }
            }
        }
    }
    PhoneListSlot {
        id: footerSlot
        list: scroll
        isFooter: true
        content: Item {
            width: scroll.width
            height: 16
        }
    }
}
