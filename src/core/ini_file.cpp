#include "core/ini_file.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <cmath>

namespace corvane {

IniFile IniFile::load(const QString& path) {
    IniFile ini(path);
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) ini.parse(QString::fromLocal8Bit(f.readAll()));
    return ini;
}

void IniFile::parse(const QString& text) {
    m_sections.clear();
    m_sections.push_back(Section{});
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (i == lines.size() - 1 && line.isEmpty()) break;  // the final line end
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            m_sections.push_back(Section{trimmed.mid(1, trimmed.size() - 2), {}});
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || trimmed.startsWith(QLatin1Char(';'))) {
            m_sections.back().lines.push_back(Line{QString(), QString(), line});
            continue;
        }
        // Blanks around the key are not part of it ("Port# = 4" sets "Port#"), as in hand-edited files.
        m_sections.back().lines.push_back(Line{line.left(eq).trimmed(), line.mid(eq + 1), QString()});
    }
}

QString IniFile::toText() const {
    QString out;
    for (const Section& s : m_sections) {
        if (!s.name.isNull()) out += QLatin1Char('[') + s.name + QStringLiteral("]\r\n");
        for (const Line& l : s.lines) {
            out += l.key.isEmpty() ? l.raw : l.key + QLatin1Char('=') + l.value;
            out += QStringLiteral("\r\n");
        }
    }
    return out;
}

Status IniFile::save() const {
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly)) return Status::failure(f.errorString());
    f.write(toText().toLocal8Bit());
    if (!f.commit()) return Status::failure(f.errorString());
    return Status::success();
}

IniFile::Section* IniFile::findSection(const QString& name) {
    for (Section& s : m_sections)
        if (!s.name.isNull() && s.name.compare(name, Qt::CaseInsensitive) == 0) return &s;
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
    return l ? l->value : fallback;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    if (m_sections.empty()) m_sections.push_back(Section{});
    Section* s = findSection(section);
    if (!s) {
        m_sections.push_back(Section{section, {}});
        s = &m_sections.back();
    }
    for (Line& l : s->lines) {
        if (!l.key.isEmpty() && l.key.compare(key, Qt::CaseInsensitive) == 0) {
            l.value = value;
            return;
        }
    }
    // New keys go after the section's last key, before trailing blank lines.
    auto pos = s->lines.end();
    while (pos != s->lines.begin() && std::prev(pos)->key.isEmpty() && std::prev(pos)->raw.trimmed().isEmpty()) --pos;
    s->lines.insert(pos, Line{key, value, QString()});
}

QStringList IniFile::sections() const {
    QStringList out;
    for (const Section& s : m_sections)
        if (!s.name.isNull()) out << s.name;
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
        if (!it->name.isNull() && it->name.compare(section, Qt::CaseInsensitive) == 0) {
            m_sections.erase(it);
            return;
        }
    }
}

bool IniFile::readBool(const QString& section, const QString& key, bool fallback) const {
    // Any number that is not zero reads as true, "1.0" included.
    Extended v = 0;
    return parseLocaleReal(value(section, key), &v) ? v != 0 : fallback;
}

int IniFile::readInt(const QString& section, const QString& key, int fallback) const {
    bool ok = false;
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
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

QString formatLocaleReal(Extended value) {
    QString t = QString::number(static_cast<double>(value), 'g', 15);
    const QChar sep = QLocale::system().decimalPoint().at(0);
    if (sep != QLatin1Char('.')) t.replace(QLatin1Char('.'), sep);
    return t;
}

}  // namespace corvane
