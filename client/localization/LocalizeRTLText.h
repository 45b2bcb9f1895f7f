#pragma once
// Localizes a text that may hold Persian (Qt shapes and orders it): key,
// font, outline and direction follow the language; the alignment mirrors only
// when the element's LocalizationChanger has changeTextAlignment set (and in
// the reversed sense with its reverseAlignment).

#include "client/localization/TextLocalizer.h"

namespace hokm::client {

class LocalizationChanger;

class LocalizeRTLText : public hokm::client::TextLocalizer {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit LocalizeRTLText(QObject* parent = nullptr) : TextLocalizer(parent) {}

    // Applies the current language.
    Q_INVOKABLE void RefreshLocalization() { ApplyCurrentLanguage(); }

protected:
    bool MirrorsAlignment() const override;
    bool ReversedAlignment() const override;

private:
    const LocalizationChanger* Changer() const;
};

}  // namespace hokm::client
