#pragma once

// File names as the file system holds them: bytes, which need not be UTF-8.
//
// The program's names arrive as QStrings, and Qt's file classes turn a QString into bytes as UTF-8,
// so a folder named with the byte FF could not be reached: its name would come back with U+FFFD
// (EF BF BD) in its place and address another folder. Names from the command line are therefore
// taken as bytes (argumentFromBytes): well-formed UTF-8 decodes as usual, and every other byte B is
// carried as the lone surrogate U+DC00 + B, which no text holds, so nativePath() gives back exactly
// the bytes the user typed. Where such a name meets the file system:
//   - a folder is opened once, by its bytes, and named "/proc/self/fd/N" from then on (usableFolder),
//     a name every Qt file class can use and that the system resolves to exactly that folder;
//   - a file is written by its bytes (saveFileAtomically).
// Names that are text go through unchanged.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/result.h"

namespace corvane {

// A command-line argument (or any name from the system) as a QString that keeps every byte.
QString argumentFromBytes(const QByteArray& bytes);
// argv[1] ... argv[argc - 1], each through argumentFromBytes.
QStringList argumentsFromArgv(int argc, const char* const* argv);
// The bytes a name stands for: UTF-8, with each carried byte given back.
QByteArray nativePath(const QString& path);
// True when the name holds a carried byte (it cannot be given to Qt's file classes as it is).
bool holdsRawBytes(const QString& path);
// The name for messages: each carried byte shown as U+FFFD.
QString shownPath(const QString& path);

// A name Qt's file classes can use for the folder at path: the path itself when it is text; for a
// name with carried bytes, the folder is made (with its parents) when `create` is set, opened, held
// open for the life of the process and named "/proc/self/fd/N". The user's message when it cannot be
// made or opened.
Result<QString> usableFolder(const QString& path, bool create);

// Writes the bytes to the file at path through a temporary file in the same folder, flushed to disk,
// that then replaces the old file (whose permissions it takes); the old file is untouched when
// anything fails. The message names the file ("Cannot write PATH: reason").
Status saveFileAtomically(const QString& path, const QByteArray& bytes);

// Writes every byte to the open file descriptor, again after a signal interrupts a write; 0, or the
// errno of the write that failed (EIO for a write that took nothing).
int writeAllBytes(int fd, const QByteArray& bytes);

}  // namespace corvane
