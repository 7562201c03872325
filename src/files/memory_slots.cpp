/*
 * Keeps sweep records on the heap, one owning pointer per slot, with null meaning empty. Access by
 * slot number goes through valid() first, so a number out of range never indexes the array. A
 * pointer from record() dangles once its slot is refilled or cleared.
 */
#include "files/memory_slots.h"

namespace corvane {

bool MemorySlots::holds(int slot) const { return valid(slot) && m_slots[slot] != nullptr; }

const MeasDataType* MemorySlots::record(int slot) const { return valid(slot) ? m_slots[slot].get() : nullptr; }

void MemorySlots::store(int slot, const MeasDataType& meas, Extended shownLow, Extended shownHigh) {
    if (!valid(slot)) return;
    // Copied straight onto the heap: a temporary record would put megabytes on the stack.
    auto copy = std::make_unique<MeasDataType>(meas);
    copy->Header.Start = shownLow;
    copy->Header.Stop = shownHigh;
    // The old record is freed only here, after the copy is complete, so meas may even be this
    // slot's own record.
    m_slots[slot] = std::move(copy);
}

// Takes ownership: a null record empties the slot, and with an invalid slot number the record is
// destroyed.
void MemorySlots::put(int slot, std::unique_ptr<MeasDataType> record) {
    if (valid(slot)) m_slots[slot] = std::move(record);
}

void MemorySlots::clear(int slot) {
    if (valid(slot)) m_slots[slot].reset();
}

void MemorySlots::clearAll() {
    for (auto& s : m_slots) s.reset();
}

int MemorySlots::firstEmpty() const {
    for (int i = 0; i < kMemorySlots; ++i)
        if (!m_slots[i]) return i;
    return -1;
}

RecallMode recallModeOf(int headerMode) {
    switch (headerMode) {
        case kModeTransmission:
        case kModeTransmissionExtender:
            return RecallMode::Transmission;
        case kModeReflection:
        case kModeReflectionExtender:
            return RecallMode::Reflection;
        default:
            return RecallMode::Current;
    }
}

}  // namespace corvane
