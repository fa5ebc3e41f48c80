import QtQuick
import QtQuick.Templates as T
import Nevoscan.Kit

// The kit's text field: one line, or growing from the lower to the upper bound of `lines` and
// then scrolling; a rounded workspaceControlFill ground stroked with the accent (1.5 pt) while
// focused and workspaceControlLine (1 pt) otherwise.
FocusScope {
    id: field
    property string placeholder
    property string text
    property int minimumLines: 1
    property int maximumLines: 1
    property var identifier: undefined
    property bool focusOnAppear: false
    property bool isInRow: false
    readonly property bool isMultiLine: maximumLines >= 2
    readonly property bool isFocused: editor.activeFocus
    readonly property var metrics: KitMetrics.panelField(isInRow, maximumLines,
                                                                  KitEnvironment.workspaceControlHeight)
    readonly property real lineHeight: Math.ceil(fontProbe.height)

    signal edited(string text)

    objectName: identifier !== undefined ? identifier : placeholder
    Accessible.name: placeholder
    implicitWidth: 200
    implicitHeight: isMultiLine
                    ? Math.max(metrics.minimumHeight,
                               2 * metrics.verticalPadding
                               + lineHeight * Math.min(Math.max(editor.lineCount, minimumLines), maximumLines))
                    : Math.max(metrics.minimumHeight, lineHeight)

    Text {
        id: fontProbe
        visible: false
        text: "Ag"
        font: editor.font
    }

    Rectangle {
        anchors.fill: parent
        radius: 7
        color: KitPalette.workspaceControlFill
    }

    Flickable {
        id: flick
        anchors.fill: parent
        anchors.leftMargin: 9
        anchors.rightMargin: 9
        anchors.topMargin: field.metrics.verticalPadding
        anchors.bottomMargin: field.metrics.verticalPadding
        contentWidth: width
        contentHeight: editor.contentHeight
        clip: true
        interactive: field.isMultiLine && contentHeight > height
        boundsBehavior: Flickable.StopAtBounds

        T.TextArea {
            id: editor
            objectName: field.objectName + "-Editor"
            width: flick.width
            height: field.isMultiLine ? Math.max(implicitHeight, flick.height) : flick.height
            padding: 0
            focus: true
            text: field.text
            wrapMode: field.isMultiLine ? TextEdit.Wrap : TextEdit.NoWrap
            verticalAlignment: field.isMultiLine ? TextEdit.AlignTop : TextEdit.AlignVCenter
            textFormat: TextEdit.PlainText
            font.pointSize: KitMetrics.pointSize(field.metrics.fontSize)
            color: KitPalette.workspaceText
            selectionColor: KitPalette.withOpacity(KitPalette.workspaceAccentFill, 0.35)
            selectedTextColor: KitPalette.workspaceText
            Text {
                objectName: field.objectName + "-Placeholder"
                anchors.fill: parent
                visible: editor.text === "" && editor.preeditText === ""
                text: field.placeholder
                textFormat: Text.PlainText
                font: editor.font
                color: KitPalette.workspaceTertiaryText
                verticalAlignment: editor.verticalAlignment
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            Accessible.name: field.placeholder
            // Gaining focus selects the whole text on the next turn, so typing replaces it; focus
            // that comes and goes within the turn selects nothing.
            // Qt 6.4's qmllint takes Qt.callLater for a property, not a method.
            // qmllint disable type
            onActiveFocusChanged: if (activeFocus) Qt.callLater(function () { if (editor.activeFocus) editor.selectAll() })
            // qmllint enable type
            onTextChanged: {
                if (!field.isMultiLine && text.indexOf("\n") >= 0) {
                    text = text.replace(/\n/g, "")
                    return
                }
                if (text !== field.text) {
                    field.text = text
                    field.edited(text)
                }
            }
            onCursorRectangleChanged: {
                if (cursorRectangle.y < flick.contentY) flick.contentY = cursorRectangle.y
                else if (cursorRectangle.y + cursorRectangle.height > flick.contentY + flick.height)
                    flick.contentY = cursorRectangle.y + cursorRectangle.height - flick.height
            }
            Keys.onReturnPressed: function (event) { event.accepted = !field.isMultiLine }
            Keys.onEnterPressed: function (event) { event.accepted = !field.isMultiLine }
        }
    }

    Rectangle {
        objectName: field.objectName + "-Stroke"
        anchors.fill: parent
        radius: 7
        color: "transparent"
        border.width: field.isFocused ? 1.5 : 1
        border.color: field.isFocused ? KitPalette.workspaceAccentFill : KitPalette.workspaceControlLine
    }

    // On the next turn, when the field may be gone already (a panel made and dropped at once).
    // Qt 6.4's qmllint takes Qt.callLater for a property, not a method.
    // qmllint disable type
    Component.onCompleted: if (focusOnAppear) Qt.callLater(function () { if (editor) editor.forceActiveFocus() })
    onVisibleChanged: if (visible && focusOnAppear) Qt.callLater(function () { if (editor) editor.forceActiveFocus() })
    // qmllint enable type
}
