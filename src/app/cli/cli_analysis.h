#pragma once

// What corvane-cli adds to a sweep for --average and --limits (and the simulator's --noise): reading
// those options, and the line and the JSON members that report the average and the limit test.

#include <QByteArray>
#include <QString>
#include <optional>

#include "app/cli/cli_options.h"
#include "tools/limit_lines.h"

namespace corvane {

// --average N (1 ... 100) and --limits FILE of sweep, --noise SIGMA (0 ... 1000 A/D units) and
// --seed N (the simulated noise of a run repeated):
// false when `name` is none of them; a value they refuse puts the reason into *problem.
bool takeAnalysisOption(CliOptions& options, const QString& name, const QString& value, QString* problem);
// What the whole command line says against them (--noise or --seed without --simulate); empty when fine.
QString checkAnalysisOptions(const CliOptions& options);

// "limits: PASS: all 31 points within the limits." or "limits: FAIL: TL -5.2 dB below -3.0 dB at
// 10.550000 MHz (12 of 973 points outside)", in the C locale (standard output is read by scripts).
QString limitsLine(const LimitVerdict& verdict);

// The sweep's JSON object with "averaged" (the sweeps in its average) and, when the limits were
// tested, "limits": {"pass", "tested", "failed", and "first": {"curve", "freq", "value", "limit",
// "side"} for a failure}.
QByteArray jsonWithAnalysis(const QByteArray& sweepJson, int averaged, const std::optional<LimitVerdict>& verdict);

}  // namespace corvane
