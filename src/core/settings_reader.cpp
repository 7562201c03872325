/*
 * Reads typed settings, each with a fallback. The number and yes/no readers first ask present(),
 * which sorts out missing and blank entries, then parse the text, and the number readers also
 * check the range. A value that fails goes to refuse() for a message, and the caller gets the
 * fallback.
 */
#include "core/settings_reader.h"

#include "core/ini_file.h"

namespace corvane {

namespace {

constexpr int kShownValueLength = 40;  // a longer value is cut in the message

// The stored value as a message can show it: printable ASCII and UTF-8 text as it stands, other
// bytes as \xNN, cut after kShownValueLength characters.
QString shownValue(const QByteArray& raw) {
    const QByteArray bytes = raw.trimmed();
    const QString text = QString::fromUtf8(bytes);
    QString out;
    // fromUtf8 replaces malformed bytes with U+FFFD, so text that does not convert back to the
    // same bytes is shown byte by byte; a lone FF appears as \xff.
    if (text.toUtf8() == bytes) {
        for (QChar c : text)
            out += c.isPrint() ? QString(c) : QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    } else {
        for (char b : bytes) {
            const auto u = static_cast<unsigned char>(b);
            out += u >= 0x20 && u < 0x7F ? QString(QLatin1Char(b))
                                         : QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        }
    }
    // Measured after escaping, so \xff counts as four characters.
    if (out.size() > kShownValueLength) out = out.left(kShownValueLength) + QStringLiteral("...");
    return out;
}

// 15 significant digits are what a double holds reliably, so 0.1 is shown as 0.1 without rounding
// noise.
QString number(Extended v) { return QString::number(static_cast<double>(v), 'g', 15); }

}  // namespace

// False means missing or blank, and the fallback is then used silently. Bytes that are not text
// give true with an empty string, on which toInt fails in readInt, so the entry is reported
// instead of passed over.
bool SettingsReader::present(const QString& section, const QString& key, QString* text) {
    if (!m_ini.contains(section, key)) return false;
    if (!m_ini.valueIsText(section, key)) {
        text->clear();
        return true;
    }
    *text = m_ini.value(section, key).trimmed();
    return !text->isEmpty();
}

void SettingsReader::refuse(const QString& section, const QString& key, const QString& why, const QString& fallback) {
    // Without a list to append to, the fallback is still used, but no message is kept.
    if (!m_refused) return;
    m_refused->append(
        QStringLiteral("The settings file holds \"%1\" = \"%2\" in section \"%3\", %4. The default %5 is used.")
            .arg(key, shownValue(m_ini.rawValue(section, key)), section, why, fallback));
}

int SettingsReader::readInt(const QString& section, const QString& key, int fallback, int lowest, int highest) {
    QString text;
    if (!present(section, key, &text)) return fallback;
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok) {
        refuse(section, key, QStringLiteral("which is not a whole number"), QString::number(fallback));
        return fallback;
    }
    // Both bounds are allowed values: with 0 ... 10, 10 passes and 11 is refused.
    if (v < lowest || v > highest) {
        refuse(section, key, QStringLiteral("outside %1 ... %2").arg(lowest).arg(highest), QString::number(fallback));
        return fallback;
    }
    return v;
}

Extended SettingsReader::readReal(const QString& section, const QString& key, Extended fallback, Extended lowest,
                                  Extended highest) {
    QString text;
    if (!present(section, key, &text)) return fallback;
    Extended v = 0;
    if (!parseLocaleReal(text, &v)) {
        refuse(section, key, QStringLiteral("which is not a number"), number(fallback));
        return fallback;
    }
    // Written as a negation so that NaN is refused too: it fails both comparisons, whereas v <
    // lowest || v > highest would let it through.
    if (!(v >= lowest && v <= highest)) {
        refuse(section, key, QStringLiteral("outside %1 ... %2").arg(number(lowest), number(highest)),
               number(fallback));
        return fallback;
    }
    return v;
}

bool SettingsReader::readBool(const QString& section, const QString& key, bool fallback) {
    QString text;
    if (!present(section, key, &text)) return fallback;
    Extended v = 0;
    if (!parseLocaleReal(text, &v)) {
        refuse(section, key, QStringLiteral("which is not 0 or 1"),
               fallback ? QStringLiteral("1") : QStringLiteral("0"));
        return fallback;
    }
    return v != 0;  // any number that is not zero reads as true, "1.0" included
}

// Unlike the other readers, this one does not use present(): an entry that is there but blank
// yields an empty string, not the fallback.
QString SettingsReader::readText(const QString& section, const QString& key, const QString& fallback) {
    if (!m_ini.contains(section, key)) return fallback;
    if (!m_ini.valueIsText(section, key)) {
        refuse(section, key, QStringLiteral("which is not text"), QStringLiteral("\"%1\"").arg(fallback));
        return fallback;
    }
    return m_ini.value(section, key).trimmed();
}

}  // namespace corvane
