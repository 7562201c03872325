/*
 * Turns measured S-parameters into Touchstone text and copies them out of the sweep record into
 * complex lists. The one-port writer reads the sweep record itself, while the two-port writer
 * takes lists filled beforehand. Both check their limits and every value first, then send the
 * header and one line per point through a single ChunkedWriter, whose finish gives the status.
 * DataLine formats numbers directly in that writer's chunk, so start, the adds and end must follow
 * in this order for each point.
 */
#include "files/touchstone_writer.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>

#include "files/chunked_writer.h"
#include "files/number_format.h"

namespace corvane {

namespace {

constexpr char kGap[] = "    ";  // between the values of a line
constexpr long double kDegreesPerRadian = 57.29577951308232L;

// Magnitude and angle in degrees (-180 ... 180) of a complex value.
struct Polar {
    Extended magnitude;
    Extended degrees;
};

// hypot avoids the overflow of squaring the parts, and atan2 keeps the quadrant. For 0 - 0.5i this
// gives magnitude 0.5 and angle -90.
Polar polar(SValue z) { return {std::hypot(z.real(), z.imag()), std::atan2(z.imag(), z.real()) * kDegreesPerRadian}; }

// Replaces the CR LF pairs first, so that a pair becomes one blank and not two: "a", CR, LF, "b"
// gives "a b". Lone CR and LF follow.
QString singleLine(const QString& field) {
    QString text = field;
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

void appendLine(ChunkedWriter& text, const QString& line) {
    const QByteArray utf8 = line.toUtf8();
    // The length is that of the UTF-8 bytes, which exceeds the number of characters when the text
    // is not plain ASCII.
    text.append(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    text.append(kCrLf);
}

// The option line goes first, since readers refuse data before it. Without notes this makes eight
// lines; each note adds one. Fields coming from the caller pass through singleLine.
void appendHeader(ChunkedWriter& text, const char* optionLine, const char* kindLine, const TouchstoneHeader& header) {
    appendLine(text, QLatin1String(optionLine));
    appendLine(text, QLatin1String(kindLine));
    appendLine(text, QStringLiteral("!Corvane  - Software version ") + singleLine(header.softwareVersion));
    appendLine(text, QStringLiteral("!Project  :  ") + singleLine(header.project));
    appendLine(text, QStringLiteral("!Device   :  ") + singleLine(header.device));
    appendLine(text, QStringLiteral("!Comment  :  ") + singleLine(header.comment));
    appendLine(text, QStringLiteral("!Date     :  ") + singleLine(header.date));
    appendLine(text, QStringLiteral("!Time     :  ") + singleLine(header.time));
    for (const QString& note : header.notes) appendLine(text, QStringLiteral("!") + singleLine(note));
}

// One data line written in place into the writer's chunk: the values separated by four blanks,
// then CR LF.
class DataLine {
public:
    explicit DataLine(ChunkedWriter& writer) : m_writer(writer) {}

    // Asks for room for the longest possible line at once, because add and end write through the
    // pointer without checking the space left. At most kMaxValues values may therefore follow
    // before end.
    void start() { m_begin = m_end = m_writer.room(kMaxBytes); }
    template <typename Real>  // double or Extended
    void add(const Real& value) {
        // The gap goes before each value but the first, so a line has no leading or trailing
        // blanks. The "- 1" leaves out the terminating zero.
        if (m_end != m_begin) m_end = std::copy_n(kGap, sizeof kGap - 1, m_end);
        m_end = putTouchstone(m_end, value);
    }
    void addMagnitudeAngle(SValue z) {
        const Polar p = polar(z);
        add(p.magnitude);
        add(p.degrees);
    }
    // Nothing counts as written until commit gets the new end of the text.
    void end() { m_writer.commit(std::copy_n(kCrLf, sizeof kCrLf - 1, m_end)); }

private:
    static constexpr std::size_t kMaxValues = 9;  // frequency and four complex values
    // An upper bound, not the exact length: sizeof counts the terminating zeros, and the first
    // value needs no gap. Nine values take 8 gaps of 4 bytes, while 9 times 5 are reserved.
    static constexpr std::size_t kMaxBytes = kMaxValues * (kMaxNumberBytes + sizeof kGap) + sizeof kCrLf;
    ChunkedWriter& m_writer;
    char* m_begin = nullptr;
    char* m_end = nullptr;
};

bool finite(SValue z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

// A simulator cannot read "NAN" or "INF", so such a file would be useless: refuse it and name the point.
Status notANumberAt(int point, double freqMHz) {
    return Status::failure(
        QStringLiteral("The measurement at point %1 (%2 MHz) is not a number; no Touchstone file was written.")
            .arg(point)
            .arg(freqMHz));
}

// lastPoint is an index, not a count, so kMaxSteps itself is allowed and a sweep has up to
// kMaxSteps + 1 points.
bool lastPointValid(int lastPoint) { return lastPoint >= 0 && lastPoint <= kMaxSteps; }

// Row 0 of the array holds the real parts and row 1 the imaginary parts. A lastPoint of 100 gives
// 101 values.
template <typename Array>
std::vector<SValue> complexValues(const Array& reIm, int lastPoint) {
    std::vector<SValue> values;
    // Must come before the casts below: a negative lastPoint would turn into a huge unsigned
    // count.
    if (!lastPointValid(lastPoint)) return values;
    values.reserve(static_cast<std::size_t>(lastPoint) + 1);
    for (std::size_t i = 0; i <= static_cast<std::size_t>(lastPoint); ++i) values.emplace_back(reIm[0][i], reIm[1][i]);
    return values;
}

}  // namespace

TouchstoneHeader TouchstoneHeader::stamped(const QString& softwareVersion, const QString& project,
                                           const QString& device, const QString& comment, const QDateTime& moment,
                                           const QLocale& locale) {
    return {softwareVersion,
            project,
            device,
            comment,
            locale.toString(moment.date(), QLocale::ShortFormat),
            locale.toString(moment.time(), QLocale::LongFormat)};
}

std::vector<double> sweepFrequencies(const MeasDataType& data, int lastPoint) {
    if (!lastPointValid(lastPoint)) return {};
    // The end iterator points one past the last point, hence the + 1. The braces pick the iterator
    // range constructor, not a list of two numbers.
    return {data.Freq.begin(), data.Freq.begin() + lastPoint + 1};
}

std::vector<SValue> reflectionValues(const MeasDataType& data, int lastPoint) {
    return complexValues(data.RhoReIm, lastPoint);
}

std::vector<SValue> transmissionValues(const MeasDataType& data, int lastPoint) {
    return complexValues(data.RHOTra, lastPoint);
}

Status writeS1p(QIODevice& out, const TouchstoneHeader& header, const MeasDataType& data, int lastPoint, S1pForm form) {
    // Checked here although the list functions check it too: they would return an empty list,
    // which the loops below would index.
    if (!lastPointValid(lastPoint)) {
        return Status::failure(
            QStringLiteral("Cannot write %1 steps: a sweep has 0 to %2 steps.").arg(lastPoint).arg(kMaxSteps));
    }
    // Both magnitude forms share the option line and the layout of the data. They differ in the
    // array the values come from and in the comment line naming the kind of file.
    const bool transmission = form == S1pForm::S21MagnitudeAngle;
    const std::vector<SValue> values =
        transmission ? transmissionValues(data, lastPoint) : reflectionValues(data, lastPoint);

    // Checked before anything is written, so a refused file leaves the device untouched.
    for (int i = 0; i <= lastPoint; ++i) {
        const double freq = data.Freq[static_cast<std::size_t>(i)];
        if (!finite(values[static_cast<std::size_t>(i)]) || !std::isfinite(freq)) return notANumberAt(i, freq);
    }

    ChunkedWriter text(out);
    appendHeader(text, form == S1pForm::S11RealImaginary ? "# MHz S RI R 50" : "# MHz S MA R 50",
                 transmission ? "!2-port, 1-way S-parameterfile generated with"
                              : "!1-port, 1-way S-parameterfile generated with",
                 header);
    DataLine line(text);
    for (int i = 0; i <= lastPoint; ++i) {
        const SValue z = values[static_cast<std::size_t>(i)];
        line.start();
        line.add(data.Freq[static_cast<std::size_t>(i)]);
        if (form == S1pForm::S11RealImaginary) {
            line.add(z.real());
            line.add(z.imag());
        } else {
            line.addMagnitudeAngle(z);
        }
        line.end();
    }
    // The status of the writing is taken only here, so this result has to reach the caller.
    return text.finish();
}

Status writeS2p(QIODevice& out, const TouchstoneHeader& header, const TwoPortLists& lists) {
    // The refusals run from the least to the most measured, so each message names the next thing
    // to do.
    if (!lists.firstPassDone()) {
        return Status::failure(QStringLiteral("Please get S11/S21 and then s22/s12 before saving!"));
    }
    if (lists.s12.empty() || lists.s22.empty()) {
        return Status::failure(QStringLiteral("Please get s22/s12 before saving!"));
    }
    // With the first pass whole and s12 and s22 filled, only a difference in length can fail here.
    // For 101 frequencies, 101 values of S12 and 100 of S22, the message shows 101 and 100.
    if (!lists.complete()) {
        return Status::failure(
            QStringLiteral("The two passes have different numbers of points (%1 and %2); please measure again.")
                .arg(lists.freq.size())
                .arg(std::min(lists.s12.size(), lists.s22.size())));
    }

    for (std::size_t i = 0; i < lists.freq.size(); ++i) {
        const double freq = lists.freq[i];
        // Runs over all points before the ChunkedWriter exists, so no partial file results from a
        // bad value in a late point.
        for (SValue z : {lists.s11[i], lists.s21[i], lists.s12[i], lists.s22[i]}) {
            if (!finite(z) || !std::isfinite(freq)) return notANumberAt(static_cast<int>(i), freq);
        }
    }

    ChunkedWriter text(out);
    appendHeader(text, "# MHz S MA R 50", "!2-port S-parameterfile generated with", header);
    appendLine(text, QStringLiteral("!Frequency     magS11        angS11         magS21        angS21          "
                                    "magS12        angS12         magS22        angS22"));
    DataLine line(text);
    for (std::size_t i = 0; i < lists.freq.size(); ++i) {
        line.start();
        line.add(lists.freq[i]);
        line.addMagnitudeAngle(lists.s11[i]);
        // S21 comes before S12, the order the format fixes for two ports. Swapping them would
        // still give a readable file, but with the two directions exchanged.
        line.addMagnitudeAngle(lists.s21[i]);
        line.addMagnitudeAngle(lists.s12[i]);
        line.addMagnitudeAngle(lists.s22[i]);
        line.end();
    }
    return text.finish();
}

}  // namespace corvane
