import QtQuick
import Hokm

// The round close button at a panel's corner.
GameButton {
    width: 100
    height: 100
    icon: "close"
    iconSize: 50
    sound: TableButton.Sound.None
    faceTop: "#f4f1e6"
    faceBottom: "#cfc6ad"
    rim: "#ffffff"
    onClicked: if (SoundManager) SoundManager.PlayCloseSfx()
}
