import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit

// A card around one figure, table or panel: the title line (title, caption, info mark and
// accessory) above the content. The caller's `caption` wins over one the content hands up
// (`handedCaption`); a caption too long for the title line moves under it, at most two lines.
KitPanelCard {
    id: figure
    property string title: ""
    property var caption: undefined
    property var info: undefined
    property bool fillsHeight: false
    readonly property var handedUp: contentStack.KitInfoHost.notes
    // The caption a KitFigureCaption inside the content declares (the first one wins).
    property var handedCaption: undefined
    readonly property bool isWorkspaceFigureCard: true
    property var captionDeclarations: []
    function offerCaption(declaration) {
        if (captionDeclarations.indexOf(declaration) < 0) captionDeclarations = captionDeclarations.concat([declaration]);
        refreshCaption();
    }
    function withdrawCaption(declaration) {
        captionDeclarations = captionDeclarations.filter(d => d !== declaration);
        refreshCaption();
    }
    function refreshCaption() {
        const first = captionDeclarations.length > 0 ? captionDeclarations[0].caption : undefined;
        if (first !== handedCaption) handedCaption = first;
    }
    default property alias content: contentStack.data
    property alias accessory: accessorySlot.data
    readonly property var shownCaption: caption !== undefined && caption !== null ? caption : handedCaption
    readonly property bool hasCaption: shownCaption !== undefined && shownCaption !== null
    readonly property var markNotes: KitRules.headingNotes(info === undefined || info === null ? "" : info, handedUp)
    readonly property bool captionInline: hasCaption
        && titleText.implicitWidth + 8 + captionMeasure.implicitWidth + (mark.visible ? mark.implicitWidth + 8 : 0)
           + 6 + accessorySlot.implicitWidth + 8 <= width - 20

    padding: 10
    Layout.fillHeight: fillsHeight

    Column {
        width: figure.width - 20
        spacing: 6
        Column {
            width: parent.width
            spacing: 2
            RowLayout {
                id: titleLine
                width: parent.width
                spacing: 8
                Row {
                    id: titleRow
                    spacing: 8
                    Text {
                        id: titleText
                        objectName: "WorkspaceFigureTitle"
                        text: figure.title
                        textFormat: Text.PlainText
                        font.pointSize: KitMetrics.pointSize(12.5)
                        font.weight: Font.DemiBold
                        color: KitPalette.text
                    }
                    Text {
                        objectName: "WorkspaceFigureCaptionInline"
                        visible: figure.captionInline
                        text: visible ? figure.shownCaption : ""
                        textFormat: Text.PlainText
                        font.pointSize: KitMetrics.pointSize(11)
                        color: KitPalette.faintText
                    }
                    KitInfoMark {
                        id: mark
                        title: figure.title
                        notes: figure.markNotes
                        tint: KitPalette.faintText
                        size: 12
                        textSize: 12.5
                    }
                }
                Item { Layout.fillWidth: true; Layout.minimumWidth: 6 }
                Row { id: accessorySlot }
            }
            Text {
                objectName: "WorkspaceFigureCaptionBelow"
                visible: figure.hasCaption && !figure.captionInline
                width: parent.width
                text: visible ? figure.shownCaption : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pointSize: KitMetrics.pointSize(11)
                color: KitPalette.faintText
            }
            Text {
                id: captionMeasure
                visible: false
                text: figure.hasCaption ? figure.shownCaption : ""
                font.pointSize: KitMetrics.pointSize(11)
            }
        }
        KitGroupStack {
            id: contentStack
            width: parent.width
            spacing: 6
            KitInfoHost.collects: true
        }
    }
}
