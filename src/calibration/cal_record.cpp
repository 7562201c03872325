/*
 * Turns calibration records into bytes and back at fixed offsets, and judges whether encoded bytes
 * can serve as a calibration set. The record functions build on the header functions and on small
 * helpers that move integers, float arrays and real/imaginary row pairs in little-endian order.
 * Decoding does not validate, so isUsableRecord has to be asked before a decoded record is relied
 * on. No state is kept between calls.
 */
#include "calibration/cal_record.h"

#include <QList>
#include <QtEndian>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/extended80.h"

namespace corvane {

static_assert(std::numeric_limits<float>::is_iec559, "calibration records hold IEEE single floats");
// Ties the last array and the 4 gap bytes to the record size: 240320 + 40004 + 4 = 280328, and for
// transmission 160312 + 40004 + 4 = 200320.
static_assert(kRefFreqOffset + kCalArrayBytes + 4 == kRefRecordSize);
static_assert(kTraFreqOffset + kCalArrayBytes + 4 == kTraRecordSize);
// Each reading takes two arrays, 80008 bytes, so 296 + 80008 = 80304 and so on. isUsableRecord
// walks the arrays without using these offsets, and therefore needs them to have no gaps between
// them.
static_assert(kRefOpenOffset == kCalHeaderSize && kRefShortOffset == kRefOpenOffset + 2 * kCalArrayBytes &&
              kRefLoadOffset == kRefShortOffset + 2 * kCalArrayBytes &&
              kRefFreqOffset == kRefLoadOffset + 2 * kCalArrayBytes);
static_assert(kTraOpenOffset == kCalHeaderSize && kTraThroughOffset == kTraOpenOffset + 2 * kCalArrayBytes &&
              kTraFreqOffset == kTraThroughOffset + 2 * kCalArrayBytes);

namespace {

void putInt32(char* out, std::int32_t v) { qToLittleEndian<qint32>(v, out); }
std::int32_t getInt32(const char* in) { return qFromLittleEndian<qint32>(in); }

// The float's bits travel as a 32-bit integer, so the byte order is fixed on any host and the
// value comes back bit for bit. Element k sits at byte 4 * k.
void putFloats(char* out, const CalArray& values) {
    for (std::size_t k = 0; k < values.size(); ++k)
        qToLittleEndian<quint32>(std::bit_cast<quint32>(values[k]), out + 4 * k);
}

void getFloats(const char* in, CalArray& values) {
    for (std::size_t k = 0; k < values.size(); ++k)
        values[k] = std::bit_cast<float>(qFromLittleEndian<quint32>(in + 4 * k));
}

void putRows(char* out, const CalReIm& rows) {
    putFloats(out, rows[0]);
    putFloats(out + kCalArrayBytes, rows[1]);
}

void getRows(const char* in, CalReIm& rows) {
    getFloats(in, rows[0]);
    getFloats(in + kCalArrayBytes, rows[1]);
}

}  // namespace

QByteArray commentBytes(const QString& comment) {
    QByteArray bytes;
    // Going by code points makes a character outside the 16-bit range one '?' instead of two. "10
    // kΩ" is stored as "10 k?", while "µ" (0xB5) keeps its own byte.
    for (char32_t c : comment.toUcs4()) {
        // The limit is what the single length byte can express, and it keeps the text from running
        // into Mode at offset 256.
        if (bytes.size() == kMaxCommentBytes) break;
        bytes.append(c <= 0xFF ? static_cast<char>(c) : '?');
    }
    return bytes;
}

void encodeHeader(const HeaderTypeCal& header, char* out) {
    // Clears the gaps and the unused part of the comment field first, so no leftover bytes of the
    // buffer reach the file.
    std::memset(out, 0, kCalHeaderSize);
    const QByteArray text = commentBytes(header.Comment);
    out[kCommentLengthOffset] = static_cast<char>(text.size());
    std::memcpy(out + kCommentTextOffset, text.constData(), text.size());
    putInt32(out + kModeOffset, header.Mode);
    putInt32(out + kStepsOffset, header.Steps);
    writeExtended80(header.Start, reinterpret_cast<std::uint8_t*>(out + kStartOffset));
    writeExtended80(header.Stop, reinterpret_cast<std::uint8_t*>(out + kStopOffset));
    out[kDeletedOffset] = header.Deleted ? 1 : 0;
}

HeaderTypeCal decodeHeader(const char* in) {
    HeaderTypeCal header;
    // Without the unsigned cast, a length of 200 would read as -56 where char is signed. Any value
    // from 0 to 255 stays inside the comment field, even in a damaged record.
    const int length = static_cast<unsigned char>(in[kCommentLengthOffset]);
    header.Comment = QString::fromLatin1(in + kCommentTextOffset, length);
    header.Mode = getInt32(in + kModeOffset);
    header.Steps = getInt32(in + kStepsOffset);
    header.Start = readExtended80(reinterpret_cast<const std::uint8_t*>(in + kStartOffset));
    header.Stop = readExtended80(reinterpret_cast<const std::uint8_t*>(in + kStopOffset));
    header.Deleted = in[kDeletedOffset] != 0;
    return header;
}

QByteArray encodeRefRecord(const RefCalibType& record) {
    // The zero fill supplies the 4 gap bytes at the end, which no later step writes.
    QByteArray bytes(kRefRecordSize, '\0');
    char* out = bytes.data();
    encodeHeader(record.Header, out);
    putRows(out + kRefOpenOffset, record.OpenReIm);
    putRows(out + kRefShortOffset, record.ShortReIm);
    putRows(out + kRefLoadOffset, record.LoadReIm);
    putFloats(out + kRefFreqOffset, record.Freq);
    return bytes;
}

QByteArray encodeTraRecord(const TraCalibType& record) {
    QByteArray bytes(kTraRecordSize, '\0');
    char* out = bytes.data();
    encodeHeader(record.Header, out);
    putRows(out + kTraOpenOffset, record.OpenReIm);
    putRows(out + kTraThroughOffset, record.ThroughReIm);
    putFloats(out + kTraFreqOffset, record.Freq);
    return bytes;
}

// The caller must supply a full record; the offsets are read with no length check.
void decodeRefRecord(const char* in, RefCalibType& record) {
    record.Header = decodeHeader(in);
    getRows(in + kRefOpenOffset, record.OpenReIm);
    getRows(in + kRefShortOffset, record.ShortReIm);
    getRows(in + kRefLoadOffset, record.LoadReIm);
    getFloats(in + kRefFreqOffset, record.Freq);
}

void decodeTraRecord(const char* in, TraCalibType& record) {
    record.Header = decodeHeader(in);
    getRows(in + kTraOpenOffset, record.OpenReIm);
    getRows(in + kTraThroughOffset, record.ThroughReIm);
    getFloats(in + kTraFreqOffset, record.Freq);
}

// Steps is the index of the last point, so 0 means a single point. The comparisons reject NaN and
// infinite limits as well as an empty or reversed range.
bool isUsableCalibration(const HeaderTypeCal& header) {
    return header.Steps >= 0 && header.Steps <= kMaxUsableSteps && std::isfinite(header.Start) &&
           std::isfinite(header.Stop) && header.Start < header.Stop;
}

bool isUsableRecord(const char* record, qsizetype recordSize) {
    const HeaderTypeCal header = decodeHeader(record);
    // Must come first: it bounds Steps, which is the limit of the inner loop below and would
    // otherwise let a damaged value read past an array.
    if (!isUsableCalibration(header)) return false;
    // The arrays follow the header back to back: readings row by row, then the frequencies.
    const qsizetype arrays = (recordSize - kCalHeaderSize - 4) / kCalArrayBytes;
    // Gives (280328 - 296 - 4) / 40004 = 7 arrays for reflection, three row pairs and the
    // frequencies, and 5 for transmission. Values beyond point Steps are not looked at, so they
    // cannot disqualify a record.
    for (qsizetype a = 0; a < arrays; ++a) {
        const char* values = record + kCalHeaderSize + a * kCalArrayBytes;
        for (int k = 0; k <= header.Steps; ++k)
            if (!std::isfinite(std::bit_cast<float>(qFromLittleEndian<quint32>(values + 4 * k)))) return false;
    }
    return true;
}

// Has to agree with decodeHeader that any nonzero byte means deleted; otherwise the lists and the
// purge would treat the same record differently.
bool recordIsDeleted(const char* record) { return record[kDeletedOffset] != 0; }

}  // namespace corvane
