/*
 * Wraps one OutlineMaterial as two QML properties that signal their changes, so that a preset can
 * be declared inline and handed to the localizer whole.
 */
#pragma once
// An outline material written in QML, for a text localizer's fixed font:
//     fixedFontAssetDetails.materialPresets: [ TextMaterial { color: "#80000000"; thickness: 1 } ]

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "client/localization/OutlineMaterial.h"

namespace hokm::client {

class TextMaterial : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(float thickness READ thickness WRITE setThickness NOTIFY thicknessChanged)
public:
    explicit TextMaterial(QObject* parent = nullptr) : QObject(parent) {}

    QColor color() const { return material_.Color; }
    // An equal colour returns early, so bindings are not run again for nothing.
    void setColor(const QColor& color) {
        if (color == material_.Color) return;
        material_.Color = color;
        emit colorChanged();
    }
    float thickness() const { return material_.Thickness; }
    void setThickness(float thickness) {
        // An exact comparison: the smallest difference counts as a change.
        if (thickness == material_.Thickness) return;
        material_.Thickness = thickness;
        emit thicknessChanged();
    }
    // Refers to this object's own member, so it is valid only while the object lives;
    // TextLocalizer::ApplyMaterial takes a copy.
    const OutlineMaterial& material() const { return material_; }

signals:
    void colorChanged();
    void thicknessChanged();

private:
    OutlineMaterial material_;
};

}  // namespace hokm::client
