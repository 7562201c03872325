#pragma once

// The five memories M1 ... M5: each holds a complete copy of a sweep record, or nothing. A stored
// sweep keeps the frequency range that was on screen (the chart's X axis, which is narrower than
// the sweep when the user has zoomed) in its header's Start and Stop, so a recall shows the same
// view again. Memories live in memory only; nothing here is written to disk.
//
// A record is several megabytes, so a slot holds one only while it is in use.

#include <array>
#include <memory>

#include "core/session.h"

namespace corvane {

constexpr int kMemorySlots = 5;

class MemorySlots {
public:
    // Slots are numbered 0 ... 4 (M1 ... M5); another number holds nothing and changes nothing.
    bool holds(int slot) const;
    // The stored record, nullptr for an empty slot.
    const MeasDataType* record(int slot) const;
    // A copy of the sweep record whose Start and Stop are the range on screen.
    void store(int slot, const MeasDataType& meas, Extended shownLow, Extended shownHigh);
    // A record made elsewhere (a file read into the memory).
    void put(int slot, std::unique_ptr<MeasDataType> record);
    void clear(int slot);
    void clearAll();
    // The first slot that holds nothing, -1 when all five are in use.
    int firstEmpty() const;

private:
    static bool valid(int slot) { return slot >= 0 && slot < kMemorySlots; }
    std::array<std::unique_ptr<MeasDataType>, kMemorySlots> m_slots;
};

// The mode a recalled record is shown in, by its header's Mode: transmission for 0 and 6 (the
// extender's transmission), reflection for 1 and 7, and the mode that is on for anything else.
enum class RecallMode { Transmission, Reflection, Current };
RecallMode recallModeOf(int headerMode);

}  // namespace corvane
