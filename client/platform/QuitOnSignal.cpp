/*
 * Turns a signal into an ordinary quit by way of a socket pair. The handler writes a byte to end
 * 0; the notifier sees end 1 become readable and calls quit from the event loop.
 */
#include "client/platform/QuitOnSignal.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>

namespace hokm::client {
namespace {

// Kept outside the object because a signal handler receives no object pointer.
int pipeEnds[2] = {-1, -1};

}  // namespace

QuitOnSignal::QuitOnSignal(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pipeEnds) != 0) return;
    notifier_ = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [] {
        char byte;
        [[maybe_unused]] ssize_t n = ::read(pipeEnds[1], &byte, 1);
        QCoreApplication::quit();
    });
    // The handlers go in last, when the pair and the notifier are ready for a byte.
    struct sigaction action {};
    action.sa_handler = &QuitOnSignal::OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

QuitOnSignal::~QuitOnSignal() {
    // Default handling comes back before the ends close, so later signals no longer lead to
    // OnSignal.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void QuitOnSignal::OnSignal(int) {
    // Only async-signal-safe work here: wake the event loop.
    char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(pipeEnds[0], &byte, 1);
}

}  // namespace hokm::client
