/*
 * Parses version 1 Touchstone text of one or two ports into frequencies in MHz and complex values.
 * The readTouchstone overloads all lead to a Reader, which cuts the bytes into lines and the lines
 * into Tokens, and hands each line to the option, data or noise step. Values gather in m_point
 * until a point is complete; addPoint then checks its frequency and stores it. The option line has
 * to come first, since its unit and format are applied to each point. The first error ends the
 * read, its text passed up through m_error.
 */
#include "files/touchstone_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>

namespace corvane {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;
// Frequencies a rounding away from the range's ends (0.01 MHz written in GHz, say) still count.
constexpr double kRangeSlack = 1e-9;

enum class Format { MagnitudeAngle, DecibelAngle, RealImaginary };

// The initial values hold for whatever the option line leaves out: a bare "#" means GHz, magnitude
// and angle, and 50 ohms.
struct Options {
    double mhzPerUnit = 1000;  // GHz
    Format format = Format::MagnitudeAngle;
    double referenceOhms = 50;
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The word must be given in capitals, because only the token is folded.
bool equalsIgnoringCase(std::string_view token, std::string_view word) {
    if (token.size() != word.size()) return false;
    for (std::size_t k = 0; k < token.size(); ++k) {
        if (upper(token[k]) != word[k]) return false;
    }
    return true;
}

// The blank-separated words of a line, up to kMaxTokens (a data line needs at most 9).
class Tokens {
public:
    static constexpr int kMaxTokens = 16;

    // The tokens are views into the line, so its characters must outlive this object.
    explicit Tokens(std::string_view line) {
        std::size_t k = 0;
        while (k < line.size()) {
            while (k < line.size() && isBlank(line[k])) ++k;
            const std::size_t start = k;
            while (k < line.size() && !isBlank(line[k])) ++k;
            // Blanks at the end of the line lead here with an empty run, which must not count as a
            // word.
            if (k == start) break;
            // Words beyond the array are counted but not stored. count() can therefore exceed what
            // operator[] may read, and callers check it before they index.
            if (m_count < kMaxTokens) m_tokens[static_cast<std::size_t>(m_count)] = line.substr(start, k - start);
            ++m_count;
        }
    }
    int count() const { return m_count; }  // every word, also those beyond kMaxTokens
    std::string_view operator[](int k) const { return m_tokens[static_cast<std::size_t>(k)]; }

private:
    std::array<std::string_view, kMaxTokens> m_tokens{};
    int m_count = 0;
};

// A finite number taking up the whole token; a leading "+" is allowed.
bool parseNumber(std::string_view token, double& value) {
    // from_chars takes no leading "+", so it is removed here. It stays in front of a second sign,
    // so that "+-5" is refused and not read as -5.
    if (token.size() > 1 && token[0] == '+' && token[1] != '-' && token[1] != '+') token.remove_prefix(1);
    const char* end = token.data() + token.size();
    const auto [ptr, error] = std::from_chars(token.data(), end, value);
    // Comparing ptr with end refuses "1.5x", and isfinite refuses "inf" and "nan", which
    // from_chars accepts.
    return error == std::errc() && ptr == end && std::isfinite(value);
}

QString quoted(std::string_view token) {
    constexpr std::size_t kShown = 40;  // a long run of garbage is cut in the message
    QString text = QString::fromUtf8(token.data(), static_cast<qsizetype>(std::min(token.size(), kShown)));
    if (token.size() > kShown) text += QStringLiteral("...");
    return QStringLiteral("\"%1\"").arg(text);
}

QString megahertz(double f) { return QString::number(f, 'g', 10) + QStringLiteral(" MHz"); }

class Reader {
public:
    // One port gives 3 values per point and two ports give 9, which is the size of m_point. A
    // higher port count would overrun it; readTouchstone lets only 1 and 2 through.
    explicit Reader(int ports) : m_ports(ports), m_valuesPerPoint(1 + 2 * ports * ports) { m_data.ports = ports; }

    Result<TouchstoneData> read(std::string_view bytes) {
        // Left in place, the mark would hide a "#" or "!" at the start of the first line.
        if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);  // a UTF-8 byte order mark
        std::size_t at = 0;
        int line = 1;
        while (at < bytes.size()) {
            std::size_t end = at;
            while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
            if (!readLine(bytes.substr(at, end - at), line)) return Result<TouchstoneData>::failure(m_error);
            at = end;
            if (at < bytes.size()) {
                // CR LF is stepped over as one line end, a lone CR or LF likewise, so line numbers
                // agree for all three styles.
                at += bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n' ? 2 : 1;
                if (at < bytes.size()) ++line;
            }
        }
        // Only a two-port point can be left open here, as a one-port line must be complete. The
        // message names the line where the point began.
        if (m_pending > 0) {
            return failure(m_pointLine, QStringLiteral("the last point is cut short: %1 of its %2 values are there.")
                                            .arg(m_pending)
                                            .arg(m_valuesPerPoint));
        }
        if (m_data.freqMHz.empty()) {
            if (bytes.empty()) return failure(1, QStringLiteral("the file is empty."));
            return failure(line, m_options ? QStringLiteral("the file holds no data points.")
                                           : QStringLiteral("the file holds neither an option line nor data points."));
        }
        // The data is moved out, so a Reader serves for one read.
        return std::move(m_data);
    }

private:
    Result<TouchstoneData> failure(int line, const QString& reason) {
        return Result<TouchstoneData>::failure(QStringLiteral("Line %1: %2").arg(line).arg(reason));
    }

    // Keeps the message for read() and answers false, so the line steps can end with "return
    // fail(...)".
    bool fail(int line, const QString& reason) {
        m_error = QStringLiteral("Line %1: %2").arg(line).arg(reason);
        return false;
    }

    bool readLine(std::string_view text, int line) {
        // The comment is cut off before the line is split. A line with nothing else then has no
        // tokens and is skipped, even between the lines of one point.
        if (const std::size_t bang = text.find('!'); bang != std::string_view::npos) text = text.substr(0, bang);
        const Tokens tokens(text);
        if (tokens.count() == 0) return true;
        if (tokens[0][0] == '#') {
            if (m_options) return true;  // only the first option line counts
            // The rest is split anew after the "#", so "#MHz" reads the same as "# MHz".
            return readOptions(text.substr(text.find('#') + 1), line);
        }
        if (tokens[0][0] == '[') {
            return fail(line, QStringLiteral("%1 is a keyword of Touchstone version 2; only version 1 files can be "
                                             "read (save the file in the older form).")
                                  .arg(quoted(tokens[0])));
        }
        // readDataLine and pair dereference m_options without a test and rely on this check.
        if (!m_options) {
            return fail(line, QStringLiteral("data comes before the option line (such as \"# MHz S MA R 50\")."));
        }
        if (m_noise) return readNoiseLine(tokens, line);
        return readDataLine(tokens, line);
    }

    bool readOptions(std::string_view text, int line) {
        const Tokens tokens(text);
        // Must come before the loop, which indexes the tokens up to count().
        if (tokens.count() > Tokens::kMaxTokens)
            return fail(line, QStringLiteral("the option line has too many words."));
        Options options;
        // The words may come in any order, and of two that set the same thing the later one wins:
        // "MHz GHz" gives GHz.
        for (int k = 0; k < tokens.count(); ++k) {
            const std::string_view t = tokens[k];
            if (equalsIgnoringCase(t, "HZ")) {
                options.mhzPerUnit = 1e-6;
            } else if (equalsIgnoringCase(t, "KHZ")) {
                options.mhzPerUnit = 1e-3;
            } else if (equalsIgnoringCase(t, "MHZ")) {
                options.mhzPerUnit = 1;
            } else if (equalsIgnoringCase(t, "GHZ")) {
                options.mhzPerUnit = 1000;
            } else if (equalsIgnoringCase(t, "MA")) {
                options.format = Format::MagnitudeAngle;
            } else if (equalsIgnoringCase(t, "DB")) {
                options.format = Format::DecibelAngle;
            } else if (equalsIgnoringCase(t, "RI")) {
                options.format = Format::RealImaginary;
            } else if (equalsIgnoringCase(t, "S")) {
                // S-parameters, the only kind read
            } else if (equalsIgnoringCase(t, "Y") || equalsIgnoringCase(t, "Z") || equalsIgnoringCase(t, "H") ||
                       equalsIgnoringCase(t, "G")) {
                return fail(line, QStringLiteral("the file holds %1-parameters; only S-parameters can be read.")
                                      .arg(QChar(upper(t[0]))));
            } else if (equalsIgnoringCase(t, "R")) {
                double ohms = 0;
                if (k + 1 >= tokens.count() || !parseNumber(tokens[k + 1], ohms)) {
                    return fail(line, QStringLiteral("\"R\" must be followed by the reference resistance in ohms."));
                }
                // The conversion to 50 ohms divides by 50 + R, which -50 would make zero.
                if (ohms <= 0) {
                    return fail(
                        line,
                        QStringLiteral("the reference resistance %1 is not positive.").arg(quoted(tokens[k + 1])));
                }
                options.referenceOhms = ohms;
                // Steps over the resistance, which would otherwise be refused as an unknown
                // option.
                ++k;
            } else {
                return fail(line, QStringLiteral("%1 is not an option (a frequency unit, S, MA, DB, RI or R and "
                                                 "the reference resistance).")
                                      .arg(quoted(t)));
            }
        }
        m_options = options;
        m_data.referenceOhms = options.referenceOhms;
        return true;
    }

    bool wrongCount(int count, int line) {
        return fail(line, QStringLiteral("%1 values where a %2 point has %3.")
                              .arg(count)
                              .arg(m_ports == 1 ? QStringLiteral("one-port") : QStringLiteral("two-port"))
                              .arg(m_valuesPerPoint));
    }

    // Writes one value per token, so callers check the count against the room in values first.
    bool numbersOf(const Tokens& tokens, int line, double* values) {
        for (int k = 0; k < tokens.count(); ++k) {
            if (!parseNumber(tokens[k], values[k])) {
                return fail(line, QStringLiteral("%1 is not a number.").arg(quoted(tokens[k])));
            }
        }
        return true;
    }

    bool readDataLine(const Tokens& tokens, int line) {
        const int count = tokens.count();
        // Also keeps numbersOf within its array, as at most 9 tokens get past it. With 6 of 9
        // values present, a line of 4 is refused because only 3 are needed.
        if (m_pending + count > m_valuesPerPoint) {
            if (m_pending > 0) {
                return fail(line, QStringLiteral("%1 values continue a point that needs only %2 more.")
                                      .arg(count)
                                      .arg(m_valuesPerPoint - m_pending));
            }
            return wrongCount(count, line);
        }
        double values[Tokens::kMaxTokens];
        if (!numbersOf(tokens, line, values)) return false;
        // After a last point at 3000 MHz, five values starting with 2 in a GHz file give 2000 and
        // begin the noise part. Starting with 4 they would give 4000 and open a new point that
        // goes on on the next line. The test for m_pending keeps five values that continue a point
        // from being taken for noise.
        if (m_ports == 2 && m_pending == 0 && count == 5 && !m_data.freqMHz.empty() &&
            values[0] * m_options->mhzPerUnit <= m_data.freqMHz.back()) {
            // A frequency that does not rise, with the five values of a noise parameter line:
            // the noise parameters that follow the points of a two-port file.
            m_noise = true;
            return true;
        }
        // A one-port point must stand whole on its line; this refuses a shorter one, which the
        // check above lets through.
        if (m_ports == 1 && count != m_valuesPerPoint) return wrongCount(count, line);
        if (m_pending == 0) m_pointLine = line;
        std::copy(values, values + count, m_point.begin() + m_pending);
        m_pending += count;
        if (m_pending < m_valuesPerPoint) return true;  // the point goes on on the next line
        // Cleared before addPoint, so the next line starts a new point; m_pointLine stays for the
        // messages.
        m_pending = 0;
        return addPoint();
    }

    // Noise values are checked to be five finite numbers and then dropped. Once this part has
    // begun, no later line is read as a point.
    bool readNoiseLine(const Tokens& tokens, int line) {
        if (tokens.count() != 5) {
            return fail(line, QStringLiteral("%1 values where a noise parameter line has 5.").arg(tokens.count()));
        }
        double values[Tokens::kMaxTokens];
        return numbersOf(tokens, line, values);
    }

    SParameter pair(double a, double b) const {
        switch (m_options->format) {
            case Format::RealImaginary:
                return {a, b};
            case Format::DecibelAngle:
                // The divisor is 20 because the value is a ratio of amplitudes: -20 dB gives 0.1,
                // and an angle of 90 degrees turns that into about 0.1i.
                return std::polar(std::pow(10.0, a / 20), b * kRadiansPerDegree);
            case Format::MagnitudeAngle:
                break;
        }
        return std::polar(a, b * kRadiansPerDegree);
    }

    bool addPoint() {
        const int line = m_pointLine;
        const double f = m_point[0] * m_options->mhzPerUnit;
        if (m_data.freqMHz.size() >= static_cast<std::size_t>(kMaxTouchstonePoints)) {
            return fail(line, QStringLiteral("the file holds more than %1 points, more than a sweep can have.")
                                  .arg(kMaxTouchstonePoints));
        }
        // The unit factor can push a finite number to infinity, as 1e306 GHz does, hence the
        // isfinite test on the product. The slack is relative to each end of the range.
        if (!std::isfinite(f) || f < kMinTouchstoneMHz * (1 - kRangeSlack) ||
            f > kMaxTouchstoneMHz * (1 + kRangeSlack)) {
            return fail(line, QStringLiteral("the frequency %1 is outside the instrument's range of %2 to %3 MHz.")
                                  .arg(megahertz(f))
                                  .arg(kMinTouchstoneMHz)
                                  .arg(kMaxTouchstoneMHz));
        }
        // An equal frequency is refused as well. A two-port line with all nine values ends here
        // when it does not rise, since only five-value lines can begin the noise part.
        if (!m_data.freqMHz.empty() && f <= m_data.freqMHz.back()) {
            return fail(line, QStringLiteral("the frequency %1 does not rise above the one before (%2).")
                                  .arg(megahertz(f), megahertz(m_data.freqMHz.back())));
        }
        // Nothing is stored until every check has passed, so the frequency and parameter vectors
        // keep equal lengths.
        m_data.freqMHz.push_back(f);
        m_data.s11.push_back(pair(m_point[1], m_point[2]));
        // A two-port line gives S21 before S12, so values 3 and 4 belong to s21. For one port
        // these three vectors stay empty.
        if (m_ports == 2) {
            m_data.s21.push_back(pair(m_point[3], m_point[4]));
            m_data.s12.push_back(pair(m_point[5], m_point[6]));
            m_data.s22.push_back(pair(m_point[7], m_point[8]));
        }
        return true;
    }

    const int m_ports;
    const int m_valuesPerPoint;  // frequency and a pair per parameter
    TouchstoneData m_data;
    std::optional<Options> m_options;
    bool m_noise = false;  // the noise parameters of a two-port file have begun
    std::array<double, 9> m_point{};
    int m_pending = 0;    // values of the point being read
    int m_pointLine = 0;  // the line where it started
    QString m_error;
};

}  // namespace

// Goes by the extension alone, in either case; 0 stands for any other name.
int touchstonePortsOf(const QString& fileName) {
    if (fileName.endsWith(QLatin1String(".s1p"), Qt::CaseInsensitive)) return 1;
    if (fileName.endsWith(QLatin1String(".s2p"), Qt::CaseInsensitive)) return 2;
    return 0;
}

Result<TouchstoneData> readTouchstone(std::string_view bytes, int ports) {
    if (ports != 1 && ports != 2) {
        return Result<TouchstoneData>::failure(
            QStringLiteral("Only Touchstone files of one or two ports (.s1p, .s2p) can be read."));
    }
    return Reader(ports).read(bytes);
}

Result<TouchstoneData> readTouchstone(const QByteArray& bytes, int ports) {
    return readTouchstone(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), ports);
}

Result<TouchstoneData> readTouchstone(QIODevice& in, int ports) {
    if (!in.isOpen() || !in.isReadable()) {
        return Result<TouchstoneData>::failure(QStringLiteral("The file is not open for reading."));
    }
    const auto tooLarge = [] {
        return Result<TouchstoneData>::failure(
            QStringLiteral("The file is larger than %1 MB, far more than a Touchstone file of %2 points takes.")
                .arg(kMaxTouchstoneBytes / (1024 * 1024))
                .arg(kMaxTouchstonePoints));
    };
    // Where the size is known, a file that is too large is refused before it is read. Only the
    // part from the current position counts, as reading starts there.
    if (!in.isSequential() && in.size() - in.pos() > kMaxTouchstoneBytes) return tooLarge();
    // One byte above the limit is asked for, so that a file of exactly the limit can be told from
    // a larger one. This also bounds sequential devices, which skip the size test.
    const QByteArray bytes = in.read(kMaxTouchstoneBytes + 1);
    if (bytes.size() > kMaxTouchstoneBytes) return tooLarge();
    // No bytes before the end means a failed read. An empty file is at its end and goes on to the
    // Reader, which reports it as empty.
    if (bytes.isEmpty() && !in.atEnd()) {
        return Result<TouchstoneData>::failure(QStringLiteral("The file could not be read: %1").arg(in.errorString()));
    }
    return readTouchstone(bytes, ports);
}

}  // namespace corvane
