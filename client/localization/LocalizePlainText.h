#pragma once
// Localizes a plain text: key, font, outline and direction follow the
// language, and its alignment always mirrors in the normal sense.

#include "client/localization/TextLocalizer.h"

namespace hokm::client {

class LocalizePlainText : public hokm::client::TextLocalizer {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit LocalizePlainText(QObject* parent = nullptr) : TextLocalizer(parent) {}

protected:
    bool MirrorsAlignment() const override { return true; }
};

}  // namespace hokm::client
