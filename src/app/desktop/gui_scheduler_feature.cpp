/*
 * Joins the scheduler to the sweep control, the chart and the exporter. The constructor gives it
 * hooks to start a sweep, write a picture or CSV file and read the wall clock; install() connects
 * the sweep cycle's results back to it. A sweep thus goes out through startSweep() and comes back
 * as sweepCompleted or sweepFailed. The hooks capture this object and read its members when they
 * are called.
 */
#include "app/desktop/gui_scheduler_feature.h"

#include <QAction>
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QLocale>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_memories_feature.h"
#include "app/desktop/gui_sweep_control.h"
#include "core/messages.h"
#include "core/native_path.h"
#include "core/session.h"
#include "files/export_commands.h"
#include "link/sweep_cycle.h"
#include "tools/scheduler.h"
#include "ui/display/cartesian_view.h"
#include "ui/display/rchart_widget.h"
#include "ui/tools/frm_scheduler.h"

namespace corvane {

GuiSchedulerFeature::GuiSchedulerFeature(TfrmMain& main, Clock& clock, SweepCycle& cycle, GuiSweepControl& sweep,
                                         CartesianView& cartesian)
    : QObject(&main), m_main(main), m_cycle(cycle), m_sweep(sweep), m_cartesian(cartesian) {
    setObjectName(QStringLiteral("GuiSchedulerFeature"));
    ScheduleHooks hooks;
    hooks.startSweep = [this] { return startSweep(); };
    hooks.cartesianShown = [this] {
        const QAction* b = m_main.actions().tbCartesian;
        return b && b->isChecked();
    };
    hooks.saveChart = [this](const QString& path) {
        QBuffer picture;
        picture.open(QIODevice::WriteOnly);
        // The extension picks the encoder: a path ending in .BMP gives "bmp". The image is encoded
        // in memory first, so a failed encoding leaves the file alone.
        const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
        if (!m_cartesian.rc()->grab().toImage().save(&picture, format.constData()))
            return Status::failure(QStringLiteral("The picture \"%1\" could not be made.").arg(shownPath(path)));
        return saveFileAtomically(path, picture.data());
    };
    hooks.saveCsv = [this](const QString& path) {
        const Session& s = m_main.session();
        const ModeButton mode = m_main.isReflectionMode()     ? ModeButton::Reflection
                                : m_main.isTransmissionMode() ? ModeButton::Transmission
                                                              : ModeButton::Generator;
        return writeExportFile(ExportKind::All, path, s.MeasData, s.StepsToScan, mode,
                               CsvSeparators::forLocale(QLocale()));
    };
    // m_now is read at each call, so a clock set later with setWallClock() takes effect.
    hooks.now = [this] { return m_now(); };
    m_scheduler =
        std::make_unique<Scheduler>(clock, std::move(hooks), main.paths().folder(QStringLiteral("Scheduled")));
    m_frmScheduler = new TfrmScheduler(*m_scheduler, main.messages(), &main);
}

GuiSchedulerFeature::~GuiSchedulerFeature() {
    // The filter captures this, so it is taken out before the object goes. The SweepMessages given
    // to install() must therefore still exist at this point.
    if (m_sweepMessages) m_sweepMessages->setFilter(nullptr);
}

void GuiSchedulerFeature::install(SweepMessages* sweepMessages) {
    m_sweepMessages = sweepMessages;
    if (m_sweepMessages)
        m_sweepMessages->setFilter([this](const QString& text) { return m_scheduler->takeLoggedFailure(text); });
    if (QAction* item = m_main.actions().Scheduler1) {
        item->setVisible(true);
        connect(item, &QAction::triggered, this, &GuiSchedulerFeature::Scheduler1Click);
    }
    connect(&m_cycle, &SweepCycle::sweepCompleted, m_scheduler.get(), &Scheduler::sweepCompleted);
    connect(&m_cycle, &SweepCycle::sweepFailed, m_scheduler.get(), &Scheduler::sweepFailed);
    connect(m_scheduler.get(), &Scheduler::stoppedOnError, this,
            [this](const QString& message) { m_main.messages().show(message, MessageKind::Error); });
    connect(m_frmScheduler, &TfrmScheduler::closeClicked, this, [this] {
        for (QAction* a : {m_main.actions().puKeepTraces, m_main.actions().smith_keeptraces})
            if (a->isChecked()) a->trigger();
    });
}

void GuiSchedulerFeature::Scheduler1Click() { showCentredOn(m_frmScheduler, &m_main); }

bool GuiSchedulerFeature::startSweep() {
    // The single sweep refuses while a transfer is running (and in the generator mode).
    if (m_cycle.busy()) return false;
    // The start is observed through sweepStarted: a sweep that starts and ends within the click
    // leaves busy() false, and the flag still records it.
    bool started = false;
    const QMetaObject::Connection seen =
        connect(&m_cycle, &SweepCycle::sweepStarted, this, [&started] { started = true; });
    m_sweep.tbSingleSweepClick();
    // The lambda holds a reference to the local flag, so the connection must not outlive this
    // call.
    disconnect(seen);
    return started || m_cycle.busy();
}

}  // namespace corvane
