#pragma once
// The writing direction of a language. QML reads it as TextDirection.LTR / .RTL.

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace hokm::client {
namespace TextDirections {
Q_NAMESPACE
QML_NAMED_ELEMENT(TextDirection)

enum TextDirection : qint32 { LTR = 0, RTL = 1 };
Q_ENUM_NS(TextDirection)

}  // namespace TextDirections

using TextDirection = TextDirections::TextDirection;

}  // namespace hokm::client
