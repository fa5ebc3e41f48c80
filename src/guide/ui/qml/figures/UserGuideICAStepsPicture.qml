import QtQuick
import QtQuick.Layouts
import Nevoscan.Prepare
import Nevoscan.Guide

// The ICA step of Preprocess Signal with the guide's sample scan and decomposition: the page's
// ICA section on the left (find bad stretches, run ICA, the components to remove), the component
// list with its List/Grid switch on the right, and the foot with Apply ICA and Save. The views are
// the page's own, fed by a picture model that holds fixed values and whose actions do nothing;
// the ticks, the selection and the switch show the picture's state, which the frame opens.
Item {
    id: picture
    property var removed: sample.openingRemoved
    property int selected: 0
    property bool showsGrid: false
    implicitWidth: 628
    implicitHeight: column.implicitHeight

    // The values the views show: the guide's sample data (a test may hand in its own).
    property UserGuideICAStepsPictureModel sample: UserGuideICAStepsPictureModel {
        removed: picture.removed
        selected: picture.selected
        showsGrid: picture.showsGrid
        listHeight: 270
    }

    ColumnLayout {
        id: column
        width: picture.width
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            spacing: 14
            PrepareICASection {
                Layout.preferredWidth: 300
                Layout.maximumWidth: 300
                Layout.alignment: Qt.AlignTop
                model: picture.sample
            }
            PrepareICAReview {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                model: picture.sample
                listOnly: true
                viewIdentifierPrefix: "GuideICAView"
            }
        }
        UserGuideFigureFoot {
            Layout.fillWidth: true
            Layout.topMargin: 12
            button: "Apply ICA and Save"
            mark: "apply"
        }
    }
}
