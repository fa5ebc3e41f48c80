import QtQuick
import QtQuick.Controls
import Nevoscan.Kit

// The chosen legal document beside the hub's list: its title with the button that opens the
// document's web page (beside the title when both fit, else under it), then the body; at most
// 760 points wide, scrolled to the top whenever the document changes.
Flickable {
    id: article
    property var hub
    objectName: "LegalDocumentArticle"
    clip: true
    contentWidth: width
    contentHeight: column.height + 32
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

    Connections {
        target: article.hub
        function onChosenChanged() { article.contentY = 0; }
    }

    Column {
        id: column
        x: 24
        y: 16
        width: Math.max(0, Math.min(760, article.width - 48))
        spacing: 14

        Item {
            id: heading
            readonly property bool sideBySide: !openButton.visible
                                               || titleMetrics.advanceWidth + 12 + openButton.implicitWidth <= column.width
            width: column.width
            height: sideBySide ? Math.max(title.height, openButton.visible ? openButton.height : 0)
                               : title.height + 8 + openButton.height
            TextMetrics { id: titleMetrics; font: title.font; text: title.text }
            Text {
                id: title
                objectName: "LegalDocumentTitle"
                width: heading.sideBySide && openButton.visible ? column.width - 12 - openButton.implicitWidth : column.width
                y: heading.sideBySide ? (heading.height - height) / 2 : 0
                text: article.hub ? article.hub.chosenTitle : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pointSize: KitMetrics.pointSize(18)
                font.bold: true
                color: KitPalette.text
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            KitButton {
                id: openButton
                objectName: "LegalOpenInBrowser"
                visible: article.hub ? article.hub.hasWebPage : false
                x: heading.sideBySide ? column.width - implicitWidth : 0
                y: heading.sideBySide ? (heading.height - height) / 2 : title.height + 8
                width: implicitWidth
                text: article.hub ? article.hub.openInBrowserTitle : ""
                leftPadding: chrome.horizontalPadding + 18
                KitSymbol {
                    x: openButton.chrome.horizontalPadding
                    anchors.verticalCenter: parent.verticalCenter
                    width: 13
                    name: "safari"
                    size: 13
                    color: openButton.foregroundColor
                }
                onClicked: article.hub.openInBrowser()
            }
        }
        LegalDocumentText {
            width: column.width
            rows: article.hub ? article.hub.bodyRows : []
            usesWorkspaceStyle: true
        }
    }
}
