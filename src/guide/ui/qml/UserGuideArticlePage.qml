import QtQuick
import QtQuick.Controls
import Nevoscan.Kit
import Nevoscan.Guide

// One entry: crumbs, title, release tag and meta line, summary, the sections with their points
// (a section's live figure, then its plain paragraphs, numbered steps or boundary notes), the
// related links and, when wide enough, the "On this page" outline that follows the reading and
// jumps to a section. A step with a mark in its section's figure lights that mark.
Item {
    id: page
    objectName: "UserGuideArticle"
    property UserGuideNavigationModel navigation
    property string entryId: ""
    property bool showsOutline: false
    readonly property var entry: navigation.article(entryId, KitPalette.workspaceNeutralFill, KitPalette.workspaceText)
    readonly property var sections: entry.sections || []
    readonly property var related: entry.related || []
    // View state: the section chosen in the outline (-1: none) and each section's lit step.
    property int chosenSection: -1
    property var litSteps: ({})
    readonly property int currentSection: {
        if (chosenSection >= 0) return chosenSection
        let current = 0
        const top = article.contentY
        for (let i = 0; i < sectionRepeater.count; ++i) {
            const item = sectionRepeater.itemAt(i)
            if (item && item.y + body.y - top <= 90) current = i
        }
        return current
    }

    // Another entry starts with its own view state: no chosen section, no lit step, at the top.
    onEntryIdChanged: {
        chosenSection = -1
        litSteps = {}
        jump.stop()
        article.contentY = 0
    }

    function jumpToSection(index) {
        chosenSection = index
        const item = sectionRepeater.itemAt(index)
        if (!item) return
        jump.to = Math.max(0, Math.min(item.y + body.y, article.contentHeight - article.height))
        jump.restart()
    }
    function toggleLitStep(section, number, lit) {
        const next = Object.assign({}, litSteps)
        if (lit) delete next[section]
        else next[section] = number
        litSteps = next
    }

    Flickable {
        id: article
        objectName: "UserGuideArticleScroll"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        width: page.showsOutline ? page.width - 214 - 26 - 30 : page.width
        contentWidth: width
        contentHeight: body.implicitHeight + 56
        clip: true
        boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        // A drag in the article releases the section chosen in the outline.
        onMovementStarted: if (draggingVertically) page.chosenSection = -1
        NumberAnimation { id: jump; target: article; property: "contentY"; duration: 250; easing.type: Easing.InOutQuad }

        Column {
            id: body
            x: 34
            y: 20
            width: Math.min(article.width - 68, 680)

            UserGuideCrumbs {
                width: parent.width
                parts: {
                    const out = []
                    const crumbs = page.entry.crumbs || []
                    for (let i = 0; i < crumbs.length; ++i) {
                        const c = crumbs[i]
                        out.push({title: c.title,
                                  action: c.action === "start" ? function() { page.navigation.goToGuideStart() }
                                        : c.action === "area" ? function() { page.navigation.openArea(page.entry.area) }
                                        : null})
                    }
                    return out
                }
            }
            Item { width: 1; height: 10 }
            TextEdit {
                objectName: "UserGuideArticleTitle"
                width: parent.width
                text: page.entry.title || ""
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: Text.WordWrap
                font.pointSize: KitMetrics.pointSize(25)
                font.bold: true
                font.letterSpacing: -0.37
                color: KitPalette.workspaceText
                selectionColor: KitPalette.withOpacity(KitPalette.workspaceAccentFill, 0.3)
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Item { width: 1; height: 10 }
            Row {
                spacing: 8
                UserGuideReleaseTag {
                    objectName: "UserGuideArticleNewTag"
                    anchors.verticalCenter: parent.verticalCenter
                    addedIn: page.entry.addedIn
                    textSize: 11
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: page.entry.metaLine || ""
                    font.pointSize: KitMetrics.pointSize(12)
                    font.weight: Font.Medium
                    color: KitPalette.workspaceTertiaryText
                }
            }
            Item { width: 1; height: 12 }
            TextEdit {
                objectName: "UserGuideArticleSummary"
                width: parent.width
                text: page.entry.summary || ""
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: Text.WordWrap
                font.pointSize: KitMetrics.pointSize(15)
                font.weight: Font.Medium
                color: KitPalette.workspaceText
                selectionColor: KitPalette.withOpacity(KitPalette.workspaceAccentFill, 0.3)
            }

            Repeater {
                id: sectionRepeater
                model: page.sections
                delegate: Column {
                    id: sectionView
                    required property var modelData
                    required property int index
                    objectName: "section-" + index
                    width: body.width
                    topPadding: index === 0 ? 18 : 16
                    Row {
                        spacing: 7
                        bottomPadding: sectionView.modelData.isSteps ? 0 : 6
                        Text {
                            text: sectionView.modelData.title
                            textFormat: Text.PlainText
                            font.pointSize: KitMetrics.pointSize(15.5)
                            font.weight: Font.DemiBold
                            color: KitPalette.workspaceText
                            Accessible.role: Accessible.Heading
                        }
                        UserGuideReleaseTag {
                            anchors.verticalCenter: parent.verticalCenter
                            addedIn: sectionView.modelData.newIn
                            textSize: 15.5
                        }
                    }
                    // The section's live figure, 10 above and 4 below, its lit step's mark lit.
                    Loader {
                        active: !!sectionView.modelData.figure
                        visible: active
                        width: body.width
                        height: active && item ? (item as Item).implicitHeight : 0
                        sourceComponent: Item {
                            implicitHeight: figure.height + 14
                            UserGuideLiveFigure {
                                id: figure
                                y: 10
                                width: parent.width
                                kind: sectionView.modelData.figure
                                highlighted: page.litSteps[sectionView.index]
                            }
                        }
                    }
                    Repeater {
                        model: sectionView.modelData.points
                        delegate: Loader {
                            id: pointLoader
                            required property var modelData
                            required property int index
                            readonly property int sectionIndex: sectionView.index
                            width: body.width
                            sourceComponent: modelData.type === "boundary" ? boundaryPoint
                                           : modelData.type === "step" ? stepPoint : plainPoint
                        }
                    }
                }
            }

            Column {
                visible: !page.showsOutline && page.related.length > 0
                width: Math.min(parent.width, 420)
                topPadding: 22
                spacing: 6
                UserGuideGroupTitle { title: "Related" }
                Repeater {
                    model: page.showsOutline ? [] : page.related
                    delegate: UserGuideRelatedLink {
                        required property var modelData
                        width: parent.width
                        reference: modelData
                        navigation: page.navigation
                    }
                }
            }
        }
    }

    Component {
        id: plainPoint
        Item {
            // Read through the item that holds it (a parent or a loader): its own properties are out of qmllint's sight.
            // qmllint disable type
            readonly property var point: parent.modelData
            // qmllint enable type
            implicitHeight: plainText.implicitHeight + 6
            TextEdit {
                id: plainText
                width: parent.width
                text: parent.point.html
                textFormat: TextEdit.RichText
                readOnly: true
                selectByMouse: true
                wrapMode: Text.WordWrap
                font.pointSize: KitMetrics.pointSize(13.5)
                color: KitPalette.workspaceSecondaryText
                selectionColor: KitPalette.withOpacity(KitPalette.workspaceAccentFill, 0.3)
                Accessible.name: parent.point.raw
            }
        }
    }
    Component {
        id: boundaryPoint
        Item {
            implicitHeight: note.implicitHeight + 8
            // Read through the item that holds it (a parent or a loader): its own properties are out of qmllint's sight.
            // qmllint disable type
            UserGuideBoundaryNote { id: note; y: 4; width: parent.width; text: parent.parent.modelData.raw }
        }
    }
    Component {
        id: stepPoint
        Item {
            id: step
            readonly property var point: parent.modelData
            readonly property int section: parent.sectionIndex
            // qmllint enable type
            readonly property bool lit: point.hasMark && page.litSteps[section] === point.number
            implicitHeight: stepButton.height + (point.hasMark ? 3 : 8)
            AbstractButton {
                id: stepButton
                objectName: step.point.hasMark ? "UserGuideFigureStep-" + step.point.number : ""
                y: step.point.hasMark ? 3 : 8
                x: step.point.hasMark ? -6 : 0
                width: parent.width + (step.point.hasMark ? 12 : 0)
                height: stepRow.implicitHeight + (step.point.hasMark ? 10 : 0)
                enabled: true
                hoverEnabled: step.point.hasMark
                Accessible.role: step.point.hasMark ? Accessible.Button : Accessible.StaticText
                Accessible.name: "Step " + step.point.number + ": " + step.point.raw
                Accessible.description: step.point.hasMark ? "Shows where it is in the picture" : ""
                background: Rectangle {
                    radius: 8
                    color: step.lit ? KitPalette.withOpacity(KitPalette.workspaceAccentFill, 0.07) : "transparent"
                }
                contentItem: Item {
                    Row {
                        id: stepRow
                        x: step.point.hasMark ? 6 : 0
                        y: step.point.hasMark ? 5 : 0
                        width: step.width
                        spacing: 12
                        Item {
                            width: 24; height: 24
                            Accessible.ignored: true
                            Rectangle {
                                anchors.centerIn: parent
                                width: 32; height: 32; radius: 16
                                color: "transparent"
                                border.width: 6
                                border.color: KitPalette.withOpacity(KitPalette.workspaceAccentFill, step.lit ? 0.3 : 0)
                            }
                            Rectangle {
                                anchors.fill: parent
                                radius: 12
                                color: KitPalette.workspaceAccentFill
                                Text {
                                    anchors.centerIn: parent
                                    text: String(step.point.number)
                                    font.pointSize: KitMetrics.pointSize(12)
                                    font.bold: true
                                    color: KitPalette.workspaceAccentForeground
                                }
                            }
                        }
                        Text {
                            y: 2
                            width: parent.width - 36
                            text: step.point.html
                            textFormat: Text.RichText
                            wrapMode: Text.WordWrap
                            font.pointSize: KitMetrics.pointSize(13.5)
                            color: KitPalette.workspaceSecondaryText
                        }
                    }
                }
                onClicked: if (step.point.hasMark) page.toggleLitStep(step.section, step.point.number, step.lit)
                PointerHighlight { cornerRadius: 8; isEnabled: step.point.hasMark }
            }
        }
    }

    // The outline: one row per section, the current one in the accent, then the related links.
    Column {
        id: outline
        objectName: "UserGuideOutline"
        visible: page.showsOutline
        x: page.width - 214 - 26
        y: 26
        width: 214
        UserGuideGroupTitle { title: "On this page" }
        Item { width: 1; height: 8 }
        Repeater {
            model: page.showsOutline ? page.sections : []
            delegate: AbstractButton {
                id: outlineRow
                required property var modelData
                required property int index
                readonly property bool current: page.currentSection === index
                objectName: "UserGuideOutline-" + modelData.title
                width: outline.width
                implicitHeight: outlineText.implicitHeight + 10
                opacity: pressed ? 0.72 : 1
                Accessible.name: modelData.title
                Accessible.selected: current
                background: Rectangle {
                    width: 2
                    height: parent.height
                    color: outlineRow.current ? KitPalette.workspaceAccentFill : KitPalette.workspaceControlLine
                }
                contentItem: Item {
                    Text {
                        id: outlineText
                        x: 12
                        y: 5
                        width: outlineRow.width - 12
                        text: outlineRow.modelData.title
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font.pointSize: KitMetrics.pointSize(12.5)
                        font.weight: outlineRow.current ? Font.DemiBold : Font.Normal
                        color: outlineRow.current ? KitPalette.workspaceAccentFill : KitPalette.workspaceSecondaryText
                    }
                }
                onClicked: page.jumpToSection(index)
            }
        }
        Column {
            visible: page.related.length > 0
            width: parent.width
            topPadding: 22
            spacing: 6
            UserGuideGroupTitle { title: "Related"; bottomPadding: 2 }
            Repeater {
                model: page.showsOutline ? page.related : []
                delegate: UserGuideRelatedLink {
                    required property var modelData
                    width: outline.width
                    reference: modelData
                    navigation: page.navigation
                }
            }
        }
    }
}
