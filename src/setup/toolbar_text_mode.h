#pragma once

// What the toolbar buttons show: their icon with the caption beside it, the icon alone, or the
// caption alone. Kept in the settings file's own section "Toolbar style" under "Buttons".

#include <QString>

namespace corvane {

class IniFile;

enum class ToolbarTextMode { IconsAndText, IconsOnly, TextOnly };

inline const QString kToolbarStyleSection = QStringLiteral("Toolbar style");
inline const QString kToolbarButtonsKey = QStringLiteral("Buttons");

// The stored words: "Icons and text", "Icons only", "Text only".
QString toolbarTextModeName(ToolbarTextMode mode);
// A missing or unknown value reads as icons and text.
ToolbarTextMode readToolbarTextMode(const IniFile& ini);
void writeToolbarTextMode(IniFile& ini, ToolbarTextMode mode);

}  // namespace corvane
