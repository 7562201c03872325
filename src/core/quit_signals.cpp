/*
 * Carries SIGINT and SIGTERM from the handler to the event loop. onSignal sets a flag and writes
 * the signal number as one byte into a socket pair; the notifier at the other end calls
 * onReadable, which emits quitRequested. The descriptors and the flag are file-wide because a
 * handler receives no object.
 */
#include "core/quit_signals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>

namespace corvane {

namespace {
int g_signalFds[2] = {-1, -1};  // the self-pipe: the handler may only write() a byte
volatile std::sig_atomic_t g_quitArrived = 0;

void onSignal(int sig) {
    g_quitArrived = 1;
    const unsigned char b = static_cast<unsigned char>(sig);
    if (g_signalFds[0] >= 0) {
        [[maybe_unused]] ssize_t n = ::write(g_signalFds[0], &b, 1);
    }
}
}  // namespace

bool quitSignalArrived() { return g_quitArrived != 0; }

QuitSignals::QuitSignals(QObject* parent) : QObject(parent) {
    if (g_signalFds[0] >= 0) return;  // one instance per process
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalFds) != 0) return;
    ::fcntl(g_signalFds[0], F_SETFL, O_NONBLOCK);
    m_notifier = new QSocketNotifier(g_signalFds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::onReadable);
    // The handlers go in last, when the sockets and the notifier are ready for a byte.
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &sa, nullptr);
    ::sigaction(SIGTERM, &sa, nullptr);
}

QuitSignals::~QuitSignals() {
    if (!m_notifier) return;
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGTERM, SIG_DFL);
    ::close(g_signalFds[0]);
    ::close(g_signalFds[1]);
    g_signalFds[0] = g_signalFds[1] = -1;
    g_quitArrived = 0;
}

void QuitSignals::onReadable() {
    unsigned char b = 0;
    if (::read(g_signalFds[1], &b, 1) != 1) return;
    // Checked after the read: an unread byte would keep the notifier firing.
    if (m_fired) return;
    m_fired = true;
    emit quitRequested(b);
}

}  // namespace corvane
