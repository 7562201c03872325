#pragma once

// The program's settings file: sections in brackets and key=value lines. Key names are kept exactly as
// written (blanks and '#' included); sections and keys the program does not know survive a save; lines
// that are neither are kept as they stand. Written through a temporary file that is renamed over the
// old one, so an interrupted save never leaves a damaged file.
//
// The file is held as bytes: every line the program does not set is written back exactly as it was
// read, its line end (CR LF, LF or none at the end of the file) and any byte that is not UTF-8 text
// (a Latin-1 comment, a section of another program, binary junk, NUL bytes) included, so a load and a
// save change nothing. Keys, values and section names the program looks up are UTF-8 text: a line or
// header that is not is kept but matches no lookup, and a value that is not text reads as missing
// (valueIsText() tells it from a missing key). Setting a key rewrites its line as text; lines the
// program adds end in CR LF.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/extended.h"
#include "core/result.h"

namespace corvane {

class IniFile {
public:
    IniFile() = default;
    explicit IniFile(QString path) : m_path(std::move(path)) {}

    // Reads the file; a missing or unreadable file gives an empty set of keys.
    static IniFile load(const QString& path);
    // Parses the file's bytes. Malformed lines are kept but carry no key.
    void parseBytes(const QByteArray& bytes);
    QByteArray toBytes() const;
    // The same for text (encoded as UTF-8).
    void parse(const QString& text) { parseBytes(text.toUtf8()); }
    QString toText() const { return QString::fromUtf8(toBytes()); }

    // Writes the file through a temporary file in the same folder; a failure carries the reason.
    Status save() const;

    const QString& path() const { return m_path; }
    bool contains(const QString& section, const QString& key) const;
    // The value as text; the fallback when the key is missing or its value is not UTF-8 text.
    QString value(const QString& section, const QString& key, const QString& fallback = QString()) const;
    // False when the key is there with a value that is not UTF-8 text (true when it is missing).
    bool valueIsText(const QString& section, const QString& key) const;
    // The value's bytes as stored (empty when the key is missing).
    QByteArray rawValue(const QString& section, const QString& key) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    QStringList sections() const;
    QStringList keys(const QString& section) const;
    void removeSection(const QString& section);

    // Typed reads: a missing key or a value that is not a number gives the fallback.
    bool readBool(const QString& section, const QString& key, bool fallback) const;
    int readInt(const QString& section, const QString& key, int fallback) const;
    // Reals are read with either '.' or ',' as decimal separator.
    Extended readReal(const QString& section, const QString& key, Extended fallback) const;

    void writeBool(const QString& section, const QString& key, bool value);
    void writeInt(const QString& section, const QString& key, int value);
    // Reals are written with the decimal separator of the user's locale.
    void writeReal(const QString& section, const QString& key, Extended value);

private:
    struct Line {
        QString key;            // empty for comments, blank and malformed lines and keys that are not text
        qsizetype valueAt = 0;  // where the value starts in raw (key lines)
        QByteArray raw;         // the line's bytes without its line end
        QByteArray end;         // "\r\n", "\n", or empty for a last line without one
    };
    struct Section {
        QString name;         // null for the lines before the first header and for a name that is not text
        bool header = false;  // false only for the lines before the first header
        QByteArray raw;       // the header line's bytes without its line end
        QByteArray end;
        std::vector<Line> lines;
    };

    Section* findSection(const QString& name);
    const Section* findSection(const QString& name) const;
    static const Line* findLine(const Section& s, const QString& key);
    static Line parseLine(const QByteArray& raw, const QByteArray& end);

    QString m_path;
    QByteArray m_bom;                 // a UTF-8 byte order mark the file started with, kept
    std::vector<Section> m_sections;  // a nameless first section holds lines before any header
};

// Number text helpers shared by the settings and the data files.
bool parseLocaleReal(const QString& text, Extended* out);  // accepts '.' or ','
QString formatLocaleReal(Extended value);                  // up to 15 significant digits, locale separator

}  // namespace corvane
