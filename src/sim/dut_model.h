#pragma once

// Devices under test of the simulated instrument.
//
// A device is named by a short text, the same everywhere (the GUI's "Simulator" menu,
// `corvane --simulate=DEVICE`, `corvane-sim --dut DEVICE`):
//
//   open, short, load            ideal calibration standards (Γ = +1, −1, 0)
//   through                      ideal zero-length through between the ports
//   isolation                    nothing connected (ports open)
//   r:OHMS                       resistor to ground, OHMS >= 0
//   rlc:R,L_uH,C_pF              series R, L, C to ground (L 0 = no inductor, C 0 = no capacitor)
//   prlc:R,L_uH,C_pF             parallel R, L, C to ground (a value 0 = that element absent)
//   line:LENGTH_m,VF,Z0,END      transmission line, END open, short or load (50 Ω)
//   xtal:FS_MHz,RM,CM_fF,C0_pF   quartz crystal: series Rm, Lm, Cm (Lm from FS and Cm) beside C0
//   antenna:F0_MHz               antenna-like resonator near F0 (about 40 Ω at resonance)
//   filter:F0_MHz,BW_MHz         three-resonator band-pass filter, centre F0, 3 dB bandwidth BW
//                                (3 dB below its transmission at F0)
//   atten:DB                     matched attenuator, 0 ... 120 dB
//   attmis:DB,R,C_pF             the attenuator followed by a mismatch: R in parallel with C from its
//                                second port to ground (R 0 = no resistor, C 0 = no capacitor)
//
// Every device answers both questions the instrument can ask:
//   reflection   the device's Γ seen at the DUT port with the DET port terminated in 50 Ω:
//                one-ports give their own Γ; `through` and `atten` look like a load (the far port's
//                50 Ω); `isolation` looks like an open; `filter` gives its S11; `line` is the line
//                with its far END.
//   transmission S21 from the DUT port to the DET port: one-ports (open, short, load, r, rlc, prlc,
//                antenna) and `isolation` give 0 (only the instrument's own leakage remains);
//                `through` 1; `atten` 10^(−DB/20); `filter` its S21; `line` the line connected between
//                the ports (END is not used); `xtal` the crystal in series between the ports.
//
// Turned around (its two ports swapped between the DUT and DET connectors, as for the second pass
// of a two-port measurement) a device answers with its S22 and S12 instead. `attmis` is the one
// device that differs from its own mirror image: with a = 10^(−DB/20), y = 50 Ω · (1/R + jωC),
// Γm = −y / (2 + y) and Tm = 2 / (2 + y) (the shunt element between 50 Ω ports) its S-parameters are
//     S11 = a²·Γm,  S21 = S12 = a·Tm,  S22 = Γm.
// Every other device is taken as the same both ways round (the two-ports are symmetric; a one-port
// keeps the single connection the model gives it).
//
// Units: frequency in MHz, impedance in ohms, reference impedance 50 Ω. Frequencies below 1 Hz are
// taken as 1 Hz, so capacitors never divide by zero.
//
// Each value must be a finite number within the range of a real part (R, L and C up to 1e12 Ω,
// 1e9 µH and 1e12 pF; a line up to 100 km long with VF in (0, 1] and Z0 within 1 ... 10000 Ω; a
// crystal's Cm within 0.001 ... 1e6 fF; frequencies within 0.001 ... 10000 MHz): inside these every
// formula below stays finite. Anything else is refused with a message naming the value.

#include <QString>
#include <QStringList>
#include <array>
#include <complex>

namespace corvane {

enum class DutKind {
    Open,
    Short,
    Load,
    Through,
    Isolation,
    Resistor,
    SeriesRlc,
    ParallelRlc,
    Line,
    Crystal,
    Antenna,
    Filter,
    Attenuator,
    AttenuatorMismatch,
};

// Far end of a `line:` device.
enum class LineEnd { Open, Short, Load };

struct DutSpec {
    DutKind kind = DutKind::Antenna;
    // Parameters in the order of the device's name (units as in the name), unused ones 0.
    std::array<double, 4> values{14.2, 0.0, 0.0, 0.0};
    LineEnd lineEnd = LineEnd::Open;                // only for DutKind::Line
    QString name = QStringLiteral("antenna:14.2");  // the name as parsed (trimmed, lower case)
};

constexpr double kReferenceOhms = 50.0;
inline constexpr const char* kDefaultDut = "antenna:14.2";

// Parses a device name. On failure returns false, leaves *device unchanged and puts into *error (when
// given) what is wrong followed by the list of accepted forms (dutFormsText()).
bool parseDut(const QString& text, DutSpec* device, QString* error);

// The accepted forms, one per line, for messages and --help.
QString dutFormsText();

// A few ready-made device names (the GUI's "Simulator" menu offers these); each one parses.
QStringList dutExamples();

// Reflection coefficient Γ at the DUT port, and S21 from DUT to DET port, at fMHz (see above).
std::complex<double> dutReflection(const DutSpec& device, double fMHz);
std::complex<double> dutTransmission(const DutSpec& device, double fMHz);

// The four S-parameters of the device at fMHz: S11 and S21 are the two values above; S22 and S12
// are what the device answers turned around.
struct DutSParameters {
    std::complex<double> s11, s21, s12, s22;
};
DutSParameters dutSParameters(const DutSpec& device, double fMHz);

}  // namespace corvane
