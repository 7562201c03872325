#pragma once

#include <QString>

namespace corvane {

// Version fields of the program, from the build (project version and build number).
struct VersionInfo {
    static QString fileVersion();     // e.g. "1.0.0.0"
    static QString productVersion();  // e.g. "1.0.0"
    static QString buildNumber();
};

// The keys of the program's version information, indexed by the vr* constants.
enum VersionKey {
    vrComments = 0,
    vrCompanyName,
    vrFileDescription,
    vrFileVersion,
    vrInternalName,
    vrLegalCopyright,
    vrLegalTrademarks,
    vrOriginalFilename,
    vrPrivateBuild,
    vrProductName,
    vrProductVersion,
    vrSpecialBuild,
    kVersionKeyCount
};
extern const char* const KeyWordStr[kVersionKeyCount];

// One field of the version information, which the build provides. An unknown key gives "".
QString GetVersionInfo(int keyWord);

// The main window caption: "Corvane  ver." or, with the extender, "Corvane w/ FREQUENCY EXTENDER ver.",
// followed directly by the file version.
QString mainCaption(bool extender);

}  // namespace corvane
