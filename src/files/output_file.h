#pragma once

// Where a file the program writes (an export, a chart picture, a saved chart, a table) goes, decided
// in one place for every writer of the program and of corvane-cli:
//   - a new file, or an existing regular file, is replaced atomically (saveFileAtomically), so a
//     failed write leaves the old file as it was;
//   - an existing target that is no regular file (a character device such as /dev/null, a FIFO, a
//     terminal) is written to directly: replacing it would put a regular file in place of the device
//     node or FIFO and throw the bytes away, and a write error (/dev/full) is reported;
//   - "-" is standard output, where the caller allows it (corvane-cli's outputs);
//   - a folder is refused with a message that says so.

#include <QByteArray>
#include <QString>

#include "core/result.h"

namespace corvane {

// Whether the name "-" stands for standard output or for a file of that name.
enum class DashName { File, StandardOutput };

enum class OutputKind {
    StandardOutput,  // "-" where it means standard output
    ReplacedFile,    // a new or regular file, replaced atomically
    DirectWrite,     // a device, FIFO or other existing file that is no regular file or folder
};

// True when path is "-" and dash means standard output.
bool isStandardOutput(const QString& path, DashName dash);

// How path would be written, or why it cannot be: its folder is missing or no folder ("Cannot write
// PATH: the folder F does not exist."), or it names a folder ("Cannot write PATH: it is a folder.").
// Looked at by the name's bytes, as it will be written.
Result<OutputKind> outputKindOf(const QString& path, DashName dash);

// Writes the whole content to path as outputKindOf decides. Every message names the file ("Cannot
// write PATH: reason"; standard output is named "standard output"). A direct write that the reader
// ends (a FIFO or pipe closed early) is reported as a write error, not ended by SIGPIPE.
Status writeOutputFile(const QString& path, const QByteArray& bytes, DashName dash = DashName::File);

}  // namespace corvane
