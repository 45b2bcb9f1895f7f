#pragma once
// One language's place and size of an element: anchoredPosition sets x and y,
// sizeDelta sets width and height; one left unset keeps the element's own.

#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace hokm::client {

class RectTransformProperties : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QPointF anchoredPosition READ anchoredPosition WRITE setAnchoredPosition NOTIFY changed)
    Q_PROPERTY(QSizeF sizeDelta READ sizeDelta WRITE setSizeDelta NOTIFY changed)
public:
    explicit RectTransformProperties(QObject* parent = nullptr) : QObject(parent) {}

    QPointF anchoredPosition() const { return AnchoredPosition; }
    void setAnchoredPosition(QPointF position) {
        hasPosition_ = true;
        if (position == AnchoredPosition) return;
        AnchoredPosition = position;
        emit changed();
    }
    QSizeF sizeDelta() const { return SizeDelta; }
    void setSizeDelta(QSizeF size) {
        hasSize_ = true;
        if (size == SizeDelta) return;
        SizeDelta = size;
        emit changed();
    }
    bool hasPosition() const { return hasPosition_; }
    bool hasSize() const { return hasSize_; }

signals:
    void changed();

private:
    QPointF AnchoredPosition;
    QSizeF SizeDelta;
    bool hasPosition_ = false;
    bool hasSize_ = false;
};

}  // namespace hokm::client
