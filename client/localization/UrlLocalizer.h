#pragma once
// A localizer whose value per language is an address (a picture, a clip):
//     LocalizeImage { values: ["qrc:/en/title.png", "qrc:/fa/title.png"] }

#include <QList>
#include <QUrl>

#include "client/localization/Localizer.h"

namespace hokm::client {

class UrlLocalizer : public hokm::client::Localizer {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QList<QUrl> values READ values WRITE setValues NOTIFY valuesChanged)
public:
    explicit UrlLocalizer(QObject* parent = nullptr) : Localizer(parent) {}

    QList<QUrl> values() const { return _localizedValues; }
    void setValues(const QList<QUrl>& values) {
        if (values == _localizedValues) return;
        _localizedValues = values;
        emit valuesChanged();
    }

signals:
    void valuesChanged();

protected:
    qsizetype ValueCount() const override { return _localizedValues.size(); }
    const QUrl& Value(int valueIndex) const { return _localizedValues.at(valueIndex); }

private:
    QList<QUrl> _localizedValues;
};

}  // namespace hokm::client
