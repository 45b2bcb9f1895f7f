#pragma once
// The font a text localizer uses instead of the language's when its
// fixedFontAsset is set, and that font's outline materials by outline style.

#include <QFont>
#include <QObject>
#include <QQmlListProperty>
#include <QtQml/qqmlregistration.h>

#include "client/localization/TextMaterial.h"

namespace hokm::client {

class FontAssetDetails : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QFont fontAsset READ fontAsset WRITE setFontAsset NOTIFY fontAssetChanged)
    Q_PROPERTY(QQmlListProperty<hokm::client::TextMaterial> materialPresets READ materialPresets CONSTANT)
public:
    explicit FontAssetDetails(QObject* parent = nullptr) : QObject(parent) {}

    QFont fontAsset() const { return fontAsset_; }
    void setFontAsset(const QFont& font) {
        if (font == fontAsset_) return;
        fontAsset_ = font;
        emit fontAssetChanged();
    }
    QQmlListProperty<TextMaterial> materialPresets() {
        return QQmlListProperty<TextMaterial>(this, &materialPresets_);
    }
    const QList<TextMaterial*>& MaterialPresets() const { return materialPresets_; }

signals:
    void fontAssetChanged();

private:
    QFont fontAsset_;
    QList<TextMaterial*> materialPresets_;
};

}  // namespace hokm::client
