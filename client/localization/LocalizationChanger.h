#pragma once
// Re-applies an element's localization each time the element is shown (and
// when the language changes): its right-to-left text localizer and its
// rectangle localizer take the current language, and of the two variants
// `ltr` and `rtl`, when both are set, only the one of the current direction
// is visible. changeTextAlignment lets the element's LocalizeRTLText mirror
// its alignment; reverseAlignment mirrors it the other way.

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace hokm::client {

class LocalizationChanger : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* rtl READ RTL WRITE setRTL NOTIFY variantsChanged)
    Q_PROPERTY(QQuickItem* ltr READ LTR WRITE setLTR NOTIFY variantsChanged)
    Q_PROPERTY(bool changeTextAlignment READ changeTextAlignment WRITE setChangeTextAlignment NOTIFY alignmentChanged)
    Q_PROPERTY(bool reverseAlignment READ reverseAlignment WRITE setReverseAlignment NOTIFY alignmentChanged)
public:
    explicit LocalizationChanger(QObject* parent = nullptr);

    QQuickItem* RTL() const { return rtl_; }
    void setRTL(QQuickItem* item);
    QQuickItem* LTR() const { return ltr_; }
    void setLTR(QQuickItem* item);
    bool changeTextAlignment() const { return ChangeTextAlignment; }
    void setChangeTextAlignment(bool on);
    bool reverseAlignment() const { return reverseAlignment_; }
    void setReverseAlignment(bool on);

    // Refreshes the element's localizers and shows the variant of the current direction.
    Q_INVOKABLE void Apply();

signals:
    void variantsChanged();
    void alignmentChanged();

protected:
    void classBegin() override {}
    void componentComplete() override;

private slots:
    void OnElementVisibility();

private:
    void Reapply();

    QPointer<QQuickItem> rtl_;
    QPointer<QQuickItem> ltr_;
    bool ChangeTextAlignment = false;
    bool reverseAlignment_ = false;
    bool completed_ = false;
};

}  // namespace hokm::client
