#pragma once
// One language's look of a row or column: how its children align (Qt
// alignment flags, for Qt Quick Layouts) and whether they run in reverse.

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace hokm::client {

class HorizontalOrVerticalLayoutGroupProperties : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Qt::Alignment childAlignment READ childAlignment WRITE setChildAlignment NOTIFY changed)
    Q_PROPERTY(bool reverseArrangment READ reverseArrangment WRITE setReverseArrangment NOTIFY changed)
public:
    explicit HorizontalOrVerticalLayoutGroupProperties(QObject* parent = nullptr) : QObject(parent) {}

    Qt::Alignment childAlignment() const { return ChildAlignment; }
    void setChildAlignment(Qt::Alignment alignment) {
        if (alignment == ChildAlignment) return;
        ChildAlignment = alignment;
        emit changed();
    }
    bool reverseArrangment() const { return ReverseArrangment; }
    void setReverseArrangment(bool reverse) {
        if (reverse == ReverseArrangment) return;
        ReverseArrangment = reverse;
        emit changed();
    }

signals:
    void changed();

private:
    // Unset (0): the children keep their own alignment.
    Qt::Alignment ChildAlignment;
    bool ReverseArrangment = false;
};

}  // namespace hokm::client
