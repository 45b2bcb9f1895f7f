import QtQuick
import Hokm

// The private table panel: the number the host shared and the join button,
// and the way to create a private table of one's own.
ModalPanel {
    id: view
    required property PrivateTable panel
    required property PanelTableCreate createPanel
    objectName: "privateTablePanel"
    visible: panel.shown
    cardHeight: 900

    PanelTitle { textKey: "tables.privateTitle" }
    CloseButton {
        objectName: "closePrivateTable"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: -30
        onClicked: view.panel.Hide()
    }
    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 130
        spacing: 34
        InputField {
            objectName: "tableNumInput"
            anchors.horizontalCenter: parent.horizontalCenter
            hint: LocalizationManager.text("tables.searchHint", LocalizationManager.currentLanguageIndex)
            maximumLength: 10
            inputMethodHints: Qt.ImhDigitsOnly
            input.validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
            text: view.panel.tableNum
            onTextChanged: view.panel.tableNum = text
            onAccepted: view.panel.OnBTN_Join()
        }
        GameButton {
            objectName: "joinPrivateTable"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 520
            height: 140
            textKey: "tables.joinByNumber"
            icon: "private_table"
            fontSize: 46
            sound: TableButton.Sound.Click
            onClicked: view.panel.OnBTN_Join()
        }
        Rectangle { width: 700; height: 3; color: "#40e8c674"; anchors.horizontalCenter: parent.horizontalCenter }
        GameButton {
            objectName: "createPrivateTable"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 620
            height: 140
            textKey: "tables.createPrivate"
            fontSize: 42
            faceTop: "#d9b0ff"
            faceBottom: "#8a4cc2"
            rim: "#f3e6ff"
            textColor: "#26083d"
            sound: TableButton.Sound.Click
            onClicked: view.createPanel.Open(false)
        }
    }
}
