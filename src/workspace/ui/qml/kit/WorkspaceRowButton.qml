import QtQuick
import Nevoscan.Workspace 1.0

// A small text button inside table rows: 11.5-point medium title, muted when quiet, in the
// workspace button chrome 24 points high.
WorkspaceButton {
    id: button
    property string title: ""
    property bool isQuiet: false
    property string identifier: ""
    objectName: identifier
    text: title
    WorkspaceEnvironment.workspaceControlHeight: 24
    Accessible.name: title
}
