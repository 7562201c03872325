#include "core/version.h"

#include "version_info.h"

namespace corvane {

QString VersionInfo::fileVersion() { return QString::fromLatin1(build::kFileVersion); }
QString VersionInfo::productVersion() { return QString::fromLatin1(build::kProjectVersion); }
QString VersionInfo::buildNumber() { return QString::fromLatin1(build::kBuildNumber); }

QString mainCaption(bool extender) {
    return (extender ? QStringLiteral("Corvane w/ FREQUENCY EXTENDER ver.") : QStringLiteral("Corvane  ver.")) +
           VersionInfo::fileVersion();
}

}  // namespace corvane
