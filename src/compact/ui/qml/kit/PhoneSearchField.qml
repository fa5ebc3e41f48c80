import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Compact

// The search box of the compact layout: 40 points high, a magnifying glass, the text and, once
// something is typed, a clear button ("Clear") that only empties the text. It keeps 16 points
// from the sides by itself. `focused` follows the field's focus both ways: setting it true
// focuses the field and false takes the focus away, and the field's own focus (a click, another
// field taking it) writes it back. As with a switch's `checked`, a binding given from outside
// holds until the field's focus changes: a caller keeping its own state listens to
// `focusedChanged`.
Item {
    id: search
    property string text: ""
    property string prompt: "Search"
    property string identifier: "PhoneSearchField"
    property bool focused: false
    readonly property bool onCard: CompactEnvironment.phoneOnCard
    signal edited(string text)

    onFocusedChanged: {
        if (focused && !field.activeFocus)
            field.forceActiveFocus()
        else if (!focused && field.activeFocus)
            field.focus = false
    }
    width: parent ? parent.width : implicitWidth
    implicitHeight: 40

    Rectangle {
        id: box
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        radius: 12
        color: search.onCard ? PhonePalette.controlGroundOnCard : PhonePalette.controlGround
        Rectangle {
            anchors.fill: parent
            anchors.margins: -0.5
            z: -1
            radius: 12.5
            color: PhonePalette.searchFieldStroke
        }
    }
    RowLayout {
        anchors.fill: box
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 8
        PhoneIcon { name: "magnifyingglass"; size: 17; weight: "medium"; color: PhonePalette.faintText }
        TextField {
            id: field
            objectName: search.identifier
            Layout.fillWidth: true
            text: search.text
            placeholderText: search.prompt
            placeholderTextColor: PhonePalette.faintText
            color: PhonePalette.primaryText
            font: PhoneMetrics.font("searchFieldRegular15_5")
            background: null
            leftPadding: 0
            rightPadding: 0
            inputMethodHints: Qt.ImhNoPredictiveText
            Accessible.name: search.prompt
            onTextEdited: search.edited(text)
            onActiveFocusChanged: if (search.focused !== activeFocus) search.focused = activeFocus
        }
        Item {
            objectName: search.identifier + "-Clear"
            visible: search.text.length > 0
            implicitWidth: 17
            implicitHeight: 17
            PhoneIcon { anchors.fill: parent; name: "xmark.circle.fill"; size: 17; color: PhonePalette.faintText }
            PhoneButtonArea {
                accessibleName: "Clear"
                onActivated: search.edited("")
            }
        }
    }
}
