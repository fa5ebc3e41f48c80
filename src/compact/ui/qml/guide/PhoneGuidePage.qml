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
    Flickable {
        id: scroll
        objectName: "GuideHomeScroll"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollIndicator.vertical: ScrollIndicator {}
        onMovementStarted: forceActiveFocus()
        Column {
            id: column
            width: scroll.width
            bottomPadding: 16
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
            // The results.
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
                PhoneCard {
                    visible: page.model.resultTotal > 0
                    Repeater {
                        objectName: "GuideResultRows"
                        model: page.model.results
                        delegate: PhoneGuideRow {
                            required property var model
                            required property int index
                            identifier: model.identifier
                            title: model.title
                            richTitle: model.richTitle
                            isNew: model.isNew
                            detail: model.detail
                            separatorAbove: index > 0
                            onClicked: page.pushArticle(model.mode, model.entryTitle)
                        }
                    }
                }
            }
        }
    }
}
