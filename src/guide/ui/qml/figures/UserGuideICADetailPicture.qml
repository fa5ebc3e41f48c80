import QtQuick
import QtQuick.Layouts
import Nevoscan.Prepare
import Nevoscan.Guide

// The user guide's picture of a component's detail: the Prepare Signal page's own detail view
// showing component 0 of the sample decomposition, removed, with its map, the reasons of its
// label, its spectrum, its time course and the channels before and after removing the sample's
// non-brain components; the sample tag under it. The detail view registers the six marks.
ColumnLayout {
    id: picture
    objectName: "UserGuideICADetailPicture"
    spacing: 10

    UserGuideICADetailPictureModel { id: values }

    ICAComponentDetail {
        Layout.fillWidth: true
        detail: values.detail
        headFigure: values.headFigure
        tier: values.tier
        headSize: values.headSize
    }

    RowLayout {
        Layout.fillWidth: true
        UserGuideSampleTag {}
        Item { Layout.fillWidth: true }
    }
}
