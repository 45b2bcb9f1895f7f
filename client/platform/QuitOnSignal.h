#pragma once
// Quits the Qt event loop on SIGINT / SIGTERM, so the app closes as if its
// window were closed (and --stats still prints).

#include <QObject>

class QSocketNotifier;

namespace hokm::client {

class QuitOnSignal : public QObject {
    Q_OBJECT
public:
    explicit QuitOnSignal(QObject* parent = nullptr);
    ~QuitOnSignal() override;

private:
    static void OnSignal(int signal);
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace hokm::client
