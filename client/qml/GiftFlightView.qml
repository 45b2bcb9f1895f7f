import QtQuick
import Hokm

// A gift on its way from the sender's panel to the receiver's; it grows as
// it lands, rests and fades.
Image {
    id: gift
    required property GiftFlight item
    readonly property point from: TableGeometry.toLayout(item.from)
    readonly property point to: TableGeometry.toLayout(item.to)
    objectName: "giftInFlight"
    width: 120
    height: 120
    x: from.x + (to.x - from.x) * item.progress - width / 2
    y: from.y + (to.y - from.y) * item.progress - height / 2
    scale: 0.7 + 0.6 * item.progress
    opacity: item.fade
    z: 800
    source: item.picture
    sourceSize.width: 128
    sourceSize.height: 128
    smooth: true
    mipmap: true
}
