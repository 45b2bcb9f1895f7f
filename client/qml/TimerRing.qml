import QtQuick
import QtQuick.Shapes

// A ring that empties clockwise as fill goes from 1 to 0.
Item {
    id: ring
    property real fill: 0
    property color color: fill > 0.3 ? "#7CFC9A" : "#ff6b5b"
    property real lineWidth: 10

    Shape {
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4
        visible: ring.fill > 0
        ShapePath {
            strokeColor: ring.color
            strokeWidth: ring.lineWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: ring.width / 2 - ring.lineWidth / 2
                radiusY: ring.height / 2 - ring.lineWidth / 2
                startAngle: -90
                sweepAngle: 360 * ring.fill
            }
        }
    }
}
