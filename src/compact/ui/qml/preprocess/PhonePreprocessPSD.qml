pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.AnalysisPages
import Nevoscan.Compact

// The figure "PSD, before and after": one channel's spectrum before and after the preview, with
// the channel menu as the card's trailing item, or the placeholder while there is no preview.
PhonePreprocessFigure {
    id: psd
    required property PhonePreparePageModel model
    readonly property var values: model.filtersStep

    title: "PSD, before and after"
    info: "Power on a logarithmic axis: grey the raw window, blue the preview."
    caption: "Frequency in Hz | PSD in \u00B5V\u00B2/Hz"
    identifier: "PreprocessingBeforeAfterPSDChart"
    trailing: Item {
        visible: psd.values.hasSpectrum
        implicitWidth: channelPick.implicitWidth
        implicitHeight: channelPick.implicitHeight
        width: implicitWidth
        height: implicitHeight
        PhoneCaptionPick {
            id: channelPick
            title: psd.values.psdChannel
        }
        PhoneButtonArea {
            objectName: "PreprocessPSDChannel"
            accessibleName: "Channel"
            Accessible.description: psd.values.psdChannel
            onActivated: channelMenu.open()
        }
        PhoneMenu {
            id: channelMenu
            y: parent.height
            Repeater {
                model: psd.values.psdChannels
                delegate: PhoneMenuChoice {
                    required property var modelData
                    objectName: "PreprocessPSDChannel-" + modelData.title
                    text: modelData.title
                    isChosen: modelData.isChosen
                    onTriggered: psd.model.chooseSpectrumChannel(modelData.id)
                }
            }
        }
    }
    PhonePreprocessFigurePlaceholder {
        visible: !psd.values.hasSpectrum
        text: "Preview a step above to compare"
    }
    ChartItem {
        visible: psd.values.hasSpectrum
        width: parent.width
        height: visible ? 140 : 0
        figure: psd.model.beforeAfterSpectrum
        dark: PhonePalette.isDark
    }
}
