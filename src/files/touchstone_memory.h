#pragma once

// A Touchstone file as a memory: the file's values become a sweep record that recalls exactly as a
// stored sweep, so a user can compare today's measurement with an old file or a simulator's model.
//
//   ".s1p"  S11 as a reflection sweep (Mode 1): Γ and everything derived from it (SWR, return loss
//           and its phase, R, X, |Z| and its phase). A one-port file this program wrote from S21
//           (its kind line reads "!2-port, 1-way ...") is a transmission sweep instead.
//   ".s2p"  S21 as a transmission sweep (Mode 0): S21, transmission loss and its phase.
//
// Values against another reference resistance than 50 Ω are converted to 50 Ω first (every value
// the program shows is against 50 Ω): S' = (S − ρ I)(I − ρ S)⁻¹ with ρ = (50 − R)/(50 + R), for one
// port Γ' = (Γ − ρ)/(1 − ρ Γ).
//
// The record's header: Steps is the number of points less one, Start and Stop the first and last
// frequency, and the show flags those given by the caller for the record's mode.

#include <QByteArray>
#include <QString>
#include <memory>

#include "core/result.h"
#include "core/session.h"
#include "files/touchstone_reader.h"

namespace corvane {

// The values against 50 Ω. A conversion that has no finite result (a value against which I − ρS
// cannot be inverted) is refused, naming the frequency.
Result<TouchstoneData> renormalizedTo50Ohms(const TouchstoneData& data);

// Whether the header of a one-port file says it holds S21 (this program's one-way transmission file).
bool isOneWayTransmissionFile(const QByteArray& bytes);

// What the record shows: the curve flags of the mode's header, as the chart's curve menu has them.
struct MemoryCurves {
    bool SWR = false, RL = false, PhRL = false, Z = false, PhaseZ = false, R = false, X = false;
    bool TL = false, PhTL = false;
};

// The record of a file already read (50 Ω values). `transmission` makes a one-port file an S21 sweep.
// A reflection coefficient of exactly 1 (an infinite impedance) is refused, naming its frequency.
Result<std::unique_ptr<MeasDataType>> touchstoneRecord(const TouchstoneData& data, bool transmission,
                                                       const MemoryCurves& curves);

// Reads the file's bytes (".s1p" or ".s2p" by the name's extension) into a record; the message says
// what is wrong with the file (the reader's "Line N: ..." included).
Result<std::unique_ptr<MeasDataType>> touchstoneMemoryFromBytes(const QByteArray& bytes, const QString& fileName,
                                                                const MemoryCurves& curves);
// The same from the file at path; the messages name the file.
Result<std::unique_ptr<MeasDataType>> loadTouchstoneMemory(const QString& path, const MemoryCurves& curves);

}  // namespace corvane
