#pragma once

// Values of the settings file, checked where they are read against the range of the control that
// writes them. A value outside its range, or one that is not a number (or not text), falls back to
// the default, and the refusal is noted as a message that names the key and the value, for the
// program to show once (a message box at start-up, standard error in corvane-cli). A missing key, or
// one with an empty value, falls back without a message. The file itself is left as it is.

#include <QString>
#include <QStringList>

#include "core/extended.h"

namespace corvane {

class IniFile;

class SettingsReader {
public:
    // refused: where the messages go (may be null: refusals are then not reported).
    SettingsReader(const IniFile& ini, QStringList* refused) : m_ini(ini), m_refused(refused) {}

    int readInt(const QString& section, const QString& key, int fallback, int lowest, int highest);
    Extended readReal(const QString& section, const QString& key, Extended fallback, Extended lowest, Extended highest);
    // Any number reads as a boolean (not zero: true); anything else falls back.
    bool readBool(const QString& section, const QString& key, bool fallback);
    // The value trimmed; a value that is not UTF-8 text falls back.
    QString readText(const QString& section, const QString& key, const QString& fallback);

    const IniFile& ini() const { return m_ini; }

private:
    // The value's text when the key is there with something to check; nothing (fallback) otherwise.
    bool present(const QString& section, const QString& key, QString* text);
    void refuse(const QString& section, const QString& key, const QString& why, const QString& fallback);

    const IniFile& m_ini;
    QStringList* m_refused;
};

}  // namespace corvane
