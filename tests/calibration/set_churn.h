#pragma once

// What the set-writing child process (set_writer.cpp) and the tests that run it share: the state of
// a data folder's reflection sets as a user sees it (the live sets' comments in file order and the
// remembered set), read the way start-up reads it, and the journal lines in which the child announces
// each change before it makes it.

#include <QString>
#include <QStringList>
#include <optional>

#include "calibration/cal_files.h"
#include "calibration/cal_startup.h"
#include "calibration/remembered_set.h"
#include "core/app_paths.h"
#include "core/ini_file.h"

namespace corvane::testing {

// The remembered set as a comment, or one of these.
inline const QString kFirstSet = QStringLiteral("*first");  // -1: the file's first set
inline const QString kGoneSet = QStringLiteral("*gone");    // start-up found the remembered set no longer

struct SetsState {
    QStringList live;    // comments of the live sets, in file order
    QString remembered;  // comment of the remembered set, kFirstSet or kGoneSet
    int rememberedNumber = -1;

    QString text() const { return live.join(QLatin1Char('/')) + QLatin1Char('|') + remembered; }
    static std::optional<SetsState> fromText(const QString& text) {
        const qsizetype bar = text.lastIndexOf(QLatin1Char('|'));
        if (bar < 0) return std::nullopt;
        SetsState s;
        const QString live = text.left(bar);
        s.live = live.isEmpty() ? QStringList() : live.split(QLatin1Char('/'));
        s.remembered = text.mid(bar + 1);
        return s;
    }
    bool operator==(const SetsState& o) const { return live == o.live && remembered == o.remembered; }
};

// The reflection sets of the data folder as start-up sees them (the remembered number checked against
// its identity).
inline SetsState readSetsState(const AppPaths& paths) {
    SetsState state;
    const QString file = calFilePath(paths.calibrationDir(), CalKind::Reflection);
    const std::vector<CalSetHeader> headers = readHeaders(file, CalKind::Reflection);
    for (const CalSetHeader& h : headers)
        if (!h.header.Deleted) state.live.append(h.header.Comment);
    const IniFile ini = IniFile::load(paths.iniPath());
    const int stored = ini.readInt(kCalibrationSection, rememberedSetKey(CalKind::Reflection), -1);
    const RememberedSet r =
        resolveRememberedSet(paths.calibrationDir(), CalKind::Reflection, stored,
                             ini.value(kCalibrationSection, rememberedIdentityKey(CalKind::Reflection)));
    state.rememberedNumber = r.number;
    if (r.state == RememberedState::NotFound)
        state.remembered = kGoneSet;
    else if (r.number < 0)
        state.remembered = kFirstSet;
    else if (r.number < static_cast<int>(headers.size()))
        state.remembered = headers[static_cast<size_t>(r.number)].header.Comment;
    else
        state.remembered = QStringLiteral("*none");  // a number past the end
    return state;
}

// Journal lines: "start STATE", then per change "op NAME ARG|BEFORE|AFTER" and, once it is made, "done".
struct JournalOp {
    QString name;
    QString arg;
    SetsState before;
    SetsState after;
};

inline QString journalOpLine(const JournalOp& op) {
    return QStringLiteral("op %1 %2#%3#%4").arg(op.name, op.arg, op.before.text(), op.after.text());
}

inline std::optional<JournalOp> parseJournalOp(const QString& line) {
    if (!line.startsWith(QLatin1String("op "))) return std::nullopt;
    const QStringList parts = line.mid(3).split(QLatin1Char('#'));
    if (parts.size() != 3) return std::nullopt;
    const qsizetype blank = parts[0].indexOf(QLatin1Char(' '));
    if (blank < 0) return std::nullopt;
    const std::optional<SetsState> before = SetsState::fromText(parts[1]);
    const std::optional<SetsState> after = SetsState::fromText(parts[2]);
    if (!before || !after) return std::nullopt;
    return JournalOp{parts[0].left(blank), parts[0].mid(blank + 1), *before, *after};
}

}  // namespace corvane::testing
