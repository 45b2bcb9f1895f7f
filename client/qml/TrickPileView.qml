import QtQuick
import Hokm

// Seven small card backs; the first visibleCount show the tricks taken,
// the others are faint outlines so the pile's place stays visible.
Item {
    id: pileView
    required property TrickPile pile

    Repeater {
        model: pileView.pile
        Rectangle {
            id: slot
            objectName: "pileSlot"
            required property point position
            required property bool shown
            required property string back
            readonly property point centre: TableGeometry.toLayout(slot.position)
            width: 32
            height: 46
            x: slot.centre.x - width / 2
            y: slot.centre.y - height / 2
            radius: 4
            color: slot.shown ? "white" : "#18000000"
            border.color: slot.shown ? "#555" : "#40ffffff"
            border.width: slot.shown ? 1 : 2
            Image {
                anchors.fill: parent
                anchors.margins: 1
                visible: slot.shown
                source: slot.back
                sourceSize.width: 64
                sourceSize.height: 92
                smooth: true
            }
        }
    }
}
