pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// One article: the title with its area and reading time, the summary or the contents box, every
// section's heading and blocks (paragraphs, numbered steps, boundary notes, figure cards with
// their numbered steps), and the related articles. A key the guide does not know shows an
// empty page.
PhonePage {
    id: page
    objectName: "PhoneGuideArticle"
    property PhoneGuideModel guide: null
    property string mode: "Topics"
    property string entryTitle: ""
    property string leading: "back"
    property string appVersion: Qt.application.version
    readonly property PhoneGuideArticleModel article: guide ? guide.makeArticle(mode, entryTitle, page) : null
    hidesTabBar: true
    color: PhonePalette.pageGround

    function scrollToSection(index) {
        for (let i = 0; i < blocks.children.length; ++i) {
            const cell = blocks.children[i]
            if (cell.blockKind === "heading" && cell.blockSection === index) {
                contentsAnimation.to = Math.max(0, Math.min(cell.y + blocks.y,
                                                            scroll.contentHeight - scroll.height))
                contentsAnimation.restart()
                return
            }
        }
    }

    PhonePageHeader {
        id: header
        title: page.article ? page.article.title : ""
        subtitle: page.article ? page.article.subtitle : ""
        leading: page.leading
        titleInset: 56
        wrapsTitle: true
    }
    Flickable {
        id: scroll
        objectName: "GuideArticleScroll"
        visible: page.article !== null && page.article.exists
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollIndicator.vertical: ScrollIndicator {}
        NumberAnimation on contentY {
            id: contentsAnimation
            running: false
            duration: 350
            easing.type: Easing.OutCubic
        }
        Column {
            id: column
            width: scroll.width
            bottomPadding: 26
            // The contents box.
            Item {
                objectName: "GuideContents"
                visible: page.article !== null && page.article.showsContents
                width: parent.width
                height: visible ? box.height + 14 : 0
                Rectangle {
                    id: box
                    x: 16
                    y: 14
                    width: parent.width - 32
                    height: links.implicitHeight + 20
                    radius: 16
                    color: PhonePalette.cardGround
                    PhoneCardShadow { cornerRadius: 16 }
                    Column {
                        id: links
                        x: 18
                        y: 10
                        width: parent.width - 34
                        Text {
                            height: 14.33 + 4
                            text: "IN THIS ARTICLE"
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                            font.letterSpacing: 0.99
                            color: PhonePalette.tertiaryText
                        }
                        Repeater {
                            model: page.article ? page.article.contents : []
                            delegate: PhoneRowButton {
                                id: contentsLink
                                required property string modelData
                                required property int index
                                identifier: "GuideContents-" + modelData
                                accessibleName: modelData
                                width: links.width
                                implicitHeight: linkText.implicitHeight + 8
                                Text {
                                    id: linkText
                                    y: 4
                                    width: parent.width
                                    wrapMode: Text.Wrap
                                    textFormat: Text.PlainText
                                    font: PhoneMetrics.fontOf(14.5, "medium")
                                    lineHeightMode: Text.FixedHeight
                                    lineHeight: 18.85
                                    color: CompactEnvironment.accentColor
                                    text: contentsLink.modelData
                                }
                                onClicked: page.scrollToSection(index)
                            }
                        }
                    }
                }
            }
            Column {
                id: blocks
                width: parent.width
                Repeater {
                    model: page.article ? page.article.blocks : null
                    delegate: PhoneGuideBlock {
                        required property var model
                        width: blocks.width
                        article: page.article
                        appVersion: page.appVersion
                        kind: model.kind
                        section: model.section
                        words: model.words
                        addedIn: model.addedIn
                        number: model.number
                        stepPosition: model.stepPosition
                        figure: model.figure
                    }
                }
            }
            PhoneSectionHeader {
                visible: page.article !== null && page.article.relatedCount > 0
                title: "Related"
                count: page.article ? String(page.article.relatedCount) : ""
            }
            PhoneGuideRowList {
                guide: page.guide
                rows: page.article ? page.article.related : null
            }
        }
    }
}
