/*
 * Builds the main window around a session, shows it, and routes quit requests and the optional
 * screenshot run to its Exit1Click.
 */
#include "core/gui_app.h"

#include <QApplication>
#include <QTimer>

#include "core/app_paths.h"
#include "core/frm_main.h"
#include "core/quit_signals.h"
#include "core/session.h"

namespace corvane {

GuiApp::GuiApp(GuiOptions options, QObject* parent)
    : QObject(parent), m_options(std::move(options)), m_session(Session::create()) {}

GuiApp::~GuiApp() = default;

bool GuiApp::start(QString* error) {
    (void)error;
    const AppPaths paths = AppPaths::resolve(m_options.dataDir, QApplication::applicationDirPath());
    m_main = std::make_unique<TfrmMain>(*m_session, m_messages, paths);
    // The message boxes exist before the window does, so they get their parent here.
    m_messages.setParent(m_main.get());

    m_main->FormCreate();
    m_main->FormShow();
    m_main->show();

    m_quitSignals = new QuitSignals(this);
    connect(m_quitSignals, &QuitSignals::quitRequested, m_main.get(), &TfrmMain::Exit1Click);

    if (!m_options.screenshot.isEmpty()) {
        const QString file = m_options.screenshot;
        // With the window as context object, the shot is dropped if the window is destroyed within
        // the 500 ms.
        QTimer::singleShot(500, m_main.get(), [this, file] {
            m_main->grab().save(file);
            m_main->Exit1Click();
        });
    }
    return true;
}

}  // namespace corvane
