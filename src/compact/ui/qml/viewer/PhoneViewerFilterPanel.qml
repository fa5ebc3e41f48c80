pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// Filter: the high-pass and low-pass steppers, the line-noise choice, preview downsampling and
// Reset. Every control writes the display filter at once.
PhoneViewerPanel {
    id: filterPanel
    // {highText, highOff, lowText, lowOff, notch, downsample}
    property var settings: ({})
    readonly property PhoneViewerColours tones: PhoneViewerColours {}
    signal highPassStepped(int direction)
    signal lowPassStepped(int direction)
    signal notchChosen(var hz)
    signal downsampleSet(bool on)
    signal reset()

    title: "Filter"
    identifier: "ViewerFilterPanel"
    component Stepper: Item {
        id: stepper
        property string title
        property string stem
        property string valueText
        property bool off
        signal stepped(int direction)
        width: filterPanel.width
        height: 50
        Text {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            text: stepper.title
            font: PhoneMetrics.fontOf(14.5)
            color: filterPanel.tones.ink
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Text {
                objectName: stepper.stem + "Value"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(62, implicitWidth)
                horizontalAlignment: Text.AlignRight
                text: stepper.valueText
                font: PhoneMetrics.fontOf(15, "semibold")
                color: stepper.off ? filterPanel.tones.mutedGrey : filterPanel.tones.ink
            }
            PhoneViewerRoundButton {
                objectName: stepper.stem + "Down"
                identifier: objectName
                accessibleName: "Lower " + stepper.title
                diameter: 30
                icon: "minus"
                iconSize: 13
                ink: filterPanel.tones.labelGrey
                onClicked: stepper.stepped(-1)
            }
            PhoneViewerRoundButton {
                objectName: stepper.stem + "Up"
                identifier: objectName
                accessibleName: "Raise " + stepper.title
                diameter: 30
                icon: "plus"
                iconSize: 13
                ink: filterPanel.tones.labelGrey
                onClicked: stepper.stepped(1)
            }
        }
    }
    Stepper {
        title: "High-pass"
        stem: "ViewerHighPass"
        valueText: filterPanel.settings.highText || ""
        off: !!filterPanel.settings.highOff
        onStepped: (direction) => filterPanel.highPassStepped(direction)
    }
    PhoneSeparator { width: filterPanel.width; leading: 16; color: filterPanel.tones.separator }
    Stepper {
        title: "Low-pass"
        stem: "ViewerLowPass"
        valueText: filterPanel.settings.lowText || ""
        off: !!filterPanel.settings.lowOff
        onStepped: (direction) => filterPanel.lowPassStepped(direction)
    }
    PhoneViewerGroupLabel { title: "Line noise"; topSpace: 9; bottomSpace: 5 }
    PhoneViewerSegmented {
        identifier: "ViewerNotch"
        options: [{ value: undefined, title: "Off" }, { value: 50, title: "50 Hz" }, { value: 60, title: "60 Hz" }]
        selection: filterPanel.settings.notch
        onChosen: (value) => filterPanel.notchChosen(value)
    }
    Item {
        width: filterPanel.width
        height: 44
        Text {
            x: 16
            y: 8
            height: 36
            verticalAlignment: Text.AlignVCenter
            text: "Downsample the preview"
            font: PhoneMetrics.fontOf(14.5)
            color: filterPanel.tones.ink
        }
        PhoneSwitch {
            anchors.right: parent.right
            anchors.rightMargin: 16
            y: 8 + (36 - height) / 2
            compact: true
            label: "Downsample the preview"
            identifier: "ViewerDownsample"
            objectName: "ViewerDownsample"
            isOn: !!filterPanel.settings.downsample
            onToggled: (on) => filterPanel.downsampleSet(on)
        }
    }
    PhonePressedButton {
        objectName: "ViewerFilterReset"
        identifier: "ViewerFilterReset"
        accessibleName: "Reset"
        widens: false
        width: resetText.implicitWidth + 32
        height: 40
        onClicked: filterPanel.reset()
        Text {
            id: resetText
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            text: "Reset"
            font: PhoneMetrics.fontOf(14.5)
            color: filterPanel.CompactEnvironment.accentColor
        }
    }
}
