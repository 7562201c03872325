#pragma once

// The program's settings file: sections in brackets and key=value lines. Key names are kept exactly as
// written (blanks and '#' included); sections and keys the program does not know survive a save; lines
// that are neither are kept as they stand. Written with CR LF through a temporary file that is renamed
// over the old one, so an interrupted save never leaves a damaged file.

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
    // Parses text (the file's content). Malformed lines are kept but carry no key.
    void parse(const QString& text);
    QString toText() const;

    // Writes the file through a temporary file in the same folder; a failure carries the reason.
    Status save() const;

    const QString& path() const { return m_path; }
    bool contains(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key, const QString& fallback = QString()) const;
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
        QString key;  // empty for comments, blank and malformed lines
        QString value;
        QString raw;  // the line as read, for lines without a key
    };
    struct Section {
        QString name;
        std::vector<Line> lines;
    };

    Section* findSection(const QString& name);
    const Section* findSection(const QString& name) const;
    static const Line* findLine(const Section& s, const QString& key);

    QString m_path;
    std::vector<Section> m_sections;  // a nameless first section holds lines before any header
};

// Number text helpers shared by the settings and the data files.
bool parseLocaleReal(const QString& text, Extended* out);  // accepts '.' or ','
QString formatLocaleReal(Extended value);                  // up to 15 significant digits, locale separator

}  // namespace corvane
