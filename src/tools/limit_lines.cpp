/*
 * Moves limit segments between three forms, the tables in memory, the settings keys and the
 * comma-separated text, and compares sweeps with them. A curve's index ties the parts together: it
 * picks the row of kCurves, the vector in LimitTables::segments and the chart trace whose values
 * are tested. Both readers store a segment only after checkSegment has found no problem, but the
 * settings reader drops a bad one and goes on, while the file parser gives up. checkLimits
 * condenses a sweep into a LimitVerdict, which verdictText and verdictDetail put into words.
 */
#include "tools/limit_lines.h"

#include <QFile>
#include <cmath>

#include "core/ini_file.h"
#include "core/native_path.h"
#include "core/settings_reader.h"
#include "display/chart_readout.h"
#include "files/output_file.h"

namespace corvane {

namespace {

// In the trace table's order.
constexpr std::array<LimitCurveInfo, kLimitCurveCount> kCurves{{
    {"SWR", "SWR", "", true, 1.0, 1000.0, 2},
    {"RL", "Return Loss", "dB", true, -150.0, 50.0, 1},
    {"Ph RL", "Phase (RL)", "deg", true, -360.0, 360.0, 1},
    {"Z", "Z", "ohm", true, 0.0, 1e6, 1},
    {"Ph Z", "Phase (Z)", "deg", true, -360.0, 360.0, 1},
    {"R", "R", "ohm", true, -1e6, 1e6, 1},
    {"X", "X", "ohm", true, -1e6, 1e6, 1},
    {"TL", "Transmission Loss", "dB", false, -150.0, 50.0, 1},
    {"Ph TL", "Phase (TL)", "deg", false, -360.0, 360.0, 1},
}};

// Sweep frequencies are filed in double precision from the step word: a segment edge typed as the
// frequency of a point still takes that point.
constexpr double kEdgeToleranceMHz = 1e-9;

// Indexes the table without the clamp of limitCurve, so the curve must already lie in 0 ...
// kLimitCurveCount - 1.
QString curveKey(int curve) { return QString::fromLatin1(kCurves[static_cast<size_t>(curve)].key); }
QString countKey(int curve) { return curveKey(curve) + QStringLiteral(" segments"); }
// Segments count from 0 in memory and from 1 in the keys: segment 0 of the TL curve with "start"
// gives "TL 1 start".
QString fieldKey(int curve, int segment, const char* field) {
    return QStringLiteral("%1 %2 %3").arg(curveKey(curve)).arg(segment + 1).arg(QLatin1String(field));
}

// A number of the C locale ("." decimal point, no group separators); nothing for anything else.
std::optional<double> cNumber(const QString& text) {
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(text, &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Twelve significant digits: 10.2 is written as "10.2", and a value with more digits is rounded in
// the file.
QString cText(double v) { return QLocale::c().toString(v, 'g', 12); }

QString withUnit(double value, int curve, const QLocale& locale) {
    const LimitCurveInfo& info = limitCurve(curve);
    QString text = chart::formatFixed(value, info.decimals, locale);
    if (*info.unit) text += QLatin1Char(' ') + QLatin1String(info.unit);
    return text;
}

}  // namespace

// An index outside the table gives the nearest row, so -1 yields SWR. A result of limitCurveByKey
// must therefore be tested for -1 before it is used here.
const LimitCurveInfo& limitCurve(int curve) {
    return kCurves[static_cast<size_t>(std::clamp(curve, 0, kLimitCurveCount - 1))];
}

// Compares whole keys, so "R" does not match "RL". The blank inside "Ph TL" is part of the key;
// only blanks around it are trimmed.
int limitCurveByKey(const QString& key) {
    const QString k = key.trimmed();
    for (int i = 0; i < kLimitCurveCount; ++i)
        if (k.compare(QLatin1String(kCurves[static_cast<size_t>(i)].key), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool LimitTables::any() const {
    for (const auto& s : segments)
        if (!s.empty()) return true;
    return false;
}

// Returns the first problem found, as a sentence both readers put into their own message. The
// range tests are written as "not inside", which also refuses NaN, since its comparisons are
// false.
QString checkSegment(int curve, const LimitSegment& s) {
    const LimitCurveInfo& info = limitCurve(curve);
    const QLocale c = QLocale::c();
    const auto inFrequencies = [](double f) { return f >= kLimitLowestMHz && f <= kLimitHighestMHz; };
    if (!inFrequencies(s.startMHz) || !inFrequencies(s.stopMHz))
        return QStringLiteral("The frequencies of a segment lie within %1 ... %2 MHz.")
            .arg(c.toString(kLimitLowestMHz), c.toString(kLimitHighestMHz));
    // Equal frequencies are refused too: a segment has to have a width.
    if (!(s.startMHz < s.stopMHz)) return QStringLiteral("A segment's start must lie below its stop.");
    if (!s.upper && !s.lower) return QStringLiteral("A segment needs an upper or a lower value, or both.");
    for (const std::optional<double>& v : {s.upper, s.lower})
        if (v && !(*v >= info.lowest && *v <= info.highest))
            return QStringLiteral("%1 limits lie within %2 ... %3.")
                .arg(QLatin1String(info.key), c.toString(info.lowest), c.toString(info.highest));
    // Equal values are allowed; a point then passes only if it has exactly that value.
    if (s.upper && s.lower && *s.lower > *s.upper) return QStringLiteral("A segment's lower value is above its upper.");
    return QString();
}

// Goes curve by curve and, within a curve, point by point, gathering for each point whether a
// segment covers it and the first limit it breaks. The counts are thus per curve: a point covered
// by both an SWR and an RL segment adds two to testedPoints.
LimitVerdict checkLimits(const LimitTables& tables, const MeasDataType& meas, int steps, bool reflection) {
    LimitVerdict verdict;
    // steps is the index of the last point, not a count, hence the <= in the loop below: 100 steps
    // are 101 points. A negative number tests nothing.
    const int last = std::min(steps, kMaxSteps);
    for (int curve = 0; curve < kLimitCurveCount; ++curve) {
        const std::vector<LimitSegment>& segments = tables.segments[static_cast<size_t>(curve)];
        if (segments.empty() || limitCurve(curve).reflection != reflection) continue;
        // The trace table supplies a pointer to a member of the measurement. This holds only while
        // kCurves keeps the trace table's order; otherwise a curve would be tested against another
        // one's limits.
        const PointArray<Extended>& values = meas.*(chart::cartesianTrace(curve).values);
        for (int i = 0; i <= last; ++i) {
            const double f = meas.Freq[static_cast<size_t>(i)];
            const double v = static_cast<double>(values[static_cast<size_t>(i)]);
            bool inside = false;
            std::optional<LimitFailure> failure;
            for (const LimitSegment& s : segments) {
                // With a start of 10.2, a point filed as 10.1999999995 still counts as inside, one
                // at 10.199999 does not.
                if (f < s.startMHz - kEdgeToleranceMHz || f > s.stopMHz + kEdgeToleranceMHz) continue;
                inside = true;
                // One broken limit settles the point, so overlapping segments cannot count it
                // twice. The limit reported is that of the first failing segment in table order.
                if (failure) continue;
                // Written as "not within" so that NaN fails instead of slipping through. A value
                // equal to the limit passes.
                if (s.upper && !(v <= *s.upper))
                    failure = LimitFailure{curve, i, f, v, *s.upper, true};
                else if (s.lower && !(v >= *s.lower))
                    failure = LimitFailure{curve, i, f, v, *s.lower, false};
            }
            if (!inside) continue;
            ++verdict.testedPoints;
            if (!failure) continue;
            ++verdict.failedPoints;
            // Curves are walked one after another, so a later curve can fail at an earlier point:
            // SWR failing at point 40 gives way to RL failing at point 12. At the same index the
            // earlier curve stays.
            if (!verdict.first || failure->index < verdict.first->index) verdict.first = failure;
        }
    }
    return verdict;
}

// The untested case must come first, because passed() is false for it as well and there is no
// failure to name. Past both tests failedPoints is above zero, and checkLimits has then set first.
QString verdictText(const LimitVerdict& verdict, const QLocale& locale) {
    if (!verdict.tested()) return QStringLiteral("No limit applies");
    if (verdict.passed()) return QStringLiteral("PASS");
    const LimitFailure& f = *verdict.first;
    return QStringLiteral("FAIL %1 at %2 MHz")
        .arg(QLatin1String(limitCurve(f.curve).key), chart::formatFixed(f.fMHz, 6, locale));
}

QString verdictDetail(const LimitVerdict& verdict, const QLocale& locale) {
    if (!verdict.tested()) return QStringLiteral("No point of the sweep lies in a limit segment: nothing was tested.");
    if (verdict.passed()) return QStringLiteral("PASS: all %1 points within the limits.").arg(verdict.testedPoints);
    const LimitFailure& f = *verdict.first;
    const QString value = std::isnan(f.value) ? QStringLiteral("not a number") : withUnit(f.value, f.curve, locale);
    // The five texts go in with a single arg call, which leaves %6 and %7 for the two counts.
    return QStringLiteral("FAIL: %1 %2 %3 %4 at %5 MHz (%6 of %7 points outside)")
        .arg(QLatin1String(limitCurve(f.curve).key), value, f.upper ? QStringLiteral("above") : QStringLiteral("below"),
             withUnit(f.limit, f.curve, locale), chart::formatFixed(f.fMHz, 6, locale))
        .arg(verdict.failedPoints)
        .arg(verdict.testedPoints);
}

LimitTables readLimitTables(const IniFile& ini, QStringList* refused) {
    LimitTables tables;
    SettingsReader reader(ini, refused);
    tables.test = reader.readBool(kLimitSection, QStringLiteral("Test"), false);
    // Fallback for the readReal calls: it cannot be confused with a real frequency or limit, so
    // isnan tells that no usable value came back.
    const double nan = std::nan("");
    for (int curve = 0; curve < kLimitCurveCount; ++curve) {
        const LimitCurveInfo& info = limitCurve(curve);
        const int count = reader.readInt(kLimitSection, countKey(curve), 0, 0, kMaxLimitSegments);
        for (int n = 0; n < count; ++n) {
            LimitSegment s;
            s.startMHz = static_cast<double>(
                reader.readReal(kLimitSection, fieldKey(curve, n, "start"), nan, kLimitLowestMHz, kLimitHighestMHz));
            s.stopMHz = static_cast<double>(
                reader.readReal(kLimitSection, fieldKey(curve, n, "stop"), nan, kLimitLowestMHz, kLimitHighestMHz));
            // Only noted here; the remaining fields are still read, so that one pass can report
            // the other bad values of the segment too.
            bool refusedValue = std::isnan(s.startMHz) || std::isnan(s.stopMHz);
            for (const char* field : {"start", "stop"}) {
                const QString key = fieldKey(curve, n, field);
                if (refused && ini.value(kLimitSection, key).trimmed().isEmpty() && ini.valueIsText(kLimitSection, key))
                    refused->append(QStringLiteral("Settings file, [%1] %2: no frequency. The segment is left out.")
                                        .arg(kLimitSection, key));
            }
            for (const auto& [field, target] : {std::pair{"upper", &s.upper}, std::pair{"lower", &s.lower}}) {
                const QString key = fieldKey(curve, n, field);
                // A blank limit is legitimate and leaves the optional unset, unlike a blank
                // frequency. If both limits are blank, checkSegment refuses the segment.
                if (ini.value(kLimitSection, key).trimmed().isEmpty() && ini.valueIsText(kLimitSection, key)) continue;
                const double v =
                    static_cast<double>(reader.readReal(kLimitSection, key, nan, info.lowest, info.highest));
                // Dropping just this value would keep the segment with a looser test than the
                // settings ask for, so the whole segment goes.
                if (std::isnan(v))
                    refusedValue = true;
                else
                    *target = v;
            }
            if (refusedValue) continue;  // the reader has said which value
            // Here it catches bad combinations of values that are fine one by one, such as start
            // 11.2 with stop 10.2.
            if (const QString problem = checkSegment(curve, s); !problem.isEmpty()) {
                if (refused)
                    refused->append(QStringLiteral("Settings file, [%1] %2 segment %3: %4 The segment is left out.")
                                        .arg(kLimitSection, curveKey(curve))
                                        .arg(n + 1)
                                        .arg(problem));
                continue;
            }
            // Left-out segments leave no gap: if the second of three is refused, the third moves
            // up and is numbered 2 at the next writing.
            tables.segments[static_cast<size_t>(curve)].push_back(s);
        }
    }
    return tables;
}

void writeLimitTables(IniFile& ini, const LimitTables& tables) {
    // Without this, a table shrunk from three segments to one would leave the keys of the second
    // and third behind.
    ini.removeSection(kLimitSection);
    ini.writeBool(kLimitSection, QStringLiteral("Test"), tables.test);
    for (int curve = 0; curve < kLimitCurveCount; ++curve) {
        const std::vector<LimitSegment>& segments = tables.segments[static_cast<size_t>(curve)];
        // No count key is needed for an empty curve, since readLimitTables falls back to 0.
        if (segments.empty()) continue;
        ini.writeInt(kLimitSection, countKey(curve), static_cast<int>(segments.size()));
        for (int n = 0; n < static_cast<int>(segments.size()); ++n) {
            const LimitSegment& s = segments[static_cast<size_t>(n)];
            ini.writeReal(kLimitSection, fieldKey(curve, n, "start"), s.startMHz);
            ini.writeReal(kLimitSection, fieldKey(curve, n, "stop"), s.stopMHz);
            for (const auto& [field, value] : {std::pair{"upper", s.upper}, std::pair{"lower", s.lower}}) {
                if (value)
                    ini.writeReal(kLimitSection, fieldKey(curve, n, field), *value);
                else
                    ini.setValue(kLimitSection, fieldKey(curve, n, field), QString());
            }
        }
    }
}

// Each line that is neither blank nor a comment must give one sound segment. The tables are filled
// as the lines are read, but a refusal returns only the message, so the caller never gets half a
// file.
Result<LimitTables> parseLimitFile(const QByteArray& bytes) {
    LimitTables tables;
    tables.test = true;
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QByteArray raw = lines[n];
        if (raw.endsWith('\r')) raw.chop(1);
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        // Blank and comment lines count in the number, which thus matches the one an editor shows.
        // The reason is inserted last, so a "%1" quoted from the file is not taken for a
        // placeholder.
        const auto refuse = [&](const QString& why) {
            return Result<LimitTables>::failure(QStringLiteral("Line %1 of the limit file: %2").arg(n + 1).arg(why));
        };
        const QStringList fields = line.split(QLatin1Char(','));
        // A missing limit still needs its comma. A decimal comma adds a field, so "TL, 10,2, 11.2,
        // , -6" has six and is refused here.
        if (fields.size() != 5)
            return refuse(QStringLiteral("\"%1\" is not \"curve, start MHz, stop MHz, upper, lower\".").arg(line));
        const int curve = limitCurveByKey(fields[0]);
        if (curve < 0)
            return refuse(QStringLiteral("\"%1\" is not a curve (SWR, RL, Ph RL, Z, Ph Z, R, X, TL or Ph TL).")
                              .arg(fields[0].trimmed()));
        LimitSegment s;
        const std::optional<double> start = cNumber(fields[1].trimmed());
        const std::optional<double> stop = cNumber(fields[2].trimmed());
        if (!start || !stop)
            return refuse(QStringLiteral("the start and stop are frequencies in MHz with \".\" as decimal point."));
        s.startMHz = *start;
        s.stopMHz = *stop;
        for (const auto& [text, target] : {std::pair{fields[3].trimmed(), &s.upper}, {fields[4].trimmed(), &s.lower}}) {
            if (text.isEmpty()) continue;
            const std::optional<double> v = cNumber(text);
            if (!v) return refuse(QStringLiteral("\"%1\" is not a number (\".\" as decimal point).").arg(text));
            *target = *v;
        }
        if (const QString problem = checkSegment(curve, s); !problem.isEmpty()) return refuse(problem);
        std::vector<LimitSegment>& list = tables.segments[static_cast<size_t>(curve)];
        // Tested before adding, so the 20th segment is taken and the 21st refused. readLimitTables
        // accepts the same number, so tables from a file fit the settings.
        if (static_cast<int>(list.size()) >= kMaxLimitSegments)
            return refuse(QStringLiteral("a curve has at most %1 segments.").arg(kMaxLimitSegments));
        list.push_back(s);
    }
    // Reached by an empty file or one of comments alone.
    if (!tables.any()) return Result<LimitTables>::failure(QStringLiteral("The limit file holds no segment."));
    return tables;
}

// Begins with a comment line that parseLimitFile skips, and writes an unset limit as an empty
// field to keep five fields per line. The test flag is not stored.
QByteArray limitFileText(const LimitTables& tables) {
    QString text = QStringLiteral("# curve, start MHz, stop MHz, upper, lower\r\n");
    for (int curve = 0; curve < kLimitCurveCount; ++curve) {
        for (const LimitSegment& s : tables.segments[static_cast<size_t>(curve)]) {
            text += QStringLiteral("%1, %2, %3, %4, %5\r\n")
                        .arg(curveKey(curve), cText(s.startMHz), cText(s.stopMHz),
                             s.upper ? cText(*s.upper) : QString(), s.lower ? cText(*s.lower) : QString());
        }
    }
    return text.toUtf8();
}

Result<LimitTables> readLimitFile(const QString& path) {
    constexpr qint64 kMaxLimitFileBytes = 64 * 1024;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<LimitTables>::failure(
            QStringLiteral("The limit file %1 cannot be read: %2").arg(shownPath(path), file.errorString()));
    // Asks for one byte more than allowed: 65536 bytes pass, while 65537 show that the file is too
    // large without loading the rest.
    const QByteArray bytes = file.read(kMaxLimitFileBytes + 1);
    if (bytes.size() > kMaxLimitFileBytes)
        return Result<LimitTables>::failure(
            QStringLiteral("%1 is not a limit file: it is larger than 64 kB.").arg(shownPath(path)));
    Result<LimitTables> tables = parseLimitFile(bytes);
    if (!tables) return Result<LimitTables>::failure(QStringLiteral("%1: %2").arg(shownPath(path), tables.error()));
    return tables;
}

// Tables without a segment still give a file, holding just the heading comment, which
// readLimitFile then refuses.
Status writeLimitFile(const QString& path, const LimitTables& tables) {
    return writeOutputFile(path, limitFileText(tables));
}

}  // namespace corvane
