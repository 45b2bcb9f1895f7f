import QtQuick
import Hokm

// The profile's edit panel: the avatar (pressed, the picker opens), the
// display name with the price of its change, and the social handle; the
// name change is confirmed first.
Item {
    id: view
    required property ProflePanel profile
    anchors.fill: parent

    ModalPanel {
        objectName: "editPanel"
        visible: view.profile.editPanel
        cardHeight: 1220
        // Each opening starts from what is stored.
        onVisibleChanged: if (visible) {
            nameField.text = view.profile.editName
            handleField.text = view.profile.instaTxt === "@" ? "" : view.profile.instaTxt
        }

        PanelTitle { textKey: "edit.title" }
        CloseButton {
            objectName: "closeEditPanel"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: -30
            onClicked: view.profile.OnBTN_CloseEdit()
        }

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 90
            width: 260
            height: 260
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "#0b2a20"
                border.color: "#f2c14e"
                border.width: 8
            }
            Image {
                objectName: "editAvatar"
                anchors.fill: parent
                anchors.margins: 14
                source: "image://avatars/" + view.profile.selectedAvatarID
                sourceSize.width: 256
                sourceSize.height: 256
            }
            GameButton {
                objectName: "openAvatarPicker"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                width: 96
                height: 96
                icon: "edit"
                iconSize: 54
                sound: TableButton.Sound.None
                faceTop: "#f4f1e6"
                faceBottom: "#cfc6ad"
                rim: "#ffffff"
                onClicked: view.profile.OnBTN_OpenAvatars()
            }
            MouseArea {
                z: -1
                anchors.fill: parent
                onClicked: view.profile.OnBTN_OpenAvatars()
            }
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 372
            LocalizeRTLText { key: "edit.displayName" }
            color: "#fff1c2"
            font.pixelSize: 42
        }
        InputField {
            id: nameField
            objectName: "nameInput"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 450
            maximumLength: 20
            hintKey: "edit.newName"
        }
        GameButton {
            objectName: "saveNameButton"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 610
            width: 520
            height: 130
            textKey: view.profile.changeNamePrice > 0 ? "edit.saveFor" : "edit.saveFree"
            textArguments: [view.profile.changeNamePrice.toString()]
            icon: view.profile.changeNamePrice > 0 ? "gem" : ""
            fontSize: 46
            sound: TableButton.Sound.Click
            onClicked: view.profile.OnBTN_SaveEdit(nameField.text)
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 782
            LocalizeRTLText { key: "edit.instagram" }
            color: "#fff1c2"
            font.pixelSize: 42
        }
        InputField {
            id: handleField
            objectName: "handleInput"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 860
            maximumLength: 31
            hint: "@name"
            input.inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhPreferLatin
            LayoutMirroring.enabled: false
        }
        GameButton {
            objectName: "saveHandleButton"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 1020
            width: 520
            height: 130
            textKey: "edit.saveInstagram"
            icon: "social"
            fontSize: 46
            sound: TableButton.Sound.Click
            onClicked: view.profile.OnBTN_SaveInsta(handleField.text)
        }
    }

    ConfirmDialog {
        objectName: "confirmNamePanel"
        visible: view.profile.confirmName
        titleKey: "edit.renameTitle"
        questionKey: view.profile.changeNamePrice > 0 ? "edit.renameQuestionPrice" : "edit.renameQuestion"
        questionArguments: [nameField.text.trim(), view.profile.changeNamePrice.toString()]
        yesName: "confirmNameYes"
        noName: "confirmNameNo"
        onYes: view.profile.OnBTN_ChangeName_Yes()
        onNo: view.profile.OnBTN_ChangeName_No()
    }
}
