pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// One block of an article: a section heading (with its release tag), a paragraph, a numbered
// step, a research-boundary note, a figure card, or a numbered figure step under its card.
Item {
    id: block
    property PhoneGuideArticleModel article: null
    property string appVersion: ""
    property string kind
    property int section: -1
    property string words
    property string addedIn
    property int number: 0
    property int stepPosition: 0
    property string figure
    readonly property string blockKind: kind
    readonly property int blockSection: section
    readonly property int litStep: article && article.litSteps ? (article.litSteps[String(section)] || 0) : 0

    // Only the block's own kind is made: an article of forty blocks lays out forty texts, not
    // two hundred, and makes a figure card only for its figures.
    implicitHeight: made.implicitHeight

    function escapeText(plain) {
        return plain.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;")
    }

    PhoneBoundLoader {
        id: made
        width: parent.width
        fillsWidth: true
        sourceComponent: block.kind === "heading" ? headingKind
                       : block.kind === "step" ? stepKind
                       : block.kind === "boundary" ? boundaryKind
                       : block.kind === "figure" ? cardKind
                       : block.kind === "figureStep" ? figureStepKind : paragraphKind
    }

    Component {
        id: headingKind
        Item {
            id: heading
            readonly property string shown: PhoneGuideRules.shownVersion(block.addedIn, block.appVersion)
            implicitHeight: headingText.implicitHeight + 22
            Accessible.role: Accessible.Heading
            Accessible.name: block.words
            Accessible.description: heading.shown.length > 0 ? "Added in " + heading.shown : ""
            Text {
                id: headingText
                x: 22
                y: 22
                width: parent.width - 44
                wrapMode: Text.Wrap
                textFormat: Text.StyledText
                font.pixelSize: 17
                font.weight: Font.Bold
                lineHeightMode: Text.FixedHeight
                lineHeight: 22.1
                color: PhonePalette.primaryText
                text: block.escapeText(block.words)
                      + (heading.shown.length > 0 ? "\u2002" + PhoneVersionTag.inlineTag(heading.shown, PhonePalette.isDark) : "")
            }
        }
    }

    Component {
        id: paragraphKind
        Item {
            id: paragraph
            implicitHeight: paragraphText.implicitHeight + 8
            Text {
                id: paragraphText
                x: 22
                y: 8
                width: parent.width - 44
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                font.pixelSize: 15
                lineHeightMode: Text.FixedHeight
                lineHeight: 22.5
                color: PhonePalette.bodyText
                text: block.words
            }
        }
    }

    Component {
        id: stepKind
        Item {
            id: step
            implicitHeight: Math.max(stepWords.implicitHeight, 25) + 14
            Accessible.role: Accessible.StaticText
            Accessible.name: block.number + ". " + block.words.replace(/\*\*/g, "")
            Rectangle {
                x: 22
                y: 15
                width: 24
                height: 24
                radius: 12
                color: PhonePalette.guideStepTone
                Text {
                    anchors.centerIn: parent
                    text: String(block.number)
                    font.pixelSize: 13
                    font.weight: Font.Bold
                    color: PhonePalette.guideStepText
                }
            }
            Text {
                id: stepWords
                x: 22 + 24 + 12
                y: 14
                width: parent.width - x - 22
                wrapMode: Text.Wrap
                textFormat: Text.StyledText
                font.pixelSize: 15
                lineHeightMode: Text.FixedHeight
                lineHeight: 21.75
                color: PhonePalette.bodyText
                text: PhoneGuideRules.richWords(block.words, PhonePalette.primaryText)
            }
        }
    }

    Component {
        id: boundaryKind
        Item {
            id: boundary
            implicitHeight: note.height + 8
            Rectangle {
                id: note
                x: 16
                y: 8
                width: parent.width - 32
                height: noteText.implicitHeight + 24
                radius: 12
                color: PhonePalette.guideBoundaryNoteFill
                PhoneIcon {
                    x: 12
                    y: 14
                    name: "exclamationmark.shield"
                    size: 16
                    weight: "semibold"
                    color: PhonePalette.guideBoundaryNoteTone
                }
                Text {
                    id: noteText
                    objectName: "ResearchBoundaryHighlightedCopy"
                    x: 12 + 16 + 9
                    y: 12
                    width: parent.width - x - 12
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    lineHeightMode: Text.FixedHeight
                    lineHeight: 21.75
                    color: PhonePalette.guideBoundaryNoteTone
                    text: block.words
                }
            }
        }
    }

    Component {
        id: cardKind
        PhoneGuideFigureCard {
            id: card
            kind: block.figure
            lit: block.litStep
        }
    }

    Component {
        id: figureStepKind
        Item {
            id: figureStep
            readonly property bool isLit: block.litStep === block.stepPosition
            objectName: "GuideFigureStep-" + block.figure + "-" + block.number
            implicitHeight: stepGround.height + 6
            Accessible.role: Accessible.Button
            Accessible.name: block.number + ". " + block.words.replace(/\*\*/g, "")
            Accessible.description: "Shows where it is in the picture"
            Accessible.checked: isLit
            Rectangle {
                id: stepGround
                x: 16
                y: 6
                width: parent.width - 32
                height: Math.max(figureWords.implicitHeight, 21) + 14
                radius: 12
                color: figureStep.isLit ? Qt.alpha(PhonePalette.guideFigureMarkTone, 0.12) : "transparent"
                opacity: press.pressed ? 0.75 : 1
                Rectangle {
                    x: 8
                    y: 8
                    width: 20
                    height: 20
                    radius: 10
                    color: PhonePalette.guideFigureMarkTone
                    Text {
                        anchors.centerIn: parent
                        text: String(block.number)
                        font.pixelSize: 12
                        font.weight: Font.Black
                        color: "white"
                    }
                }
                Text {
                    id: figureWords
                    x: 8 + 20 + 10
                    y: 7
                    width: parent.width - x - 8
                    wrapMode: Text.Wrap
                    textFormat: Text.StyledText
                    font.pixelSize: 14
                    lineHeightMode: Text.FixedHeight
                    lineHeight: 19.88
                    color: PhonePalette.bodyText
                    text: PhoneGuideRules.richWords(block.words, PhonePalette.primaryText)
                }
                MouseArea {
                    id: press
                    anchors.fill: parent
                    onClicked: if (block.article) block.article.toggleStep(block.section, block.stepPosition)
                }
            }
        }
    }
}
