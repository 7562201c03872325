#pragma once

// Byte layout of the calibration set records, encoded and decoded field by field (little-endian,
// 80-bit floats through the extended80 codec), never by copying structs.
//
// Header (296 bytes): 0 comment length, 1..255 comment (Latin-1), 256 Mode (int32), 260 Steps
// (int32), 264 Start (80-bit), 280 Stop (80-bit), 290 Deleted (byte); the gaps are written as zero.
// Reflection record (280328 bytes): header, then open, short and load readings (real row, imaginary
// row, 10001 floats each) from 296, the frequency table at 240320, 4 gap bytes.
// Transmission record (200320 bytes): header, open and through readings from 296, frequencies at
// 160312, 4 gap bytes.

#include <QByteArray>
#include <QString>

#include "core/session.h"

namespace corvane {

constexpr qsizetype kCalHeaderSize = 296;
constexpr qsizetype kRefRecordSize = 280328;
constexpr qsizetype kTraRecordSize = 200320;
constexpr qsizetype kCalArrayBytes = 4 * (kMaxCalPoints + 1);  // 40004

constexpr qsizetype kCommentLengthOffset = 0;
constexpr qsizetype kCommentTextOffset = 1;
constexpr int kMaxCommentBytes = 255;
constexpr qsizetype kModeOffset = 256;
constexpr qsizetype kStepsOffset = 260;
constexpr qsizetype kStartOffset = 264;
constexpr qsizetype kStopOffset = 280;
constexpr qsizetype kDeletedOffset = 290;

constexpr qsizetype kRefOpenOffset = 296;
constexpr qsizetype kRefShortOffset = 80304;
constexpr qsizetype kRefLoadOffset = 160312;
constexpr qsizetype kRefFreqOffset = 240320;
constexpr qsizetype kTraOpenOffset = 296;
constexpr qsizetype kTraThroughOffset = 80304;
constexpr qsizetype kTraFreqOffset = 160312;

// Highest Steps a record may carry to be taken as a calibration set.
constexpr int kMaxUsableSteps = 9999;

// Comment text as stored: Latin-1, one '?' for each character outside it, cut to 255 bytes.
QByteArray commentBytes(const QString& comment);

// Header: writes 296 bytes at out / reads them from in.
void encodeHeader(const HeaderTypeCal& header, char* out);
HeaderTypeCal decodeHeader(const char* in);

// Whole records. The decoders read exactly one record from a buffer of at least the record size.
QByteArray encodeRefRecord(const RefCalibType& record);
QByteArray encodeTraRecord(const TraCalibType& record);
void decodeRefRecord(const char* in, RefCalibType& record);
void decodeTraRecord(const char* in, TraCalibType& record);

// Whether a header can describe a calibration set: Steps 0..9999, Start and Stop finite, Start < Stop.
// Records that fail are never made active.
bool isUsableCalibration(const HeaderTypeCal& header);

// Whether an encoded record of recordSize bytes (kRefRecordSize or kTraRecordSize) can be taken as a
// calibration set: a usable header, and finite readings and frequencies at its points 0 ... Steps (a
// damaged file can hold NaN or infinite floats where the correction needs numbers).
bool isUsableRecord(const char* record, qsizetype recordSize);

// Reads the Deleted flag or comment straight from encoded bytes (list and purge need no more).
bool recordIsDeleted(const char* record);

}  // namespace corvane
