#pragma once
// The desktop's share sheet, clipboard and toast: the system clipboard, a
// toast drawn over every screen for two seconds (ToastView.qml), and a
// share window (ShareWindowView.qml) that copies the text or hands it to
// the mail program or to WhatsApp in the browser.

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "client/platform/ShareService.h"
#include "platform/Lifetime.h"

class QJSEngine;
class QQmlEngine;

namespace hokm {
class Scheduler;
}

namespace hokm::client {

class DesktopShare : public QObject, public ShareService {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool toastShown READ toastShown NOTIFY toastShownChanged)
    Q_PROPERTY(QString toastText READ toastText NOTIFY toastTextChanged)
    Q_PROPERTY(bool shareShown READ shareShown NOTIFY shareShownChanged)
    Q_PROPERTY(QString shareSubject READ shareSubject NOTIFY shareSubjectChanged)
    Q_PROPERTY(QString shareText READ shareText NOTIFY shareTextChanged)
    Q_PROPERTY(QString shareTitle READ shareTitle NOTIFY shareTitleChanged)
public:
    static constexpr double kToastSeconds = 2.0;
    enum Target { Mail = 0, WhatsApp = 1 };
    Q_ENUM(Target)

    // openUrl: none, the desktop's browser or mail program.
    DesktopShare(hokm::Scheduler& scheduler, std::function<void(const QUrl&)> openUrl = {}, QObject* parent = nullptr);
    ~DesktopShare() override;

    static DesktopShare* instance();
    static DesktopShare* create(QQmlEngine*, QJSEngine*);

    void ShareText(const QString& subject, const QString& text, const QString& chooserTitle) override;
    void CopyToClipboard(const QString& text) override;
    void ShowToast(const QString& text) override;

    // The share window's actions.
    Q_INVOKABLE void CopyShareText();
    Q_INVOKABLE void SendTo(int target);
    Q_INVOKABLE void CloseShare();
    // The address that hands the text to a target.
    static QUrl TargetUrl(Target target, const QString& subject, const QString& text);

    bool toastShown() const { return toastShown_; }
    QString toastText() const { return toastText_; }
    bool shareShown() const { return shareShown_; }
    QString shareSubject() const { return shareSubject_; }
    QString shareText() const { return shareText_; }
    QString shareTitle() const { return shareTitle_; }

signals:
    void toastShownChanged();
    void toastTextChanged();
    void shareShownChanged();
    void shareSubjectChanged();
    void shareTextChanged();
    void shareTitleChanged();

private:
    template <class T>
    void Set(T& field, const T& value, void (DesktopShare::*changed)());

    static inline DesktopShare* current_ = nullptr;

    hokm::Scheduler& scheduler_;
    std::function<void(const QUrl&)> openUrl_;
    hokm::Lifetime toast_;
    bool toastShown_ = false;
    QString toastText_;
    bool shareShown_ = false;
    QString shareSubject_;
    QString shareText_;
    QString shareTitle_;
};

}  // namespace hokm::client
