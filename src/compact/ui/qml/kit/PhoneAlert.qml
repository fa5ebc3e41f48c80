pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Compact

// The look of the kit's alerts: a centred card with a title, an optional message, the alert's own
// content and its buttons side by side (Cancel first). A button is {title, role ("cancel",
// "destructive" or ""), identifier, minimumWidth}; `disabled` lists the indexes of buttons that
// take no tap now. `chosen(index)` tells which was pressed once the alert has closed. When a
// button's title does not fit its share of the width, the buttons stand one above the other, each
// as wide as the alert, Cancel last, and a title still too long wraps.
Dialog {
    id: alert
    property string message: ""
    property var actions: []
    property var disabled: []
    default property alias body: extra.data
    signal chosen(int index)
    function choose(index) { chosen(index) }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(300, (parent ? parent.width : 300) - 40)
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, PhonePalette.isDark ? 0.48 : 0.25) }
    background: Rectangle {
        radius: 14
        color: PhonePalette.popoverGround
        PhoneShadow { cornerRadius: 14; radius: 12; offsetY: 6; color: Qt.rgba(0, 0, 0, 0.18) }
    }
    header: null
    footer: null
    ColumnLayout {
        width: alert.availableWidth
        spacing: 0
        Text {
            objectName: "PhoneAlertTitle"
            Layout.fillWidth: true
            Layout.topMargin: 18
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            horizontalAlignment: Text.AlignHCenter
            text: alert.title
            font: PhoneMetrics.fontOf(17, "semibold")
            color: PhonePalette.primaryText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
        Text {
            objectName: "PhoneAlertMessage"
            visible: alert.message.length > 0
            Layout.fillWidth: true
            Layout.topMargin: 4
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            horizontalAlignment: Text.AlignHCenter
            text: alert.message
            font: PhoneMetrics.fontOf(13)
            color: PhonePalette.bodyText
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        Item {
            id: extra
            Layout.fillWidth: true
            Layout.topMargin: 12
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            implicitHeight: childrenRect.height
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: 16
            implicitHeight: 0.5
            color: PhonePalette.hairline
        }
        Item {
            id: buttons
            Layout.fillWidth: true
            implicitHeight: stacked ? stackHeight : 44
            // Side by side: equal shares of the width, each at least its least width, the last
            // taking the rest.
            function widthOf(index) {
                const count = Math.max(1, alert.actions.length)
                const share = width / count
                const wants = (i) => Math.max(share, alert.actions[i].minimumWidth || 0)
                if (index < count - 1) return wants(index)
                let taken = 0
                for (let i = 0; i < count - 1; ++i) taken += wants(i)
                return Math.max(0, width - taken)
            }
            function leftOf(index) {
                let x = 0
                for (let i = 0; i < index; ++i) x += widthOf(i)
                return x
            }
            // Whether a title needs more than its share side by side.
            readonly property bool stacked: {
                for (let i = 0; i < shown.count; ++i) {
                    const button = shown.itemAt(i)
                    if (button && (button as Item).implicitWidth > widthOf(i)) return true
                }
                return false
            }
            // One above the other: the buttons in order, Cancel moved to the end.
            function placeOf(index) {
                const cancel = alert.actions.findIndex(a => a.role === "cancel")
                if (cancel < 0 || shown.count < 2) return index
                if (index === cancel) return shown.count - 1
                return index > cancel ? index - 1 : index
            }
            function topOf(place) {
                let y = 0
                for (let i = 0; i < shown.count; ++i) {
                    const button = shown.itemAt(i)
                    if (button && placeOf(i) < place) y += (button as Item).height
                }
                return y
            }
            readonly property real stackHeight: {
                let h = 0
                for (let i = 0; i < shown.count; ++i) {
                    const button = shown.itemAt(i)
                    if (button) h += (button as Item).height
                }
                return h
            }
            Repeater {
                id: shown
                model: alert.actions
                delegate: Item {
                    id: action
                    required property int index
                    required property var modelData
                    readonly property bool isEnabled: alert.disabled.indexOf(index) < 0
                    readonly property int place: buttons.placeOf(index)
                    objectName: modelData.identifier || ""
                    enabled: isEnabled
                    // The title's one-line width, measured apart from the text that may wrap.
                    implicitWidth: titleWidth.advanceWidth + 12
                    x: buttons.stacked ? 0 : buttons.leftOf(index)
                    y: buttons.stacked ? buttons.topOf(place) : 0
                    width: buttons.stacked ? buttons.width : buttons.widthOf(index)
                    height: buttons.stacked ? Math.max(44, titleText.height + 22) : 44
                    Rectangle {
                        anchors.fill: parent
                        color: PhonePalette.hairline
                        opacity: area.down ? 0.6 : 0
                    }
                    Rectangle {
                        visible: buttons.stacked ? action.place > 0 : action.index > 0
                        width: buttons.stacked ? parent.width : 0.5
                        height: buttons.stacked ? 0.5 : parent.height
                        color: PhonePalette.hairline
                    }
                    Text {
                        id: titleText
                        objectName: "PhoneAlertButtonTitle"
                        anchors.centerIn: parent
                        width: parent.width - 12
                        horizontalAlignment: Text.AlignHCenter
                        text: action.modelData.title
                        font: PhoneMetrics.fontOf(17, action.modelData.role === "cancel" ? "regular" : "semibold")
                        color: !action.isEnabled ? PhonePalette.faintText
                             : action.modelData.role === "destructive" ? PhonePalette.destructiveRed
                             : alert.CompactEnvironment.accentColor
                        wrapMode: buttons.stacked ? Text.Wrap : Text.NoWrap
                        maximumLineCount: buttons.stacked ? 5 : 1
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                    }
                    TextMetrics {
                        id: titleWidth
                        font: titleText.font
                        text: action.modelData.title
                    }
                    PhoneButtonArea {
                        id: area
                        widens: false
                        accessibleName: action.modelData.title
                        onActivated: {
                            const index = action.index
                            alert.close()
                            // After this tap's handling: the owner may change the buttons then.
                            Qt.callLater(alert.choose, index)
                        }
                    }
                }
            }
        }
    }
}
