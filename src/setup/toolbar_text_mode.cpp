/*
 * Translates the toolbar caption setting to and from the words kept in the settings file. Reading
 * compares the stored text with the same toolbarTextModeName words that writing stores, so the
 * spelling of each mode is kept in one place.
 */
#include "setup/toolbar_text_mode.h"

#include <array>

#include "core/ini_file.h"

namespace corvane {

namespace {
// A mode missing here could still be written, but would read back as icons and text.
constexpr std::array kModes{ToolbarTextMode::IconsAndText, ToolbarTextMode::IconsOnly, ToolbarTextMode::TextOnly};
}  // namespace

QString toolbarTextModeName(ToolbarTextMode mode) {
    switch (mode) {
        case ToolbarTextMode::IconsOnly:
            return QStringLiteral("Icons only");
        case ToolbarTextMode::TextOnly:
            return QStringLiteral("Text only");
        case ToolbarTextMode::IconsAndText:
            break;
    }
    return QStringLiteral("Icons and text");
}

ToolbarTextMode readToolbarTextMode(const IniFile& ini) {
    const QString stored = ini.value(kToolbarStyleSection, kToolbarButtonsKey).trimmed();
    for (const ToolbarTextMode mode : kModes)
        if (stored.compare(toolbarTextModeName(mode), Qt::CaseInsensitive) == 0) return mode;
    return ToolbarTextMode::IconsAndText;
}

void writeToolbarTextMode(IniFile& ini, ToolbarTextMode mode) {
    ini.setValue(kToolbarStyleSection, kToolbarButtonsKey, toolbarTextModeName(mode));
}

}  // namespace corvane
