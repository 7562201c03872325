#include "app/desktop/gui_app.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QProgressBar>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <optional>

#include "app/desktop/first_paint.h"
#include "app/desktop/frm_main.h"
#include "app/desktop/gui_analysis_feature.h"
#include "app/desktop/gui_cable_feature.h"
#include "app/desktop/gui_calibration_feature.h"
#include "app/desktop/gui_cartesian_feature.h"
#include "app/desktop/gui_colours_feature.h"
#include "app/desktop/gui_continuous_run.h"
#include "app/desktop/gui_file_dialogs.h"
#include "app/desktop/gui_files_feature.h"
#include "app/desktop/gui_help_feature.h"
#include "app/desktop/gui_instrument_feature.h"
#include "app/desktop/gui_instrument_view_feature.h"
#include "app/desktop/gui_memories_feature.h"
#include "app/desktop/gui_mode_switch.h"
#include "app/desktop/gui_picture_feature.h"
#include "app/desktop/gui_scheduler_feature.h"
#include "app/desktop/gui_session_feature.h"
#include "app/desktop/gui_simulator_menu.h"
#include "app/desktop/gui_smith_feature.h"
#include "app/desktop/gui_smoothing_feature.h"
#include "app/desktop/gui_sstlm_feature.h"
#include "app/desktop/gui_status_fields.h"
#include "app/desktop/gui_sweep_control.h"
#include "app/desktop/gui_sweep_display.h"
#include "app/desktop/gui_time_domain_feature.h"
#include "app/desktop/gui_toolbar_style.h"
#include "app/desktop/gui_touchstone_feature.h"
#include "app/desktop/gui_view_group.h"
#include "app/desktop/gui_xtal_feature.h"
#include "app/desktop/sim_auto_calibration.h"
#include "app/desktop/sim_standard_connector.h"
#include "calibration/cal_files.h"
#include "calibration/cal_startup.h"
#include "core/app_paths.h"
#include "core/native_path.h"
#include "core/process_start.h"
#include "core/quit_signals.h"
#include "core/session.h"
#include "display/chart_images.h"
#include "display/mode_switches.h"
#include "link/connection_state.h"
#include "link/device_watcher.h"
#include "link/port_choice.h"
#include "link/serial_transport.h"
#include "link/sweep_cycle.h"
#include "setup/remembering_file_dialogs.h"
#include "sim/pty_simulator.h"
#include "ui/calibration/frm_load_cal_r.h"
#include "ui/calibration/frm_load_cal_t.h"
#include "ui/display/cartesian_view.h"
#include "ui/display/frm_marker.h"
#include "ui/display/frm_marker_t.h"
#include "ui/display/instrument_view.h"
#include "ui/display/smith_view.h"
#include "ui/setup/frm_freq_preset_edit.h"
#include "ui/setup/frm_num_entry.h"

namespace corvane {

GuiApp::GuiApp(GuiOptions options, Messages* messages, Clock& clock, QObject* parent)
    : QObject(parent),
      m_options(std::move(options)),
      m_clock(clock),
      m_session(Session::create()),
      m_messages(messages) {}

GuiApp::~GuiApp() {
    // The windows go before the port and the simulator they talk to.
    m_main.reset();
    m_cycle.reset();
    m_transport.reset();
}

QString GuiApp::portName() const { return m_cycle ? m_cycle->portName() : QString(); }

bool GuiApp::startSimulator(QString* error) {
    SimConfig config;
    config.seed = freshNoiseSeed();
    if (m_options.noise) config.noise = *m_options.noise;
    if (!m_options.simulatedDevice.isEmpty()) {
        DutSpec device;
        if (!parseDut(m_options.simulatedDevice, &device, error)) return false;
        config.dut = m_options.simulatedDevice;
    }
    PtyOptions pty;
    pty.clock = &m_clock;
    pty.linkPath = m_options.simulatorLinkPath;
    m_simulator = std::make_unique<PtySimulator>(config, pty);
    return m_simulator->start(error);
}

void GuiApp::showActiveSet(Extended start, Extended stop, const QString& comment) {
    m_cartesian->view().setFrequencyRange(static_cast<double>(start), static_cast<double>(stop));
    showChartCaption(comment);
    m_smith->view().setTrackBarMaximum(m_session->StepsToScan);
    if (m_sweepControl->frmNumEntry()) m_sweepControl->frmNumEntry()->refreshReadouts();
}

namespace {
CalKind shownKind(const TfrmMain& main) {
    return main.isTransmissionMode() ? CalKind::Transmission : CalKind::Reflection;
}
}  // namespace

void GuiApp::showChartCaption(const QString& comment) {
    const bool modified = m_calibration && m_calibration->activeSetState().modified(shownKind(*m_main));
    m_cartesian->view().setCaption(activeSetCaption(comment, modified));
    showCalibrationStatus();
}

void GuiApp::showCalibrationStatus() {
    if (!m_statusFields) return;
    const CalKind kind = shownKind(*m_main);
    const HeaderTypeCal& header = kind == CalKind::Reflection ? m_session->RefCal.Header : m_session->TraCal.Header;
    m_statusFields->showCalibration(
        m_calibration ? m_calibration->activeSetState().state(kind) : ActiveSetState::State::AsLoaded, header.Comment);
}

void GuiApp::showConnection() {
    if (!m_statusFields || !m_cycle) return;
    const QString port = m_cycle->portName();
    const bool present = m_deviceWatcher ? m_deviceWatcher->devicePresent() : DeviceWatcher::isPresent(port);
    const ConnectionState state = connectionState(present, m_cycle->portLost(), m_cycle->unanswered());
    m_statusFields->showConnection(connectionFieldText(m_simulator ? QStringLiteral("Simulator") : port, state));
}

void GuiApp::createCalibrationWindows() {
    TfrmMain& main = *m_main;
    const QString folder = main.paths().calibrationDir();
    m_frmLoadCalT = new TfrmLoadCalT(*m_session, *m_messages, folder, main.paths().dataDir(), &main);
    m_frmLoadcalR = new TfrmLoadcalR(*m_session, *m_messages, folder, main.paths().dataDir(), &main);
    for (LoadCalWindow* w : {static_cast<LoadCalWindow*>(m_frmLoadCalT), static_cast<LoadCalWindow*>(m_frmLoadcalR)})
        connect(w, &LoadCalWindow::setUsed, this, [this, w](const UseSetOutcome& o) {
            if (o.matches > 0 && m_calibration) m_calibration->setLoaded(w->kind());
            showActiveSet(o.start, o.stop, o.comment);
        });
    // A reflection set chosen: the single-frequency slider covers the sweep's points again.
    connect(m_frmLoadcalR, &LoadCalWindow::setUsed, this,
            [this] { m_instruments->view().setSliderRange(m_session->StepsToScan); });

    MainPortAccess port;
    port.portName = [this] { return m_cycle->portName(); };
    port.sweepInFlight = [this] { return m_cycle->busy(); };
    port.closePort = [this] {
        // Continuous sweeping stops too: its next tick would take the line from the window.
        if (m_sweepControl->control().isContinuous()) m_sweepControl->control().tbRunClick(false);
        m_cycle->releasePort();
    };
    port.reopenPort = [this] {
        if (const Status r = m_cycle->reclaimPort(); !r) m_messages->show(r.error(), MessageKind::Warning);
    };
    m_calibration = new GuiCalibrationFeature(main, m_clock, port);
    // On the simulator each standard's button connects its standard, as the Simulator menu would.
    if (m_simulator) {
        m_standardConnector = std::make_unique<SimStandardConnector>(m_simulator->instrument());
        m_calibration->frmRefCalib()->setStandardConnector(m_standardConnector.get());
        m_calibration->frmTraCalib()->setStandardConnector(m_standardConnector.get());
    }
    m_calibration->setLoadWindows(m_frmLoadcalR, m_frmLoadCalT);
    CalibrationViewHooks hooks;
    hooks.setChartCaption = [this](const QString& comment) { showChartCaption(comment); };
    hooks.activeSetChanged = [this] {
        const bool refl = m_main->isReflectionMode();
        const HeaderTypeCal& h = refl ? m_session->RefCal.Header : m_session->TraCal.Header;
        showChartCaption(h.Comment);
    };
    m_calibration->setViewHooks(std::move(hooks));
    connect(m_calibration, &GuiCalibrationFeature::activeSetStateChanged, this, &GuiApp::showCalibrationStatus);
    m_calibration->install();
}

void GuiApp::createInstrumentWindows() {
    MainPortAccess port;
    port.portName = [this] { return m_cycle->portName(); };
    port.sweepInFlight = [this] { return m_cycle->busy(); };
    port.closePort = [this] { m_cycle->releasePort(); };
    port.reopenPort = [this] {
        const Status r = m_cycle->reclaimPort();
        if (!r.ok()) m_messages->show(r.error(), MessageKind::Warning);
    };
    InstrumentViewHooks hooks;
    hooks.clearStatusBar = [this] { m_cartesian->view().ClearStatusBar(); };
    hooks.closeMarkerWindows = [this] {
        if (m_cartesian->view().frmMarker()) m_cartesian->view().frmMarker()->close();
        if (m_cartesian->view().frmMarkerT()) m_cartesian->view().frmMarkerT()->close();
    };
    hooks.switchToReflection = [this] { m_sweepControl->Reflection2Click(); };
    hooks.stopContinuousSweeping = [this] {
        if (m_sweepControl->control().isContinuous()) m_sweepControl->control().tbRunClick(false);
    };
    hooks.portChosen = [this](const QString& device) {
        // The connection starts again on the chosen device; a device that cannot be opened says why,
        // and the next sweep tries again.
        if (m_sweepControl->control().isContinuous()) m_sweepControl->control().tbRunClick(false);
        m_cycle->releasePort();
        m_cycle->setPortName(device);
        if (m_deviceWatcher) m_deviceWatcher->setDevice(device);
        const Status r = m_cycle->reclaimPort();
        if (!r.ok()) m_messages->show(r.error(), MessageKind::Warning);
        showConnection();
    };
    m_instrument = new GuiInstrumentFeature(*m_main, m_clock, port, std::move(hooks));
    m_instrument->install();
    if (m_simulatorMenu)
        connect(m_instrument, &GuiInstrumentFeature::outputWindowOpened, m_simulatorMenu, &SimulatorMenu::showBench);
}

bool GuiApp::start(QString* error) {
    // Ctrl+C or a logout ends the program as "&Exit" does, also while start-up waits in a message box.
    m_quitSignals = new QuitSignals(this);
    connect(m_quitSignals, &QuitSignals::quitRequested, this, [this] {
        m_quitRequested = true;
        if (m_main)
            m_main->Exit1Click();
        else
            QCoreApplication::exit(0);
    });
    if (m_options.simulate && !startSimulator(error)) return false;

    const AppPaths paths = AppPaths::resolve(m_options.dataDir, QApplication::applicationDirPath());
    if (!paths.problem().isEmpty()) {
        if (error) *error = paths.problem();
        return false;
    }
    // Message boxes block until answered; a run that only takes a screenshot, measures the start-up
    // or sweeps continuously from the command line reports them instead.
    if (!m_messages) {
        if (m_options.screenshot.isEmpty() && !m_options.startupTime && m_options.continuousSweeps < 0)
            m_ownMessages = std::make_unique<MessageBoxMessages>();
        else
            m_ownMessages = std::make_unique<StderrMessages>(false);
        m_messages = m_ownMessages.get();
    }
    m_main = std::make_unique<TfrmMain>(*m_session, *m_messages, paths);
    if (auto* boxes = dynamic_cast<MessageBoxMessages*>(m_messages)) boxes->setParent(m_main.get());
    if (!m_dialogs) {
        m_ownDialogs = std::make_unique<FileDialogBoxes>(m_main.get());
        m_dialogs = m_ownDialogs.get();
    }
    // Every file dialog starts where the user last went for that kind of file.
    m_rememberingDialogs = std::make_unique<RememberingFileDialogs>(*m_dialogs);
    m_dialogs = m_rememberingDialogs.get();
    TfrmMain& main = *m_main;

    // The instrument link: the real serial stack, on the simulator's pseudo-terminal when simulating.
    m_transport = std::make_unique<SerialTransport>();
    m_sweepMessages = std::make_unique<SweepMessages>(*m_messages);
    m_cycle = std::make_unique<SweepCycle>(*m_session, *m_sweepMessages, *m_transport, m_clock);
    connect(m_cycle.get(), &SweepCycle::progressChanged, main.progressBar(), &QProgressBar::setValue);
    if (m_simulator) m_simulatorMenu = new SimulatorMenu(main, *m_simulator);
    m_statusFields = new StatusFields(main);

    // The features: each adds its commands, panels and windows to the main window. The calibration
    // sets are read in the creation step below, before the first display.
    m_cartesian = new CartesianFeature(main);
    m_cartesian->install();
    m_smith = new SmithFeature(main);
    m_smith->install();
    m_smith->setCartesianPanHandler([this](bool on) { m_cartesian->view().setPanMode(on); });
    m_sweepControl = new GuiSweepControl(main, *m_cycle);
    m_sweepControl->useCartesianView(m_cartesian->view());
    m_sweepControl->useSmithView(m_smith->view());
    // A mode switch shows that mode's set, marked while it holds unsaved readings.
    m_sweepControl->viewHooks().setChartCaption = [this](const QString& comment) { showChartCaption(comment); };
    m_instruments = new InstrumentViewFeature(main, m_cartesian->view());
    m_instruments->install();
    // A committed step count (sweep entry, extender switch) sets the single-frequency slider too.
    m_sweepControl->viewHooks().stepsCommitted = [this,
                                                  previous = m_sweepControl->viewHooks().stepsCommitted](int steps) {
        if (previous) previous(steps);
        m_instruments->view().setSliderRange(steps);
    };
    m_sweepControl->viewHooks().applyModeSwitch = [this](const ModeSwitchState& state) {
        applyModeSwitch(*m_main, &m_cartesian->view(), state);
    };
    m_sweepControl->install();
    main.setModeSwitcher([this](bool reflection) {
        applyModeSwitch(*m_main, &m_cartesian->view(), reflection ? Reflection() : Transmission());
    });
    createCalibrationWindows();
    // Cable offset, moving calibration and the cable tool: after the sweep control, whose sweeps the
    // tool starts and narrows; the tool reads each completed sweep after its correction.
    m_cables = new GuiCableFeature(main, *m_cycle, *m_sweepControl);
    m_cables->install();
    // The correction of every decoded sweep, with the cable offset window's settings, and its drawing.
    m_sweepDisplay =
        new SweepDisplay(main, *m_cycle, m_cartesian->view(), m_smith->view(), *m_cables->frmCableOffset());
    // Every decoded sweep must reach the correction and the display, or sweeps would end uncorrected.
    if (!m_cycle->hasSweepConsumer()) qFatal("The sweep display is not connected to the sweep cycle");
    m_instruments->follow(*m_sweepDisplay);
    auto* timeDomain = new GuiTimeDomainFeature(main, *m_cycle, *m_sweepControl);
    timeDomain->install();
    // Last of the views: the view buttons and menu check marks follow whatever the others did.
    m_viewGroup = new ViewGroup(main);
    m_viewGroup->install();
    connect(m_cables, &GuiCableFeature::activeSetChanged, this, [this](const QString& comment) {
        // The reflection set in use was written back to its file.
        m_calibration->setSaved(CalKind::Reflection);
        showChartCaption(comment);
    });
    // The time-domain view takes the cable tool's velocity factor.
    timeDomain->followCableTool(m_cables->frmCableLength());
    // The crystal tools and the series-section matching calculator (children of the main window).
    (new XtalFeature(main, *m_dialogs, *m_sweepControl, m_cartesian->view()))->install();
    (new SeriesSectionFeature(main, m_cartesian->view(), m_smith->view()))->install();
    // Saved chart data, exports, memories, Touchstone files and chart pictures.
    m_files = new GuiFilesFeature(main, *m_dialogs, m_cartesian->view());
    m_files->install();
    m_memories =
        new GuiMemoriesFeature(main, *m_dialogs, *m_cycle, *m_sweepControl, m_cartesian->view(), m_smith->view());
    m_memories->install();
    m_touchstone = new GuiTouchstoneFeature(main, *m_dialogs, *m_sweepControl, *m_cycle);
    m_touchstone->install();
    if (m_simulatorMenu) m_touchstone->setDeviceTurner([this](bool turned) { m_simulatorMenu->setMirrored(turned); });
    m_pictures = new GuiPictureFeature(main, *m_dialogs, m_cartesian->view(), m_smith->view());
    m_pictures->install();
    // Averaging in the correction path, limit lines on the chart with their test after each sweep, and
    // the marker searches of the marker windows and the chart's popup.
    m_analysis = new GuiAnalysisFeature(main, *m_dialogs, *m_sweepDisplay, *m_sweepControl, m_cartesian->view());
    m_analysis->install();
    // The chart colours (read at creation, after the views' first-start colours) and the background image.
    // Smoothing of each corrected sweep, after the running average.
    m_smoothing = new GuiSmoothingFeature(main, *m_sweepDisplay, *m_touchstone);
    m_smoothing->install();
    // Unattended sweeps at an interval, their pictures or CSV files in "Scheduled".
    m_scheduler = new GuiSchedulerFeature(main, m_clock, *m_cycle, *m_sweepControl, m_cartesian->view());
    m_scheduler->install(m_sweepMessages.get());
    (new GuiColoursFeature(main, *m_dialogs, m_cartesian->view(), m_smith->view(), *m_sweepDisplay))->install();
    // The instrument's own windows: generators, DDS calibration, port, information.
    createInstrumentWindows();
    // "User &manual" (the manual beside the program or in its installation) and "&Keyboard and mouse".
    (new GuiHelpFeature(main, AppPaths::manualFile(QApplication::applicationDirPath())))->install();

    // Creation steps 9 and 10: the calibration set of each mode, and the chart's frequency axis from
    // the active mode's set. On the simulator, a mode with no set file yet gets one measured first, so
    // the demo shows true values from its first sweep in either mode.
    main.addCreateStep([this] {
        if (m_simulator) {
            for (const CalKind kind : {CalKind::Reflection, CalKind::Transmission}) {
                const Result<SimCalOutcome> simCal =
                    calibrateSimulatorIfNeeded(*m_session, m_main->paths(), *m_simulator, kind);
                if (!simCal) {
                    m_messages->show(simCal.error(), MessageKind::Warning);
                } else if (*simCal == SimCalOutcome::Calibrated) {
                    (kind == CalKind::Reflection ? m_session->CalSetRef : m_session->CalSetTra) = 0;
                    (kind == CalKind::Reflection ? m_session->RefCalibSet : m_session->TraCalibSet) = 0;
                }
            }
        }
        const CalStartupOutcome out =
            loadCalibrationAtStartup(*m_session, *m_messages, m_main->paths().calibrationDir(),
                                     m_main->isReflectionMode(), m_main->rememberedSets());
        if (!out.refFromFile) m_calibration->setDefault(CalKind::Reflection);
        if (!out.traFromFile) m_calibration->setDefault(CalKind::Transmission);
        m_cartesian->view().setFrequencyRange(static_cast<double>(out.axisStart), static_cast<double>(out.axisStop));
    });
    // First-display steps 15 and 16 (after the extender switch of step 14, which sweep control adds).
    main.addShowStep([this] {
        const CalFirstShowOutcome out =
            applyCalibrationOnFirstShow(*m_session, m_main->isReflectionMode(), m_main->isTransmissionMode());
        if (out.showSweepEntry && m_sweepControl->frmNumEntry()) m_sweepControl->frmNumEntry()->refreshReadouts();
        m_smith->view().setTrackBarMaximum(m_session->StepsToScan);
        if (out.setAxisAndCaption) {
            m_cartesian->view().setFrequencyRange(static_cast<double>(out.axisStart),
                                                  static_cast<double>(out.axisStop));
            showChartCaption(out.chartCaption);
        }
    });

    // The buttons' icons and text style, once every feature has put its buttons on the toolbars.
    (new GuiToolbarStyle(main))->install();
    // The session as the user left it, after the calibration's first-display step set its range.
    (new GuiSessionFeature(main, *m_sweepControl, *m_cycle, *m_rememberingDialogs))->install();

    main.FormCreate();

    // The port: --port, the simulator, the stored device name or the numbered port.
    const StartupSettings& st = main.startupSettings();
    const QString override = m_simulator ? m_simulator->clientPath() : m_options.port;
    m_cycle->setPortName(choosePortName(override, st.portDevice, st.portNumber, availableSerialDevices()));
    m_deviceWatcher = new DeviceWatcher(m_clock, this);
    m_deviceWatcher->setDevice(m_cycle->portName());
    connect(m_deviceWatcher, &DeviceWatcher::deviceReappeared, m_cycle.get(), &SweepCycle::WMDeviceChange);
    connect(m_deviceWatcher, &DeviceWatcher::presenceChanged, this, &GuiApp::showConnection);
    connect(m_cycle.get(), &SweepCycle::connectionChanged, this, &GuiApp::showConnection);
    m_deviceWatcher->start();
    showConnection();

    main.FormShow();
    showCalibrationStatus();
    main.show();

    std::function<void()> takeShot;
    if (!m_options.screenshot.isEmpty()) {
        takeShot = [this, file = m_options.screenshot] {
            if (m_options.markerToMinimum)
                if (QAction* marker = m_main->actions().MarkerToMinimum1) marker->trigger();
            // The calibration window when it was asked for and is open over the main window.
            QWidget* pictured = m_main.get();
            if (m_options.calibrationWindow && QApplication::activeModalWidget())
                pictured = QApplication::activeModalWidget();
            // In the format its extension names (any Qt writes), written by its bytes, so a file name
            // that is not UTF-8 is kept.
            const QByteArray format = QFileInfo(file).suffix().toLower().toLatin1();
            // Texts set just now (the marker's read-outs) have asked for wider status fields; the
            // layouts take them before the grab, as the event loop would before the next paint.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            if (!chart::savePictureAs(pictured->grab().toImage(), file, format)) {
                m_messages->show(QStringLiteral("The picture could not be saved as \"%1\".").arg(shownPath(file)),
                                 MessageKind::Error);
                // A failed sweep keeps its own status: the sweep is what the caller asked for first.
                if (m_exitCode == kExitOk) m_exitCode = kExitPictureNotSaved;
            }
            m_main->Exit1Click();
        };
        if (m_options.sweepOnStart) {
            connect(m_cycle.get(), &SweepCycle::sweepCompleted, &main, takeShot, Qt::QueuedConnection);
            connect(
                m_cycle.get(), &SweepCycle::sweepFailed, &main,
                [this, takeShot] {
                    m_exitCode = kExitSweepFailed;
                    takeShot();
                },
                Qt::QueuedConnection);
        } else if (m_options.calibrationWindow) {
            // The window opens once the main port has been handed over; the picture waits for it
            // (a few seconds at most) and for its first layout.
            auto* poll = new QTimer(&main);
            connect(poll, &QTimer::timeout, &main, [poll, takeShot, tries = 0]() mutable {
                if (!QApplication::activeModalWidget() && ++tries < 50) return;
                poll->stop();
                QTimer::singleShot(200, poll, takeShot);
            });
            poll->start(100);
        } else {
            afterFirstPaint(main, takeShot);
        }
    }
    if (m_options.calibrationWindow) {
        QTimer::singleShot(0, &main, [this] {
            if (QAction* calibration = m_main->actions().ToolButton22) calibration->trigger();
        });
    }
    if (m_options.startupTime) {
        // Printed once the window is on screen; a run for the time alone ends there.
        const bool thenExit = m_options.screenshot.isEmpty() && !m_options.sweepOnStart;
        afterFirstPaint(main, [this, thenExit] {
            const std::optional<double> ms = msSinceProcessStart();
            std::printf("%s\n", ms ? qPrintable(QString::number(*ms, 'f', 0) + QStringLiteral(" ms"))
                                   : "The start-up time cannot be measured on this system.");
            std::fflush(stdout);
            if (thenExit) m_main->Exit1Click();
        });
    }
    if (m_options.sweepOnStart) {
        // One single sweep once the event loop runs; a screenshot waits for its end, or is taken at
        // once when no sweep was started (refused, or the generator is on), which is a failed sweep
        // for whoever asked for a picture of one.
        QTimer::singleShot(0, &main, [this, takeShot] {
            if (QAction* single = m_main->actions().Singlesweep1) single->trigger();
            if (takeShot && m_cycle->phase() == SweepCycle::Phase::Idle) {
                m_exitCode = kExitSweepFailed;
                QTimer::singleShot(0, m_main.get(), takeShot);
            }
        });
    }
    if (m_options.continuousSweeps >= 0) {
        startContinuousRun(main, *m_cycle, {m_options.continuousSweeps, m_options.keepTraces}, [this](int status) {
            if (m_exitCode == kExitOk && status != 0) m_exitCode = kExitSweepFailed;
            m_main->Exit1Click();
        });
    }
    return true;
}

}  // namespace corvane
