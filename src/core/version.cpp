/*
 * Gives the program's name and version fields from the constants of the build and from fixed
 * strings; the main window caption uses the same file version.
 */
#include "core/version.h"

#include "version_info.h"

namespace corvane {

QString VersionInfo::fileVersion() { return QString::fromLatin1(build::kFileVersion); }
QString VersionInfo::productVersion() { return QString::fromLatin1(build::kProjectVersion); }
QString VersionInfo::buildNumber() { return QString::fromLatin1(build::kBuildNumber); }

// The order must follow VersionKey, whose enumerators index this array.
const char* const KeyWordStr[kVersionKeyCount] = {
    "Comments",        "CompanyName",      "FileDescription", "FileVersion", "InternalName",   "LegalCopyright",
    "LegalTrademarks", "OriginalFilename", "PrivateBuild",    "ProductName", "ProductVersion", "SpecialBuild"};

QString GetVersionInfo(int keyWord) {
    switch (keyWord) {
        case vrFileDescription:
            return QStringLiteral("Corvane vector network analyzer program");
        case vrFileVersion:
            return VersionInfo::fileVersion();
        case vrInternalName:
            return QStringLiteral("corvane");
        case vrOriginalFilename:
            return QStringLiteral("corvane");
        case vrProductName:
            return QStringLiteral("Corvane desktop");
        case vrProductVersion:
            return VersionInfo::productVersion();
        // Known keys without a text, such as vrComments or vrCompanyName, also arrive here and
        // give an empty string.
        default:
            return QString();
    }
}

// Without the extender the result reads like "Corvane  ver.1.0.0.0", with two spaces before "ver."
// and none after it.
QString mainCaption(bool extender) {
    return (extender ? QStringLiteral("Corvane w/ FREQUENCY EXTENDER ver.") : QStringLiteral("Corvane  ver.")) +
           VersionInfo::fileVersion();
}

}  // namespace corvane
