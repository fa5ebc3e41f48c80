import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit

// The projects page's create form: a name ("Research Project" when left blank), notes and
// "Create Project"; a saved project resets both fields, a refused one keeps them.
ColumnLayout {
    id: form
    property var model
    spacing: 7
    KitPanelHeading { Layout.fillWidth: true; text: "Create Project" }
    KitPanelCard {
        Layout.fillWidth: true
        padding: 12
        ColumnLayout {
            width: parent ? parent.width : 0
            spacing: 8
            KitPanelField {
                Layout.fillWidth: true
                placeholder: "Project name"
                text: form.model.projectName
                onEdited: (t) => form.model.projectName = t
            }
            KitPanelField {
                Layout.fillWidth: true
                placeholder: "Notes"
                minimumLines: 2
                maximumLines: 4
                text: form.model.projectNote
                onEdited: (t) => form.model.projectNote = t
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Item { Layout.fillWidth: true }
                KitButton {
                    objectName: "CreateProjectButton"
                    text: "Create Project"
                    isProminent: true
                    onClicked: form.model.createProject()
                }
            }
        }
    }
}
