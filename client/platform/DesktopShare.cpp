/*
 * Holds the state of the share window and the toast for QML, which follows it through property
 * change signals. ShareText fills in the texts before it shows the window, and the window's
 * actions come back through CopyShareText, SendTo and CloseShare. QML is given the object
 * constructed last.
 */
#include "client/platform/DesktopShare.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QJSEngine>
#include <stdexcept>

#include "platform/Scheduler.h"

namespace hokm::client {

DesktopShare::DesktopShare(hokm::Scheduler& scheduler, std::function<void(const QUrl&)> openUrl, QObject* parent)
    : QObject(parent), scheduler_(scheduler), openUrl_(std::move(openUrl)) {
    current_ = this;
}

DesktopShare::~DesktopShare() {
    // A newer object may have taken over current_, and its entry must stay.
    if (current_ == this) current_ = nullptr;
}

DesktopShare* DesktopShare::instance() { return current_; }

DesktopShare* DesktopShare::create(QQmlEngine*, QJSEngine*) {
    // QML would otherwise take ownership of the object returned here and delete what C++ owns.
    if (current_) QJSEngine::setObjectOwnership(current_, QJSEngine::CppOwnership);
    return current_;
}

template <class T>
void DesktopShare::Set(T& field, const T& value, void (DesktopShare::*changed)()) {
    if (field == value) return;
    field = value;
    emit(this->*changed)();
}

void DesktopShare::ShareText(const QString& subject, const QString& text, const QString& chooserTitle) {
    if (text.isEmpty()) throw std::runtime_error("nothing to share");
    Set(shareSubject_, subject, &DesktopShare::shareSubjectChanged);
    Set(shareText_, text, &DesktopShare::shareTextChanged);
    Set(shareTitle_, chooserTitle, &DesktopShare::shareTitleChanged);
    Set(shareShown_, true, &DesktopShare::shareShownChanged);
}

void DesktopShare::CopyToClipboard(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) throw std::runtime_error("no clipboard");
    clipboard->setText(text);
}

void DesktopShare::ShowToast(const QString& text) {
    Set(toastText_, text, &DesktopShare::toastTextChanged);
    Set(toastShown_, true, &DesktopShare::toastShownChanged);
    // The hide is tied to toast_, which is reset for each toast, so that the hide of an earlier
    // toast does not cut a later one short.
    toast_.Reset();
    scheduler_.CallLater(kToastSeconds, [this] { Set(toastShown_, false, &DesktopShare::toastShownChanged); },
                         toast_.Watch());
}

void DesktopShare::CopyShareText() {
    CopyToClipboard(shareText_);
    ShowToast(QStringLiteral("متن دعوت کپی شد"));
}

QUrl DesktopShare::TargetUrl(Target target, const QString& subject, const QString& text) {
    const QString encodedText = QString::fromLatin1(QUrl::toPercentEncoding(text));
    if (target == Mail) {
        // Both values go into one arg call. With chained calls, an escape inside the subject, such
        // as %0A for a line break, could be taken for a place marker.
        return QUrl(QStringLiteral("mailto:?subject=%1&body=%2")
                        .arg(QString::fromLatin1(QUrl::toPercentEncoding(subject)), encodedText),
                    QUrl::StrictMode);
    }
    return QUrl(QStringLiteral("https://wa.me/?text=") + encodedText, QUrl::StrictMode);
}

void DesktopShare::SendTo(int target) {
    // QML passes a plain int, so a value outside the enum is refused before the cast, and the
    // window stays open.
    if (target != Mail && target != WhatsApp) return;
    const QUrl url = TargetUrl(static_cast<Target>(target), shareSubject_, shareText_);
    if (openUrl_) {
        openUrl_(url);
    } else {
        QDesktopServices::openUrl(url);
    }
    CloseShare();
}

void DesktopShare::CloseShare() { Set(shareShown_, false, &DesktopShare::shareShownChanged); }

}  // namespace hokm::client
