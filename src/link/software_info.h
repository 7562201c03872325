#pragma once

// The lines of the software information window: twelve captions each followed by a field of the
// build's version information, and a thirteenth "Version and build: " line.

#include <QString>
#include <QStringList>
#include <array>

#include "core/version.h"

namespace corvane {

using VersionFields = std::array<QString, kVersionKeyCount>;

// The build's own fields (GetVersionInfo of vrComments ... vrSpecialBuild).
VersionFields buildVersionFields();

// "Comments: ", "Company name: ", ... "Special build: " with the fields, then
// "Version and build: " + " ver. " + V + " " + " build: " + B, where B is the file version after its
// last "." and V the file version before it (5.0.0.1234: V = 5.0.0, B = 1234).
QStringList softwareInfoLines(const VersionFields& fields);

}  // namespace corvane
