import QtQuick
import QtQuick.Controls
import Nevoscan.App 1.0
import Nevoscan.Workspace 1.0
import "qrc:/kit/ui/qml"

// The wide layout's legal page: the two documents and the contact row in a narrow list, the
// chosen document read beside it. Every new hub starts on the privacy policy.
WorkspaceColumnPage {
    id: page
    property LegalHubModel hub: LegalHubModel {}

    objectName: "LegalPage"
    title: "Legal"
    backTitle: "Settings"
    Accessible.role: Accessible.Grouping
    Accessible.name: "Legal"

    WorkspaceReaderPanes {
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
                        model: page.hub.documents
                        delegate: WorkspaceReaderRow {
                            required property var modelData
                            width: list.width
                            title: modelData.title
                            systemImage: modelData.systemImage
                            identifier: modelData.identifier
                            isChosen: page.hub.chosenTitle === modelData.title
                            onChoose: page.hub.choose(modelData.title)
                        }
                    }
                    Item {
                        visible: page.hub.hasContact
                        width: list.width
                        height: 17
                        Rectangle { x: 4; y: 8; width: parent.width - 8; height: 1; color: WorkspacePalette.line }
                    }
                    WorkspaceReaderRow {
                        id: contact
                        visible: page.hub.hasContact
                        width: list.width
                        title: "Contact"
                        summary: page.hub.contactAddress
                        systemImage: "envelope"
                        identifier: "LegalContact"
                        Accessible.name: page.hub.contactAccessibleName
                        ToolTip.visible: hovered
                        ToolTip.delay: 600
                        ToolTip.text: page.hub.contactHelp
                        onChoose: page.hub.writeToSupport()
                    }
                }
            }
        ]
        article: [
            LegalDocumentArticle {
                anchors.fill: parent
                hub: page.hub
            }
        ]
    }
}
