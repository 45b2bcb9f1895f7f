import QtQuick

// A dark, gold-rimmed card over a dimmed screen; presses outside the card
// are swallowed. Put the panel's content inside.
Item {
    id: modal
    default property alias content: card.data
    property real cardWidth: 880
    property real cardHeight: 560
    property alias card: card
    anchors.fill: parent
    visible: false

    Rectangle {
        anchors.fill: parent
        color: "#b0000000"
        MouseArea { anchors.fill: parent }
    }
    Rectangle {
        id: card
        anchors.centerIn: parent
        width: modal.cardWidth
        height: modal.cardHeight
        radius: 48
        color: "#172530"
        border.color: "#e8c674"
        border.width: 5
    }
}
