#pragma once

// Telling well-formed UTF-8 from other bytes, without decoding: shared by the settings file (which
// keeps lines that are not text as bytes) and the file names taken from the command line.

#include <QtGlobal>

namespace corvane {

// The length (1 ... 4) of the well-formed UTF-8 sequence at p, of which `available` bytes can be
// read; 0 when the bytes there are not one (a stray continuation byte, an overlong form, a surrogate,
// a code point above U+10FFFF, or a sequence cut short).
inline int utf8SequenceAt(const unsigned char* p, qsizetype available) {
    if (available <= 0) return 0;
    const unsigned char c = p[0];
    if (c < 0x80) return 1;
    int extra = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        extra = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
        extra = 2;
        if (c == 0xE0) low = 0xA0;   // no overlong forms
        if (c == 0xED) high = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        extra = 3;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (available <= extra) return 0;
    if (p[1] < low || p[1] > high) return 0;
    for (int k = 2; k <= extra; ++k)
        if ((p[k] & 0xC0) != 0x80) return 0;
    return extra + 1;
}

}  // namespace corvane
