import QtQuick

// Seven small card backs; the first visibleCount show the tricks taken.
Item {
    id: pileView
    required property QtObject pile
    property string back
    readonly property real slotWidth: 32
    readonly property real slotHeight: 46

    Repeater {
        model: 7
        Rectangle {
            required property int index
            x: 540 + pileView.pile.x + index * pileView.pile.spacing - width / 2
            y: 960 - pileView.pile.y - height / 2
            width: pileView.slotWidth
            height: pileView.slotHeight
            radius: 4
            color: "white"
            border.color: "#555"
            border.width: 1
            visible: index < pileView.pile.visibleCount
            Image {
                anchors.fill: parent
                anchors.margins: 1
                source: pileView.back
                sourceSize: Qt.size(64, 92)
                smooth: true
            }
        }
    }
    // Empty slots as faint outlines, so the pile's place is visible.
    Repeater {
        model: 7
        Rectangle {
            required property int index
            x: 540 + pileView.pile.x + index * pileView.pile.spacing - width / 2
            y: 960 - pileView.pile.y - height / 2
            width: pileView.slotWidth
            height: pileView.slotHeight
            radius: 4
            color: "#18000000"
            border.color: "#40ffffff"
            border.width: 2
            visible: index >= pileView.pile.visibleCount
        }
    }
}
