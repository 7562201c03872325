/*
 * Keeps a settings file as a list of sections holding raw lines, with each key parsed out beside
 * its bytes. Lookups compare the parsed names without regard to case and take the first match,
 * while writing back joins the stored bytes. The typed reads and writes are thin layers over value
 * and setValue. Changes stay in memory until save is called.
 */
#include "core/ini_file.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <cmath>

#include "core/utf8_bytes.h"

namespace corvane {

namespace {

const QByteArray kCrLf = QByteArrayLiteral("\r\n");
const QByteArray kBom = QByteArrayLiteral("\xEF\xBB\xBF");

// Well-formed UTF-8 without NUL bytes: what a key, a value or a section name the program uses may be.
bool isText(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0; i < bytes.size();) {
        const int n = utf8SequenceAt(p + i, bytes.size() - i);
        // NUL is well-formed UTF-8, so it needs a test of its own. Empty input passes, which makes
        // an empty value valid text.
        if (n == 0 || p[i] == 0) return false;
        i += n;
    }
    return true;
}

}  // namespace

IniFile IniFile::load(const QString& path) {
    // The path is kept even if the file cannot be opened, so a later save can create it.
    IniFile ini(path);
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) ini.parseBytes(f.readAll());
    return ini;
}

IniFile::Line IniFile::parseLine(const QByteArray& raw, const QByteArray& end) {
    Line line{QString(), 0, raw, end};
    const QByteArray trimmed = raw.trimmed();
    const qsizetype eq = raw.indexOf('=');
    // An index of -1 means no '=' at all, and 0 means nothing stands before it; neither line has a
    // key.
    if (eq <= 0 || trimmed.startsWith(';')) return line;
    // Blanks around the key are not part of it ("Port# = 4" sets "Port#"), as in hand-edited files.
    const QByteArray key = raw.left(eq).trimmed();
    if (key.isEmpty() || !isText(key)) return line;
    line.key = QString::fromUtf8(key);
    // Counted in the untrimmed line: "Port# = 4" has its '=' at 6, so the value starts at 7 and is
    // " 4" with its blank. The numeric reads trim it.
    line.valueAt = eq + 1;
    return line;
}

void IniFile::parseBytes(const QByteArray& bytes) {
    m_sections.clear();
    // The headerless section comes first even if it stays empty, so back() below has a section to
    // take lines before any header.
    m_sections.push_back(Section{});
    m_bom = bytes.startsWith(kBom) ? kBom : QByteArray();
    qsizetype pos = m_bom.size();
    while (pos < bytes.size()) {
        const qsizetype lf = bytes.indexOf('\n', pos);
        const qsizetype next = lf < 0 ? bytes.size() : lf + 1;
        QByteArray raw = bytes.mid(pos, (lf < 0 ? bytes.size() : lf) - pos);
        QByteArray end;
        if (lf >= 0) {
            // For "a=1\r\nb" the first LF is at 4: raw is "a=1\r", cut to "a=1" with a CR LF end,
            // and "b" follows with an empty end. A CR at the end of the file with no LF after it
            // stays in raw.
            const bool crLf = raw.endsWith('\r');
            if (crLf) raw.chop(1);
            end = crLf ? kCrLf : QByteArrayLiteral("\n");
        }
        pos = next;
        const QByteArray trimmed = raw.trimmed();
        if (trimmed.startsWith('[') && trimmed.endsWith(']') && trimmed.size() >= 2) {
            // A header whose name is not text starts a section of its own that no lookup finds, so
            // its keys are not taken for keys of the section before.
            const QByteArray name = trimmed.mid(1, trimmed.size() - 2);
            Section s;
            s.name = isText(name) ? QString::fromUtf8(name) : QString();
            s.header = true;
            s.raw = raw;
            s.end = end;
            m_sections.push_back(std::move(s));
            continue;
        }
        m_sections.back().lines.push_back(parseLine(raw, end));
    }
}

QByteArray IniFile::toBytes() const {
    QByteArray out = m_bom;
    // Only the file's last line may go without a line end: one the program wrote after it gets CR LF.
    const auto put = [&out](const QByteArray& raw, const QByteArray& end, bool last) {
        out += raw;
        // "[S]\na=1" with b=2 added is written as "[S]\na=1\r\nb=2\r\n": the old last line gains
        // an end because it is no longer last.
        out += end.isEmpty() && !last ? kCrLf : end;
    };
    for (size_t si = 0; si < m_sections.size(); ++si) {
        const Section& s = m_sections[si];
        const bool lastSection = si + 1 == m_sections.size();
        if (s.header) put(s.raw, s.end, lastSection && s.lines.empty());
        for (size_t li = 0; li < s.lines.size(); ++li)
            put(s.lines[li].raw, s.lines[li].end, lastSection && li + 1 == s.lines.size());
    }
    return out;
}

Status IniFile::save() const {
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly)) return Status::failure(f.errorString());
    // The result of write needs no check here: QSaveFile remembers a write error and commit then
    // fails.
    f.write(toBytes());
    if (!f.commit()) return Status::failure(f.errorString());
    return Status::success();
}

// A null QString compares equal to an empty one, so without the isNull test a header that is not
// text would match a lookup of an empty name.
IniFile::Section* IniFile::findSection(const QString& name) {
    for (Section& s : m_sections)
        if (s.header && !s.name.isNull() && s.name.compare(name, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

const IniFile::Section* IniFile::findSection(const QString& name) const {
    return const_cast<IniFile*>(this)->findSection(name);
}

const IniFile::Line* IniFile::findLine(const Section& s, const QString& key) {
    for (const Line& l : s.lines)
        if (!l.key.isEmpty() && l.key.compare(key, Qt::CaseInsensitive) == 0) return &l;
    return nullptr;
}

bool IniFile::contains(const QString& section, const QString& key) const {
    const Section* s = findSection(section);
    return s && findLine(*s, key);
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const {
    const Section* s = findSection(section);
    if (!s) return fallback;
    const Line* l = findLine(*s, key);
    if (!l) return fallback;
    // "Key=" has valueAt equal to the line's size. The slice is then empty and the result is empty
    // text, not the fallback.
    const QByteArrayView bytes = QByteArrayView(l->raw).sliced(l->valueAt);
    return isText(bytes) ? QString::fromUtf8(bytes) : fallback;
}

bool IniFile::valueIsText(const QString& section, const QString& key) const {
    const Section* s = findSection(section);
    const Line* l = s ? findLine(*s, key) : nullptr;
    return !l || isText(QByteArrayView(l->raw).sliced(l->valueAt));
}

QByteArray IniFile::rawValue(const QString& section, const QString& key) const {
    const Section* s = findSection(section);
    const Line* l = s ? findLine(*s, key) : nullptr;
    return l ? l->raw.mid(l->valueAt) : QByteArray();
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    // An object that was never parsed has no sections yet; the headerless one must come before any
    // header.
    if (m_sections.empty()) m_sections.push_back(Section{});
    Section* s = findSection(section);
    if (!s) {
        Section added;
        added.name = section;
        added.header = true;
        added.raw = '[' + section.toUtf8() + ']';
        added.end = kCrLf;
        m_sections.push_back(std::move(added));
        // Taken after push_back, which may move the sections and leave earlier pointers dangling.
        s = &m_sections.back();
    }
    // Only the first line with the key is rewritten, the same one findLine returns; later
    // duplicates stay as they are.
    for (Line& l : s->lines) {
        if (!l.key.isEmpty() && l.key.compare(key, Qt::CaseInsensitive) == 0) {
            // The line becomes text, whatever bytes its old value had; it keeps its key as written and
            // its line end.
            const QByteArray written = l.key.toUtf8();
            // Setting "Port# = 4" to 5 gives "Port#=5": the blanks around the key go, so valueAt
            // moves from 7 to 6.
            l.raw = written + '=' + value.toUtf8();
            l.valueAt = written.size() + 1;
            return;
        }
    }
    // New keys go after the section's last key, before trailing blank lines.
    auto pos = s->lines.end();
    while (pos != s->lines.begin() && std::prev(pos)->key.isEmpty() && std::prev(pos)->raw.trimmed().isEmpty()) --pos;
    // The walk back passes blank lines only, so a new key lands below a comment that closes the
    // section.
    const QByteArray keyBytes = key.toUtf8();
    s->lines.insert(pos, Line{key, keyBytes.size() + 1, keyBytes + '=' + value.toUtf8(), kCrLf});
}

QStringList IniFile::sections() const {
    QStringList out;
    for (const Section& s : m_sections)
        if (s.header && !s.name.isNull()) out << s.name;
    return out;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList out;
    if (const Section* s = findSection(section))
        for (const Line& l : s->lines)
            if (!l.key.isEmpty()) out << l.key;
    return out;
}

void IniFile::removeSection(const QString& section) {
    for (auto it = m_sections.begin(); it != m_sections.end(); ++it) {
        if (it->header && !it->name.isNull() && it->name.compare(section, Qt::CaseInsensitive) == 0) {
            // Takes the section's comments and unknown lines along with its keys. The loop must
            // end here, since erase invalidates the iterator; a later section of the same name
            // remains and is found from then on.
            m_sections.erase(it);
            return;
        }
    }
}

bool IniFile::readBool(const QString& section, const QString& key, bool fallback) const {
    // Any number that is not zero reads as true, "1.0" included.
    Extended v = 0;
    // A missing key reads as empty text, which does not parse, so it ends in the fallback just as
    // a word like "yes" does.
    return parseLocaleReal(value(section, key), &v) ? v != 0 : fallback;
}

int IniFile::readInt(const QString& section, const QString& key, int fallback) const {
    bool ok = false;
    // Whole numbers only: "1.5" gives the fallback.
    const int v = value(section, key).trimmed().toInt(&ok);
    return ok ? v : fallback;
}

Extended IniFile::readReal(const QString& section, const QString& key, Extended fallback) const {
    Extended v = 0;
    return parseLocaleReal(value(section, key), &v) ? v : fallback;
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    setValue(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::writeInt(const QString& section, const QString& key, int value) {
    setValue(section, key, QString::number(value));
}

void IniFile::writeReal(const QString& section, const QString& key, Extended value) {
    setValue(section, key, formatLocaleReal(value));
}

bool parseLocaleReal(const QString& text, Extended* out) {
    QString t = text.trimmed();
    if (t.isEmpty()) return false;
    // "1,5" becomes "1.5". Grouped digits are refused: "1,234.5" turns into "1.234.5", which is no
    // number.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

QString formatLocaleReal(Extended value) {
    // QString::number writes '.' in every locale, so only that character needs replacing. With a
    // comma locale 1.5 is stored as "1,5", which parseLocaleReal reads back under any locale.
    QString t = QString::number(static_cast<double>(value), 'g', 15);
    const QChar sep = QLocale::system().decimalPoint().at(0);
    if (sep != QLatin1Char('.')) t.replace(QLatin1Char('.'), sep);
    return t;
}

}  // namespace corvane
