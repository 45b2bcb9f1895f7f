import QtQuick
import Hokm

// The small mark of the online table that says the last round was dealt
// as the server committed to, or warns that it was not.
Rectangle {
    id: mark
    required property DealVerifier verifier
    readonly property bool warning: verifier.mark === DealVerifier.Warning
    objectName: "dealProofMark"
    visible: verifier.mark !== DealVerifier.NoMark
    width: label.implicitWidth + icon.width + 46
    height: 60
    radius: 30
    color: mark.warning ? "#e0a02818" : "#c0143d26"
    border.color: mark.warning ? "#ffb070" : "#8fe39a"
    border.width: 3

    Row {
        anchors.centerIn: parent
        spacing: 10
        AppIcon {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            width: 38; height: 38
            name: mark.warning ? "warning" : "check"
        }
        Text {
            id: label
            objectName: "dealProofText"
            anchors.verticalCenter: parent.verticalCenter
            color: "white"
            font.pixelSize: 26
            font.bold: true
            LocalizeRTLText { key: mark.warningKey() }
        }
    }

    function warningKey(): string {
        if (!mark.warning) return "deal.verified"
        if (mark.verifier.problem === DealVerifier.LateCommitment) return "deal.lateCommitment"
        if (mark.verifier.problem === DealVerifier.CardMismatch) return "deal.cardMismatch"
        return "deal.seedMismatch"
    }
}
