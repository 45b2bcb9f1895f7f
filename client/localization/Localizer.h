#pragma once
// The common part of the localizers. A localizer is declared inside the
// element it localizes (its target):
//
//     Text { LocalizeRTLText { key: "table.us" } }
//
// and applies the current language when the element is complete, and again
// each time the language changes. Kinds with one value per language warn once
// when their value count does not match the configured languages; a language
// without a value of its own uses the first.

#include <QObject>
#include <QQmlParserStatus>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace hokm::client {

class Localizer : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS
public:
    explicit Localizer(QObject* parent = nullptr);

    // Applies a language to the target: for a kind with per-language
    // values, the value the language uses (ApplyValue).
    Q_INVOKABLE virtual void ApplyLocalization(int languageIndex);

    // The element it is declared in.
    QObject* target() const;
    QQuickItem* targetItem() const;

protected:
    void classBegin() override {}
    void componentComplete() override;
    bool completed() const { return completed_; }

    // How many per-language values it holds; -1 for a kind without them.
    virtual qsizetype ValueCount() const { return -1; }
    // Sets value `valueIndex` on the target.
    virtual void ApplyValue(int /*valueIndex*/) {}
    virtual void ApplyCurrentLanguage();
    // Qt's mirroring of the target changed (after FollowMirroring): the
    // value applied last is set again.
    virtual void MirroringChanged();
    void FollowMirroring();

    // Which of `count` values a language uses; -1 when there are none.
    static int ValueIndex(int languageIndex, qsizetype count);
    // Logs a problem once per localizer, naming it and its element.
    void Warn(const QString& problem);

private slots:
    void OnMirroringChanged() { MirroringChanged(); }
    void OnLanguageChanged() { ApplyCurrentLanguage(); }

private:
    QString Describe() const;

    mutable QObject* _targetComponent = nullptr;
    int appliedValue_ = -1;
    bool completed_ = false;
    bool followsMirroring_ = false;
    QSet<QString> warned_;
};

}  // namespace hokm::client
