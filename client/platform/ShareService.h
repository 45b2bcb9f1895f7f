#pragma once
// The device's share sheet, clipboard and short notices (toasts). The
// desktop build fills it with the clipboard, an in-app toast and a share
// window (DesktopShare); an Android build with its intents and toasts.
// A failure is thrown as std::runtime_error.

#include <QString>

namespace hokm::client {

class ShareService {
public:
    virtual ~ShareService() = default;
    // A plain-text send action with a subject, the text and the chooser's title.
    virtual void ShareText(const QString& subject, const QString& text, const QString& chooserTitle) = 0;
    virtual void CopyToClipboard(const QString& text) = 0;
    // A short notice over every screen.
    virtual void ShowToast(const QString& text) = 0;
};

}  // namespace hokm::client
