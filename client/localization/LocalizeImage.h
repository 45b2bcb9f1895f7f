#pragma once
// Localizes an image: one picture per language, set as the element's source.
//     Image { LocalizeImage { sources: ["qrc:/en/title.png", "qrc:/fa/title.png"] } }

#include <QList>
#include <QUrl>

#include "client/localization/Localizer.h"

namespace hokm::client {

class LocalizeImage : public hokm::client::Localizer {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<QUrl> sources READ sources WRITE setSources NOTIFY sourcesChanged)
public:
    explicit LocalizeImage(QObject* parent = nullptr) : Localizer(parent) {}

    QList<QUrl> sources() const { return _localizedValues; }
    void setSources(const QList<QUrl>& sources);

signals:
    void sourcesChanged();

protected:
    qsizetype ValueCount() const override { return _localizedValues.size(); }
    void ApplyValue(int valueIndex) override;

private:
    QList<QUrl> _localizedValues;
};

}  // namespace hokm::client
