import QtQuick
import QtQuick.Controls
import Nevoscan.Kit
import Nevoscan.Settings

// The wide layout's legal page. Inside workspace panels: the two documents and the contact row in
// a narrow list, the chosen document read beside it; elsewhere a plain list whose rows push a
// reader of one document. Every new hub starts on the privacy policy.
Item {
    id: hubView
    property LegalHubModel hub: LegalHubModel {}
    property bool usesWorkspacePanels: KitEnvironment.usesWorkspacePanels

    Loader {
        anchors.fill: parent
        sourceComponent: hubView.usesWorkspacePanels ? readerLayout : plainLayout
    }

    Component {
        id: readerLayout
        KitColumnPage {
            objectName: "LegalPage"
            title: "Legal"
            backTitle: "Settings"
            Accessible.role: Accessible.Grouping
            Accessible.name: "Legal"

            KitReaderPanes {
                id: panes
                anchors.fill: parent
                listWidth: 240
                rows: [
                    Flickable {
                        id: listScroll
                        anchors.fill: parent
                        contentWidth: width
                        contentHeight: list.height + 20
                        boundsBehavior: Flickable.StopAtBounds
                        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                        Column {
                            id: list
                            x: 10
                            y: 10
                            width: listScroll.width - 20
                            spacing: 2
                            Repeater {
                                model: hubView.hub.documents
                                delegate: KitReaderRow {
                                    required property var modelData
                                    width: list.width
                                    title: modelData.title
                                    systemImage: modelData.systemImage
                                    identifier: modelData.identifier
                                    isChosen: hubView.hub.chosenTitle === modelData.title
                                    onChoose: hubView.hub.choose(modelData.title)
                                }
                            }
                            Item {
                                visible: hubView.hub.hasContact
                                width: list.width
                                height: 17
                                Rectangle { x: 4; y: 8; width: parent.width - 8; height: 1; color: KitPalette.line }
                            }
                            KitReaderRow {
                                id: contact
                                visible: hubView.hub.hasContact
                                width: list.width
                                title: "Contact"
                                summary: hubView.hub.contactAddress
                                systemImage: "envelope"
                                identifier: "LegalContact"
                                Accessible.name: hubView.hub.contactAccessibleName
                                ToolTip.visible: hovered
                                ToolTip.delay: 600
                                ToolTip.text: hubView.hub.contactHelp
                                onChoose: hubView.hub.writeToSupport()
                            }
                        }
                    }
                ]
                article: [
                    LegalDocumentArticle {
                        anchors.fill: parent
                        hub: hubView.hub
                    }
                ]
            }
        }
    }

    Component {
        id: plainLayout
        StackView {
            id: stack
            objectName: "LegalPlainStack"
            initialItem: Rectangle {
                objectName: "LegalPlainList"
                color: KitPalette.panelGround
                Text {
                    id: listTitle
                    x: 20
                    y: 14
                    text: "Legal"
                    textFormat: Text.PlainText
                    font.pointSize: KitMetrics.pointSize(17)
                    font.weight: Font.DemiBold
                    color: KitPalette.text
                    Accessible.role: Accessible.Heading
                }
                Column {
                    x: 16
                    y: listTitle.y + listTitle.height + 14
                    width: parent.width - 32
                    spacing: 2
                    Repeater {
                        model: hubView.hub.documents
                        delegate: KitReaderRow {
                            required property var modelData
                            width: parent.width
                            title: modelData.title
                            systemImage: modelData.systemImage
                            identifier: "LegalPlainRow-" + modelData.title
                            onChoose: stack.push(documentView, {documentTitle: modelData.title})
                        }
                    }
                    KitReaderRow {
                        visible: hubView.hub.hasContact
                        width: parent.width
                        title: hubView.hub.contactAccessibleName
                        systemImage: "envelope"
                        identifier: "LegalPlainContact"
                        onChoose: hubView.hub.writeToSupport()
                    }
                }
            }
        }
    }

    Component {
        id: documentView
        Rectangle {
            id: reader
            property string documentTitle
            objectName: "LegalDocumentView"
            color: KitPalette.panelGround
            Flickable {
                anchors.fill: parent
                clip: true
                contentWidth: width
                contentHeight: readerColumn.height + 40
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                Column {
                    id: readerColumn
                    x: 20
                    y: 20
                    width: parent.width - 40
                    spacing: 18
                    KitColumnBackButton {
                        title: "Legal"
                        onClicked: reader.StackView.view.pop()
                    }
                    Text {
                        objectName: "LegalDocumentViewTitle"
                        width: parent.width
                        text: reader.documentTitle
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pointSize: KitMetrics.pointSize(22)
                        font.weight: Font.DemiBold
                        color: KitPalette.text
                        Accessible.role: Accessible.Heading
                    }
                    KitButton {
                        id: plainOpen
                        objectName: "LegalDocumentViewOpenInBrowser"
                        visible: hubView.hub.hasWebPage
                        width: parent.width
                        text: hubView.hub.openInBrowserTitleOf(reader.documentTitle)
                        leftPadding: chrome.horizontalPadding + 18
                        Component.onCompleted: contentItem.horizontalAlignment = Text.AlignLeft
                        KitSymbol {
                            x: plainOpen.chrome.horizontalPadding
                            anchors.verticalCenter: parent.verticalCenter
                            width: 13
                            name: "safari"
                            size: 13
                            color: plainOpen.foregroundColor
                        }
                        onClicked: hubView.hub.openInBrowserOf(reader.documentTitle)
                    }
                    LegalDocumentText {
                        width: parent.width
                        rows: hubView.hub.rowsOf(reader.documentTitle)
                        usesWorkspaceStyle: false
                    }
                }
            }
        }
    }
}
