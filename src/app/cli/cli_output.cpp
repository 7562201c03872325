/*
 * Reduces the point arrays of a finished sweep to a few figures and renders them as a text line
 * or, with the data of each point, as JSON. summarizeSweep fills the SweepSummary that summaryLine
 * and sweepJson read, and its reflection flag decides which half of the fields carries meaning.
 * sweepJson goes back to the measurement arrays for the points, so it needs the same meas and
 * steps the summary was made from. The file name and text helpers stand alone, and no state is
 * kept between calls.
 */
#include "app/cli/cli_output.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

QString c(double v, int precision = 6) { return QLocale::c().toString(v, 'g', precision); }

}  // namespace

SweepSummary summarizeSweep(const MeasDataType& meas, int steps, bool reflection, bool extender, Extended start,
                            Extended stop) {
    SweepSummary s;
    s.reflection = reflection;
    s.extender = extender;
    // Points run from 0 to steps inclusive, so 800 steps give 801 points. A negative steps still
    // reports point 0.
    const int last = std::clamp(steps, 0, kMaxSteps);
    s.points = last + 1;
    s.start = static_cast<double>(start);
    s.stop = static_cast<double>(stop);
    if (reflection) {
        int best = 0;
        // The strict comparison keeps the lowest index among equal SWR values.
        for (int i = 1; i <= last; ++i)
            if (meas.SWR[i] < meas.SWR[best]) best = i;
        s.minSwr = static_cast<double>(meas.SWR[best]);
        s.minSwrFreq = meas.Freq[best];
    } else {
        // TL is 20 log10|S21|: the smallest loss is the largest TL.
        int low = 0;
        int high = 0;
        for (int i = 1; i <= last; ++i) {
            if (meas.TL[i] > meas.TL[low]) low = i;
            if (meas.TL[i] < meas.TL[high]) high = i;
        }
        // TL values of -0.5, -3 and -60 dB leave low at 0 and high at 2, so the losses become 0.5
        // and 60 dB.
        s.minLoss = -static_cast<double>(meas.TL[low]);
        s.minLossFreq = meas.Freq[low];
        s.maxLoss = -static_cast<double>(meas.TL[high]);
        s.maxLossFreq = meas.Freq[high];
    }
    return s;
}

QString summaryLine(const SweepSummary& s) {
    // Nine significant digits still resolve 1 Hz at 200 MHz (200.000001).
    QString line = QStringLiteral("%1 points, %2 ... %3 MHz").arg(s.points).arg(c(s.start, 9), c(s.stop, 9));
    if (s.reflection)
        line += QStringLiteral(", minimum SWR %1 at %2 MHz").arg(c(s.minSwr, 5), c(s.minSwrFreq, 9));
    else
        line += QStringLiteral(", loss %1 dB at %2 MHz ... %3 dB at %4 MHz")
                    .arg(c(s.minLoss, 4), c(s.minLossFreq, 9), c(s.maxLoss, 4), c(s.maxLossFreq, 9));
    return line;
}

QByteArray sweepJson(int sweepNumber, const SweepSummary& s, const MeasDataType& meas, int steps,
                     const QString& calibrationComment, const std::vector<std::pair<QString, QString>>& files) {
    QJsonObject o;
    o.insert(QStringLiteral("sweep"), sweepNumber);
    o.insert(QStringLiteral("mode"), s.reflection ? QStringLiteral("reflection") : QStringLiteral("transmission"));
    o.insert(QStringLiteral("extender"), s.extender);
    o.insert(QStringLiteral("points"), s.points);
    o.insert(QStringLiteral("start"), s.start);
    o.insert(QStringLiteral("stop"), s.stop);
    o.insert(QStringLiteral("calibration"), calibrationComment);
    if (s.reflection) {
        o.insert(QStringLiteral("minSWR"),
                 QJsonObject{{QStringLiteral("swr"), s.minSwr}, {QStringLiteral("freq"), s.minSwrFreq}});
    } else {
        o.insert(QStringLiteral("minLoss"),
                 QJsonObject{{QStringLiteral("dB"), s.minLoss}, {QStringLiteral("freq"), s.minLossFreq}});
        o.insert(QStringLiteral("maxLoss"),
                 QJsonObject{{QStringLiteral("dB"), s.maxLoss}, {QStringLiteral("freq"), s.maxLossFreq}});
    }
    QJsonObject written;
    // An object holds one value per key, so of two files with the same kind the later path stays.
    for (const auto& [kind, path] : files) written.insert(kind, path);
    o.insert(QStringLiteral("files"), written);

    // The same clamp as in summarizeSweep, so the arrays get as many entries as "points" says.
    const int last = std::clamp(steps, 0, kMaxSteps);
    const PointReIm<Extended>& values = s.reflection ? meas.RhoReIm : meas.RHOTra;
    QJsonArray freq;
    QJsonArray points;
    for (int i = 0; i <= last; ++i) {
        freq.append(meas.Freq[i]);
        points.append(QJsonArray{static_cast<double>(values[0][i]), static_cast<double>(values[1][i])});
    }
    o.insert(QStringLiteral("freq"), freq);
    o.insert(s.reflection ? QStringLiteral("s11") : QStringLiteral("s21"), points);
    // QJsonObject keeps its keys sorted, so the text lists them alphabetically, not in the order
    // of the inserts.
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QString numberedFileName(const QString& path, int index, int count) {
    // Standard output ("-") takes the file of each sweep in turn.
    if (count <= 1 || path == QLatin1String("-")) return path;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // Either index is -1 when its character is absent. "a.b/sweep" gives dot 1 and slash 3, so the
    // number goes at the end; "sweep.s1p" gives dot 5 and slash -1, so it goes before the dot.
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A leading dot (".s1p", "dir/.hidden") names the file; it is no extension.
    const bool hasExtension = dot > slash + 1;
    const QString number = QStringLiteral("-%1").arg(index);
    return hasExtension ? path.left(dot) + number + path.mid(dot) : path + number;
}

// Tabs and line breaks count as control characters too. Replacement is one for one, so the length
// stays the same.
QString printableText(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c.category() == QChar::Other_Control) c = QLatin1Char('?');
    return out;
}

}  // namespace corvane
