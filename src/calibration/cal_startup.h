#pragma once

// Loading the calibration sets at start-up: while the main window is created, the remembered set of
// each mode is read from its file (or the built-in default set installed, with the message that says
// so), and the sweep range taken from the set of the start-up mode; when the main window is first
// shown, the chosen sets' steps, comments and ranges are applied.

#include <QString>

#include "calibration/cal_files.h"
#include "calibration/remembered_set.h"
#include "core/app_paths.h"
#include "core/ini_file.h"
#include "core/messages.h"
#include "core/session.h"

namespace corvane {

inline constexpr const char* kNoRefFileMessage =
    "No user calibration files found. Default Reflection mode calibration set is loaded. Please make new "
    "calibration files adapted to your device!";
inline constexpr const char* kNoTraFileMessage =
    "No user calibration files found. Default Transmission mode calibration set is loaded. Please make new "
    "calibration files adapted to your device!";

struct CalStartupOutcome {
    bool refFromFile = false;  // RefCal holds a set read from its file (else the default set)
    bool traFromFile = false;
    // The cartesian chart's frequency axis: the range of the start-up mode's set.
    Extended axisStart = 0;
    Extended axisStop = 0;
};

// Before the sets are read: the "tmp.dat" an interrupted write left in the calibration folder is
// removed (when the data folder's lock can be had at once), and the remembered set numbers CalSetRef
// and CalSetTra are checked against the identities stored beside them in the settings: a set that
// moved in its file is followed (CalSetRef and RefCalibSet, or CalSetTra and TraCalibSet, take its
// number now); one that is gone is reported by loadCalibrationAtStartup.
RememberedSets prepareCalibrationAtStartup(Session& session, const IniFile& settings, const AppPaths& paths);

// Reflection first, then transmission: with the file present, CalibStepsR (CalibStepsT) becomes
// CalibSteps and set CalSetRef (CalSetTra) is read; a set number that names no record keeps the
// default set silently, a record that cannot be a calibration set keeps it with a message naming the
// file, and so does a remembered set that the file no longer holds (rememberedSetNotFoundMessage).
// Without the file, CalibSteps* becomes DefaultCalibSteps, the default set is installed and the
// "No user calibration files found..." message is shown. Then SweepStart/SweepStop take the range of
// the start-up mode's set.
CalStartupOutcome loadCalibrationAtStartup(Session& session, Messages& messages, const QString& calibrationFolder,
                                           bool reflectionMode, const RememberedSets& remembered = {});

struct CalFirstShowOutcome {
    bool refChosen = false;  // CalSetRef >= 0: show the comment, redraw the three reference plots
    QString refComment;
    bool traChosen = false;  // CalSetTra >= 0: the same in the transmission window (two plots)
    QString traComment;
    bool showSweepEntry = false;     // show the sweep range and StepsToScan in the sweep-entry window
    bool setAxisAndCaption = false;  // the chart takes the active mode's set range and comment
    Extended axisStart = 0;
    Extended axisStop = 0;
    QString chartCaption;
};

// First display of the main window.
CalFirstShowOutcome applyCalibrationOnFirstShow(Session& session, bool reflectionDown, bool transmissionDown);

}  // namespace corvane
