/*
 * Drives a localizer from the end of QML creation through each language change. componentComplete
 * checks the surroundings, connects to LocalizationManager and applies the current language;
 * ApplyLocalization turns the language into a value index and calls the subclass's ApplyValue. The
 * index is remembered so that a mirroring change can set the same value again.
 */
#include "client/localization/Localizer.h"

#include <QQuickItem>

#include "client/localization/LayoutMirror.h"
#include "client/localization/LocalizationManager.h"
#include "platform/Log.h"

namespace hokm::client {

Localizer::Localizer(QObject* parent) : QObject(parent) {}

// The first parent found is kept, so later reparenting does not change the target.
QObject* Localizer::target() const {
    if (!_targetComponent) _targetComponent = parent();
    return _targetComponent;
}

QQuickItem* Localizer::targetItem() const { return qobject_cast<QQuickItem*>(target()); }

void Localizer::componentComplete() {
    completed_ = true;
    LocalizationManager* service = LocalizationManager::instance();
    if (!service) {
        Warn(QStringLiteral("there is no localization service: the element keeps its own look"));
        return;
    }
    if (!target()) {
        Warn(QStringLiteral("it is not inside an element"));
        return;
    }
    const qsizetype values = ValueCount();
    // A count of -1 marks a kind without per-language values and is not checked. A mismatch only
    // warns, as ValueIndex copes with it.
    if (values >= 0 && values != LocalizationManager::LanguageCount()) {
        Warn(QStringLiteral("it holds %1 values for %2 languages").arg(values).arg(LocalizationManager::LanguageCount()));
    }
    connect(service, &LocalizationManager::languageChanged, this, &Localizer::OnLanguageChanged);
    ApplyCurrentLanguage();
}

void Localizer::ApplyLocalization(int languageIndex) {
    const int value = ValueIndex(languageIndex, ValueCount());
    if (value < 0 || !target()) return;
    // Stored before the call so that MirroringChanged has a value to repeat.
    appliedValue_ = value;
    ApplyValue(value);
}

void Localizer::ApplyCurrentLanguage() { ApplyLocalization(LocalizationManager::CurrentLanguageIndex()); }

void Localizer::MirroringChanged() {
    // The count is checked again because the list may have changed since the value was applied.
    if (appliedValue_ >= 0 && appliedValue_ < ValueCount()) ApplyValue(appliedValue_);
}

void Localizer::FollowMirroring() {
    if (followsMirroring_) return;
    QQmlProperty mirroring = LayoutMirror::Of(target());
    // The flag is set only when connecting succeeds, so a failed attempt is repeated at the next
    // apply and a successful one never doubles the connection.
    if (mirroring.isValid()) followsMirroring_ = mirroring.connectNotifySignal(this, SLOT(OnMirroringChanged()));
}

// With 2 values, language 1 uses value 1, while language 2 or -1 uses value 0.
int Localizer::ValueIndex(int languageIndex, qsizetype count) {
    if (count <= 0) return -1;
    return languageIndex >= 0 && languageIndex < count ? languageIndex : 0;
}

void Localizer::Warn(const QString& problem) {
    if (warned_.contains(problem)) return;
    warned_.insert(problem);
    hokm::Log::Warning((Describe() + QStringLiteral(": ") + problem).toStdString());
}

QString Localizer::Describe() const {
    // The C++ kind, not the QML type made from it.
    const QMetaObject* kind = metaObject();
    while (kind->superClass() && !QByteArray(kind->className()).startsWith("hokm::client::")) kind = kind->superClass();
    // Keeps the part after the last "::", so a message may start with: LocalizeImage in "title".
    QString text = QString::fromLatin1(kind->className()).section(QStringLiteral("::"), -1);
    if (QObject* element = target()) {
        const QString name = element->objectName();
        text += QStringLiteral(" in ") +
                (name.isEmpty() ? QString::fromLatin1(element->metaObject()->className()) : QLatin1Char('"') + name + '"');
    }
    return text;
}

}  // namespace hokm::client
