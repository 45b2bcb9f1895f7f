import QtQuick
import QtQuick.Window
import Hokm

// One card object of the table, drawn from its C++ state (table units, y up,
// counter-clockwise degrees) inside the table's layout. The user drags it
// with the pointer; the card view decides what the drag does. It sits
// directly in the scaled table item, whose scale it draws its picture for.
Item {
    id: cardItem
    required property CardView card
    readonly property point centre: TableGeometry.toLayout(card.position)
    // Screen pixels per table unit; the picture is drawn for the largest
    // size a card takes (1.3 while dragged), in steps so a resize redraws rarely.
    readonly property real pixelScale: (parent ? parent.scale : 1) * Screen.devicePixelRatio
    readonly property int pictureWidth: Math.ceil(width * 1.3 * pixelScale / 16) * 16

    width: TableGeometry.cardWidth
    height: TableGeometry.cardHeight
    x: centre.x - width / 2
    y: centre.y - height / 2
    z: card.z
    rotation: -card.rotation
    transform: Scale {
        origin.x: cardItem.width / 2
        origin.y: cardItem.height / 2
        xScale: cardItem.card.scaleX
        yScale: cardItem.card.scaleY
    }

    // Drag glow.
    Rectangle {
        anchors.centerIn: parent
        width: parent.width + 26
        height: parent.height + 26
        radius: 22
        color: "#55ffe08a"
        border.color: "#ffe9a8"
        border.width: 4
        visible: cardItem.card.glow
    }

    // Soft shadow under the card.
    Rectangle {
        x: 5
        y: 7
        width: parent.width
        height: parent.height
        radius: 12
        color: "#40000000"
    }

    Rectangle {
        id: paper
        anchors.fill: parent
        radius: 12
        color: "white"
        border.color: "#9a9a9a"
        border.width: 1

        Image {
            anchors.fill: parent
            anchors.margins: 2
            source: cardItem.card.source
            sourceSize.width: cardItem.pictureWidth
            sourceSize.height: Math.round(cardItem.pictureWidth * cardItem.height / cardItem.width)
            smooth: true
            mipmap: true
            asynchronous: false
        }
    }

    // Grey tint of a card the user may not play now.
    Rectangle {
        anchors.fill: paper
        radius: paper.radius
        color: "black"
        opacity: 1 - cardItem.card.tint
        visible: cardItem.card.tint < 1
    }

    // Pointer moves are measured in the window's pixels.
    MouseArea {
        id: touch
        anchors.fill: parent
        enabled: cardItem.card.interactive
        property point last

        function screenPoint(mouse: MouseEvent): point {
            return cardItem.mapToItem(null, mouse.x, mouse.y)
        }
        onPressed: (mouse) => {
            last = screenPoint(mouse)
            cardItem.card.OnBeginDrag()
        }
        onPositionChanged: (mouse) => {
            const p = screenPoint(mouse)
            cardItem.card.OnDrag(p.x - last.x, p.y - last.y)
            last = p
        }
        onReleased: cardItem.card.OnEndDrag()
        onCanceled: cardItem.card.OnEndDrag()
    }
}
