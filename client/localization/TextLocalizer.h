#pragma once
// What the two text localizers share. Applying language i:
// - with a key: the key's text in language i (language 0 for an index the
//   settings lack), "\n" pairs turned into line breaks and %1, %2, ... into
//   the arguments, becomes the element's text; without a key the element
//   keeps its own text;
// - the element takes the language's font family (or fixedFontAssetDetails'
//   when fixedFontAsset is set) and, when outlineIndex names an outline
//   style, that style's material (Text's style and styleColor); without one
//   the element keeps its own style;
// - the text runs in the language's direction: Qt orders and shapes it, and a
//   direction mark goes in front only where its first letters would read the
//   other way;
// - where the kind mirrors, a left or right alignment moves to the side the
//   language reads from (or, reversed, to the other side), as the user sees
//   it, whatever LayoutMirroring Qt applies to the element.

#include <QString>
#include <QStringList>

#include "client/localization/FontAssetDetails.h"
#include "client/localization/LanguageProperties.h"
#include "client/localization/Localizer.h"

namespace hokm::client {

class TextLocalizer : public hokm::client::Localizer {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString key READ key WRITE setKey NOTIFY keyChanged)
    Q_PROPERTY(QStringList arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
    Q_PROPERTY(int outlineIndex READ outlineIndex WRITE setOutlineIndex NOTIFY outlineIndexChanged)
    Q_PROPERTY(bool fixedFontAsset READ fixedFontAsset WRITE setFixedFontAsset NOTIFY fixedFontAssetChanged)
    Q_PROPERTY(hokm::client::FontAssetDetails* fixedFontAssetDetails READ fixedFontAssetDetails CONSTANT)
    Q_PROPERTY(QString localizedValue READ localizedValue NOTIFY applied)
    Q_PROPERTY(int currentlyLocalizedLanguage READ currentlyLocalizedLanguage NOTIFY applied)
    Q_PROPERTY(bool rightToLeft READ rightToLeft NOTIFY applied)
public:
    explicit TextLocalizer(QObject* parent = nullptr);

    void ApplyLocalization(int languageIndex) override;
    // Re-applies the language last applied.
    Q_INVOKABLE void ApplyLocalization();

    QString key() const { return key_; }
    void setKey(const QString& key);
    // What the key's text holds as %1, %2, ... ("Level %1").
    QStringList arguments() const { return arguments_; }
    void setArguments(const QStringList& arguments);
    int outlineIndex() const { return outlineIndex_; }
    void setOutlineIndex(int index);
    bool fixedFontAsset() const { return fixedFontAsset_; }
    void setFixedFontAsset(bool fixed);
    FontAssetDetails* fixedFontAssetDetails() { return &fixedFontAssetDetails_; }

    // The text last set (without any direction mark).
    QString localizedValue() const { return _localizedValue; }
    int currentlyLocalizedLanguage() const { return _currentlyLocalizedLanguage; }
    bool rightToLeft() const { return rightToLeft_; }

    // The text as the element shows it in a direction: a direction mark in
    // front when its first strong letter reads the other way.
    static QString DirectedText(const QString& text, TextDirection direction);

signals:
    void keyChanged();
    void argumentsChanged();
    void outlineIndexChanged();
    void fixedFontAssetChanged();
    void applied();

protected:
    virtual bool MirrorsAlignment() const = 0;
    virtual bool ReversedAlignment() const { return false; }
    void MirroringChanged() override;

private:
    void ApplyText(const LanguageProperties& language, int languageIndex);
    void ApplyFont(const LanguageProperties& language);
    void ApplyMaterial(const LanguageProperties& language);
    void ApplyAlignment(TextDirection direction);
    void Reapply();

    QString key_;
    QStringList arguments_;
    int outlineIndex_ = -1;
    bool fixedFontAsset_ = false;
    FontAssetDetails fixedFontAssetDetails_;
    QString _localizedValue;
    int _currentlyLocalizedLanguage = 0;
    bool rightToLeft_ = false;
};

}  // namespace hokm::client
