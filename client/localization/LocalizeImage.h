#pragma once
// Localizes an image: one picture per language, set as the element's source.
//     Image { LocalizeImage { values: ["qrc:/en/title.png", "qrc:/fa/title.png"] } }

#include "client/localization/UrlLocalizer.h"

namespace hokm::client {

class LocalizeImage : public hokm::client::UrlLocalizer {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit LocalizeImage(QObject* parent = nullptr) : UrlLocalizer(parent) {}

protected:
    void ApplyValue(int valueIndex) override;
};

}  // namespace hokm::client
