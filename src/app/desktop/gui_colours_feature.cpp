/*
 * Keeps the colours of both charts in step with the colour fields of the session, which are the
 * shared state here: reading the settings file or accepting the dialog fills them, and SetColors()
 * then carries them to the scales, the backgrounds and the sweep on screen. Writing to the
 * settings file is a separate path through SaveColors(), under the data folder lock. The
 * background image command works on the cartesian chart alone and leaves the session as it is.
 */
#include "app/desktop/gui_colours_feature.h"

#include <QAction>

#include "app/desktop/frm_main.h"
#include "app/desktop/gui_sweep_display.h"
#include "calibration/correction.h"
#include "core/data_folder_lock.h"
#include "core/file_dialogs.h"
#include "core/ini_file.h"
#include "core/messages.h"
#include "core/session.h"
#include "display/chart_scale_presets.h"
#include "display/colour_settings.h"
#include "display/smith_markers.h"
#include "ui/display/cartesian_view.h"
#include "ui/display/frm_col_config.h"
#include "ui/display/rchart_widget.h"
#include "ui/display/smith_chart_widget.h"
#include "ui/display/smith_view.h"

namespace corvane {

GuiColoursFeature::GuiColoursFeature(TfrmMain& main, FileDialogs& dialogs, CartesianView& cartesian, SmithView& smith,
                                     SweepDisplay& display)
    : QObject(&main), m_main(main), m_dialogs(dialogs), m_cartesian(cartesian), m_smith(smith), m_display(display) {
    setObjectName(QStringLiteral("GuiColoursFeature"));
    m_frmColConfig = new TfrmColConfig(main.session(), &main);
}

void GuiColoursFeature::install() {
    const MainActions& actions = m_main.actions();
    for (QAction* a : {actions.tbColors, actions.Colors1, actions.Backgroundimage1}) a->setVisible(true);
    for (QAction* a : {actions.tbColors, actions.Colors1})
        connect(a, &QAction::triggered, this, &GuiColoursFeature::tbColorsClick);
    if (QAction* a = m_main.actions().Backgroundimage1)
        connect(a, &QAction::triggered, this, &GuiColoursFeature::Backgroundimage1Click);
    connect(m_frmColConfig, &QDialog::accepted, this, [this] {
        // "&Save" has put the swatches into the globals.
        SaveColors(m_frmColConfig->swatchColours());
        // Runs whatever SaveColors() returned: after a failed write the new colours still show,
        // but the file keeps its former ones.
        SetColors();
    });

    // The session has to be filled first, because SetColors() takes every colour from there and
    // not from the file.
    m_main.addCreateStep([this] {
        readChartColours(IniFile::load(m_main.paths().iniPath())).toSession(m_main.session());
        SetColors();
    });
    // Comes after the create step, so at the first display the impedance scale ends in the colour
    // of R even if SetColors() had given it that of Z or X.
    m_main.addShowStep([this] { ConfigCol(); });
}

// Safe to repeat at any time after the views exist: it only copies session values to the charts,
// and the redraw at its end does nothing until a first sweep is done.
void GuiColoursFeature::SetColors() {
    const Session& s = m_main.session();
    // Each background takes the colour of its own key: "Cartesian chart color" the cartesian chart,
    // "Smith chart color" the Smith chart.
    m_cartesian.setChartColor(s.ColC);
    m_smith.SetColors(s.ColS, s.ColDS, s.ColSG1, s.ColSG2);
    m_cartesian.setScaleColor(chart::VerticalScale::SWR, s.ColSWR);
    m_cartesian.setScaleColor(chart::VerticalScale::RLTL, s.ColRL_TL);
    // The impedance scale takes the colour of the selected curve; of Z, X and R the last selected wins.
    const MainActions& actions = m_main.actions();
    // Three separate tests, not an else chain: with Z and R both checked the scale is set to ColZ
    // and then to ColR. With none checked it keeps the colour it had.
    if (actions.puZ->isChecked()) m_cartesian.setScaleColor(chart::VerticalScale::ZRX, s.ColZ);
    if (actions.puX->isChecked()) m_cartesian.setScaleColor(chart::VerticalScale::ZRX, s.ColX);
    if (actions.puR->isChecked()) m_cartesian.setScaleColor(chart::VerticalScale::ZRX, s.ColR);
    m_cartesian.setScaleColor(chart::VerticalScale::Phase, s.ColPhase);
    redrawSweep();
}

// Brings traces already drawn into the present colours without a new measurement.
void GuiColoursFeature::redrawSweep() {
    const Session& s = m_main.session();
    // Without a finished sweep there is no trace to recolour. The call from the create step
    // normally ends here.
    if (!s.FirstSweepDone) return;
    // The display's current input tells which mode is down and which traces are being kept; both
    // decide what may be touched below.
    const SweepEndInput in = m_display.currentInput();
    // The traces on the cartesian chart change colour in place: markers, labels and limit lines stay.
    recolourCartesianTraces(m_cartesian.rc()->model(), s, in.chart.keepS11S21);
    m_cartesian.repaintChart();
    // The Smith chart's trace of the sweep on screen is drawn again in the new colour; kept traces
    // of earlier sweeps keep theirs.
    if (in.reflectionDown && !in.chart.smithKeepTraces) {
        // Removal goes by class and would take the kept traces of earlier sweeps too, which is why
        // this branch is left out while traces are kept. The trace is then rebuilt from the
        // session's measured data.
        m_smith.sc()->RemoveItemsByClass(kSmithTraceClass);
        m_smith.DisplaySmith(s.MeasData);
    }
}

// Touches the scales only and redraws no trace. Unlike SetColors() it ignores which impedance
// curve is checked and uses ColR.
void GuiColoursFeature::ConfigCol() {
    const Session& s = m_main.session();
    m_cartesian.setScaleColor(chart::VerticalScale::SWR, s.ColSWR);
    m_cartesian.setScaleColor(chart::VerticalScale::RLTL, s.ColRL_TL);
    m_cartesian.setScaleColor(chart::VerticalScale::ZRX, s.ColR);
    m_cartesian.setScaleColor(chart::VerticalScale::Phase, s.ColPhase);
}

bool GuiColoursFeature::SaveColors(const ChartColours& colours) {
    // The lock covers loading, changing and saving as one unit, so that another holder of the lock
    // cannot write in between and have its changes overwritten.
    Result<DataFolderLock> lock = DataFolderLock::acquire(m_main.paths().dataDir());
    if (!lock) {
        m_main.messages().show(lock.error(), MessageKind::Error);
        return false;
    }
    // Loaded afresh under the lock, so the colours are put into the file's present content.
    IniFile ini = IniFile::load(m_main.paths().iniPath());
    writeChartColours(ini, colours);
    const Status saved = ini.save();
    // Released before a possible error message, so that the folder is not held locked while the
    // message is shown.
    lock->release();
    if (!saved) {
        m_main.messages().show(
            QStringLiteral("The colours could not be saved to %1: %2").arg(m_main.paths().iniPath(), saved.error()),
            MessageKind::Error);
        return false;
    }
    return true;
}

void GuiColoursFeature::tbColorsClick() {
    // Modal; the answer arrives through accepted() without a nested event loop.
    m_frmColConfig->open();
}

void GuiColoursFeature::Backgroundimage1Click() {
    chart::RChart* rc = m_cartesian.rc();
    // The size is shown before the file is chosen: a chart 800 pixels wide and 600 high gives
    // "X=800   Y:600".
    m_main.messages().show(QStringLiteral("X=%1   Y:%2").arg(rc->width()).arg(rc->height()));
    FileDialogRequest request;
    request.title = QStringLiteral("Background image");
    request.folder = m_main.paths().folder(QStringLiteral("BackGround"));
    request.filters = {QStringLiteral("Background images(*.bmp)"), QStringLiteral("All files(*.*)")};
    const std::optional<QString> file = m_dialogs.getOpenFileName(request);
    if (!file) return;
    // The second filter lets files of other types be picked, so the name is checked again here.
    if (!file->contains(QStringLiteral(".bmp"))) {
        m_main.messages().show(QStringLiteral("Only a bitmap file (.bmp) can be the background image."),
                               MessageKind::Warning);
        return;
    }
    if (!rc->setBackgroundImage(*file))
        m_main.messages().show(QStringLiteral("The picture \"%1\" could not be read.").arg(*file),
                               MessageKind::Warning);
}

}  // namespace corvane
