#include "link/software_info.h"

namespace corvane {

VersionFields buildVersionFields() {
    VersionFields fields;
    for (int i = 0; i < kVersionKeyCount; ++i) fields[i] = GetVersionInfo(i);
    return fields;
}

QStringList softwareInfoLines(const VersionFields& fields) {
    static const std::array<const char*, kVersionKeyCount> kCaptions{
        "Comments: ",      "Company name: ", "File description: ", "File version: ",
        "Internal name: ", "Copyright: ",    "Trade mark: ",       "Original file name: ",
        "Private build: ", "Product name: ", "Product version: ",  "Special build: "};
    QStringList lines;
    for (int i = 0; i < kVersionKeyCount; ++i) lines << QString::fromLatin1(kCaptions[i]) + fields[i];
    // The build is what follows the last point; the version is what precedes it. (Cutting a fixed five
    // characters would keep part of any build number that is not four digits long.)
    const QString file = fields[vrFileVersion];
    const qsizetype point = file.lastIndexOf(QLatin1Char('.'));
    const QString build = point < 0 ? QString() : file.mid(point + 1);
    const QString version = point < 0 ? file : file.left(point);
    lines << QStringLiteral("Version and build: ") + QStringLiteral(" ver. ") + version + QStringLiteral(" ") +
                 QStringLiteral(" build: ") + build;
    return lines;
}

}  // namespace corvane
