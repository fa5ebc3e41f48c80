import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.AnalysisPages

// The Data & Processing History of one result in the wide layout: a closable panel when the
// opener can close it (`closes`), else a page of a workspace column with the back title "Back".
// Both show the shared content in a vertical scroll view. It only displays; Close and Done ask
// the opener to close it.
Item {
    id: view
    // A ProvenanceDetailValue.
    property var detail
    property bool closes: true
    signal closeRequested()

    KitEnvironment.usesWorkspacePanels: true

    component Scroller: Flickable {
        id: scroller
        property real horizontalInset: 16
        property real topInset: 16
        property real bottomInset: 16
        clip: true
        contentWidth: width
        contentHeight: detailContent.height + topInset + bottomInset
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        ProvenanceDetailContent {
            id: detailContent
            x: scroller.horizontalInset
            y: scroller.topInset
            width: scroller.width - 2 * scroller.horizontalInset
            detail: view.detail
        }
    }

    KitPanel {
        objectName: "ProvenancePanel"
        visible: view.closes
        anchors.fill: parent
        title: view.detail ? view.detail.title : ""
        subtitle: view.detail ? view.detail.subtitle : undefined
        systemImage: "list.clipboard"
        closeIdentifier: "ProvenancePanelClose"
        onClose: view.closeRequested()
        Scroller {
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
        }
        footer: [
            Item { implicitWidth: 8; Layout.fillWidth: true },
            KitButton {
                objectName: "ProvenancePanelDone"
                text: "Done"
                isProminent: true
                onClicked: view.closeRequested()
            }
        ]
        Shortcut {
            sequences: ["Return", "Enter"]
            enabled: view.closes && view.visible
            onActivated: view.closeRequested()
        }
    }

    KitColumnPage {
        objectName: "ProvenanceColumnPage"
        visible: !view.closes
        anchors.fill: parent
        title: view.detail ? view.detail.title : ""
        backTitle: "Back"
        Scroller {
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            topInset: 0
            bottomInset: 14
        }
        onDismissed: view.closeRequested()
    }
}
