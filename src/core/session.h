#pragma once

// Every record, constant and shared variable of the program lives here, in one object owned by
// main() and passed by reference. No globals: each test builds its own Session.
//
// Session is large (the sweep record alone holds several megabytes of per-point arrays), so it is
// always created on the heap with Session::create().

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

#include "core/extended.h"

namespace corvane {

// ---- Sizes -------------------------------------------------------------------------------------

constexpr int kMaxSteps = 8000;       // N: a sweep has at most 8001 points (StepsToScan <= 8000)
constexpr int kMaxCalPoints = 10000;  // M: calibration arrays hold 10001 points
constexpr int kRawWords = 40001;      // RawData [0..40000]
constexpr int kRawBytes = 80001;      // tmpRaw  [0..80000]
constexpr int kMarkerSlots = 11;      // marker tables [0..10]

// ---- Constants -----------------------------------------------------------------------------------

constexpr int CalibSteps = 2000;        // steps assumed for a user calibration set at start-up
constexpr int DefaultCalibSteps = 100;  // steps of the built-in default calibration sets

// Cartesian chart layer numbers, shared by the display, marker and grid code.
constexpr int SWRLayer = 1;
constexpr int RLLayer = 2;
constexpr int ZLayer = 3;
constexpr int PhaseRLLayer = 4;
constexpr int RLayer = 5;
constexpr int XLayer = 6;
constexpr int PhaseTLLayer = 7;
constexpr int TLLayer = 8;
constexpr int PhaseZLayer = 9;
constexpr int RHOLayer = 10;
constexpr int MarkerLayer = 11;
constexpr int GridLayer = 12;
constexpr int LabelsLayer = 13;

constexpr Extended LightSpeed = 299.792L;  // m/us: 299.792 / f[MHz] is a wavelength in metres

// Instrument mode numbers.
constexpr int kModeTransmission = 0;
constexpr int kModeReflection = 1;
constexpr int kModeGenerator = 2;
constexpr int kModeTransmissionExtender = 6;
constexpr int kModeReflectionExtender = 7;

// ---- Calibration set records (byte layout: calibration/cal_record.h) --------------------------------

struct HeaderTypeCal {
    QString Comment;         // at most 255 Latin-1 bytes when stored
    std::int32_t Mode = 0;   // 0, 1, 6 or 7
    std::int32_t Steps = 0;  // the set holds Steps + 1 points
    Extended Start = 0;      // MHz
    Extended Stop = 0;       // MHz
    bool Deleted = false;
};

using CalArray = std::array<float, kMaxCalPoints + 1>;
using CalReIm = std::array<CalArray, 2>;  // [0] real, [1] imaginary

struct RefCalibType {
    HeaderTypeCal Header;
    CalReIm OpenReIm{};
    CalReIm ShortReIm{};
    CalReIm LoadReIm{};
    CalArray Freq{};
};

struct TraCalibType {
    HeaderTypeCal Header;
    CalReIm OpenReIm{};
    CalReIm ThroughReIm{};
    CalArray Freq{};
};

// ---- The sweep record ------------------------------------------------------------------------------

struct HeaderTypeMeas {
    std::int32_t Mode = 0;
    std::int32_t Steps = 0;
    Extended Start = 0;
    Extended Stop = 0;
    bool ShowSWR = false;
    bool ShowRL = false;
    bool ShowPhRL = false;
    bool ShowZ = false;
    bool ShowPhaseZ = false;
    bool ShowR = false;
    bool ShowX = false;
    bool ShowTL = false;
    bool ShowPhTL = false;
};

template <typename T>
using PointArray = std::array<T, kMaxSteps + 1>;
template <typename T>
using PointReIm = std::array<PointArray<T>, 2>;
using RefArray = std::array<std::array<Extended, kMaxCalPoints + 1>, 2>;

struct MeasDataType {
    HeaderTypeMeas Header;
    PointReIm<double> ReIm{};       // uncorrected reading (single-precision values)
    PointArray<double> Freq{};      // MHz
    PointReIm<Extended> RhoReIm{};  // corrected reflection coefficient
    PointArray<Extended> SWR{};
    PointArray<Extended> RL{};       // dB, negative for |rho| < 1
    PointArray<Extended> PhaseRL{};  // degrees
    PointArray<Extended> R{};        // ohms
    PointArray<Extended> X{};        // ohms
    PointArray<Extended> Z{};        // ohms
    PointArray<Extended> PhaseZ{};   // degrees
    PointArray<Extended> TL{};       // dB
    PointReIm<Extended> RHOTra{};    // corrected S21
    PointArray<Extended> PhaseTL{};  // degrees
    RefArray RefOpen{};              // standards interpolated to each point
    RefArray RefShort{};
    RefArray RefLoad{};
    RefArray TraOpen{};
    RefArray TraThrough{};

    // Clears the record to zero, as at the start of each sweep.
    void clear();
    // Clears only the fields a sweep of the given kind fills, keeping the other mode's fields.
    void clearReflection();
    void clearTransmission();
};

// ---- Marker tables -------------------------------------------------------------------------------

struct MarkType {
    std::array<int, kMarkerSlots> Nr{};
    std::array<int, kMarkerSlots> atLine{};
    std::array<bool, kMarkerSlots> InUse{};
    std::array<double, kMarkerSlots> f{};
    std::array<double, kMarkerSlots> SWR{};
    std::array<double, kMarkerSlots> RL{};
    std::array<double, kMarkerSlots> R{};
    std::array<double, kMarkerSlots> X{};
    std::array<double, kMarkerSlots> Z{};
    std::array<double, kMarkerSlots> PhZ{};
    std::array<double, kMarkerSlots> PhRL{};
    std::array<double, kMarkerSlots> TL{};
    std::array<double, kMarkerSlots> PhTL{};
};

struct MarkSCType {
    std::array<int, kMarkerSlots> Nr{};
    std::array<double, kMarkerSlots> atLine{};
    std::array<bool, kMarkerSlots> InUse{};
    std::array<double, kMarkerSlots> freq{};
    std::array<double, kMarkerSlots> re{};
    std::array<double, kMarkerSlots> im{};
    std::array<double, kMarkerSlots> Z50r{};
    std::array<double, kMarkerSlots> Z50i{};
    std::array<double, kMarkerSlots> Zr{};
    std::array<double, kMarkerSlots> Zi{};
};

// Polar reflection data for the Touchstone writer.
struct S1pType {
    PointArray<double> Freq{};
    PointArray<double> RHOPolVect{};
    PointArray<double> RHOPolPi{};
};

// ---- The shared state ----------------------------------------------------------------------------

class Session {
public:
    static std::unique_ptr<Session> create() { return std::unique_ptr<Session>(new Session()); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Sweep definition
    int StepsToScan = 800;
    Extended SweepStart = 0.01L;
    Extended SweepStop = 200.0L;
    Extended SweepCenter = 100.005L;
    Extended SweepSpan = 199.99L;  // full width, stop - start, wherever it is set (start-up included)

    // Measurement state
    MeasDataType MeasData;
    std::array<std::uint16_t, kRawWords> RawData{};
    std::array<std::uint8_t, kRawBytes> tmpRaw{};
    std::uint32_t AntallMottatteTegn = 0;
    bool Measuring = false;
    bool GettingData = false;
    bool DisplayData = false;
    bool FirstSweepDone = false;
    bool Extender = false;
    Extended DDSClockMain = 520.0L;
    int paDelay = 300;
    QString InstalledPath;  // data folder base, with trailing '/'
    QString FileName;       // the settings file is this path with ".INI"
    bool MeasCableLength = false;
    bool MeasVelocity = false;
    bool MinSWR = false;
    bool KeepS11S21 = false;  // "Measure/View s11&s21": keep the other mode's fields between sweeps

    // Calibration state
    RefCalibType RefCal;
    TraCalibType TraCal;
    int RefCalibSet = -1;
    int TraCalibSet = -1;
    int CalSetRef = -1;
    int CalSetTra = -1;
    int CalibStepsR = DefaultCalibSteps;
    int CalibStepsT = DefaultCalibSteps;
    Extended CalibrationStart = 0;
    Extended CalibrationStop = 0;
    int CalSett = 0;  // 0 tra open, 1 through, 2 ref open, 3 short, 4 load
    int Mode = 0;     // mode of the calibration sweep being taken
    bool OpenR = false;
    bool ShortR = false;
    bool LoadR = false;
    bool ThroughT = false;
    bool OpenT = false;

    // Display state (colours are 0x00BBGGRR)
    int ColSWR = 0, ColPhase = 0, ColZ = 0, ColRL_TL = 0, ColX = 0, ColR = 0;
    int ColC = 0, ColS = 0, ColDS = 0, ColSG1 = 0, ColSG2 = 0;
    bool GridOn = false;
    int ZoomLevel = 120;
    MarkType Markers;
    MarkSCType MarkersSC;
    int MarkerNo = 0;
    int LabelLinjeV = 99;
    int LabelLinjeH = 99;
    double lblSmithY = 1.23;

    // Clears the marker tables and label positions, as before each sweep.
    void resetMarkers();

private:
    Session() = default;
};

}  // namespace corvane
