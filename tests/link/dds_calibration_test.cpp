// The DDS clock: the Normal and Zero beat formulas, the zero-beat word, the commands of the DDS window
// and storing a clock into the settings file and the session together.

#include "link/dds_calibration.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/ini_file.h"
#include "core/session.h"
#include "core/startup_settings.h"

namespace corvane {
namespace {

TEST(DdsClock, NormalMethodRoundsTheWordAndDividesTheReadingByIt) {
    // N = 825955249 (from 825955249.23); 100.001 MHz measured.
    const std::optional<Extended> c = normalMethodClock(100.001L, 100.0L, 520.0L);
    ASSERT_TRUE(c);
    EXPECT_NEAR(static_cast<double>(*c), 100.001 * 4294967296.0 / 825955249.0, 1e-9);
    EXPECT_NEAR(static_cast<double>(*c), 520.0052, 0.0001);
    // The word is rounded where the sent one is truncated: at .5 and above they differ by one.
    EXPECT_EQ(ddsSentWord(100.0L, 520.0L), 825955249);
    EXPECT_FALSE(normalMethodClock(100, 0, 520));
    EXPECT_FALSE(normalMethodClock(100, 100, 0));
}

TEST(DdsClock, ZeroBeatStepsFromTheInitialWord) {
    ZeroBeatTuning z;
    EXPECT_NEAR(static_cast<double>(z.word()), 8259552.49, 1e-9);
    z.up(25);
    EXPECT_EQ(z.sentWord(), 8259527);
    EXPECT_NEAR(static_cast<double>(z.clockMHz()), 4294967296.0 / 8259527.49, 1e-9);
    EXPECT_NEAR(static_cast<double>(z.clockMHz()), 520.00158, 0.00001);
    z.down(50);  // a larger word: a lower clock
    EXPECT_EQ(z.sentWord(), 8259577);
    EXPECT_LT(z.clockMHz(), 520.0L);
}

TEST(DdsClock, ANewStandardFrequencyStartsFromItsOwnWord) {
    ZeroBeatTuning z;
    z.setStandardFrequency(10.0L, 520.0L);
    EXPECT_NEAR(static_cast<double>(z.word()), 82595524.923, 0.001);
    EXPECT_NEAR(static_cast<double>(z.clockMHz()), 520.0, 1e-9);
    z.up(1);
    EXPECT_NEAR(static_cast<double>(z.clockMHz()), 10 * 4294967296.0 / (82595524.923 - 1), 1e-6);
}

TEST(DdsClock, WindowCommands) {
    const auto test = ddsTestFrequencyLines(100.0L, 520.0L);
    ASSERT_TRUE(test);
    EXPECT_EQ(*test, (QList<QByteArray>{" 2\r", " 825955249\r", " 825955249\r", " 0\r", " 2\r", " 255\r", " 255\r"}));
    const auto standard = ddsStandardFrequencyLines(1.0L, 520.0L);
    ASSERT_TRUE(standard);
    EXPECT_EQ((*standard)[1], QByteArray(" 8259552\r"));
    EXPECT_EQ((*standard)[4], QByteArray(" 3\r"));
    EXPECT_FALSE(ddsTestFrequencyLines(100.0L, 0.0L));
}

TEST(DdsClock, StoringSetsTheFileAndTheSessionTogether) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("corvane.INI");
    auto session = Session::create();

    ASSERT_TRUE(storeDdsClock(*session, ini, 520.0026L));
    EXPECT_NEAR(static_cast<double>(session->DDSClockMain), 520.0026, 1e-12);
    // The next start reads the very same clock.
    const StartupSettings s = readStartupSettings(IniFile::load(ini));
    EXPECT_TRUE(s.refused.isEmpty());
    EXPECT_EQ(s.ddsClock, session->DDSClockMain);

    // A clock the settings file would refuse is not stored, and nothing changes.
    const Status refused = storeDdsClock(*session, ini, 780.0L);
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.error().contains(QStringLiteral("490 ... 600"))) << refused.error().toStdString();
    EXPECT_NEAR(static_cast<double>(session->DDSClockMain), 520.0026, 1e-12);
    EXPECT_NEAR(static_cast<double>(IniFile::load(ini).readReal("DDS", "Clock", 0)), 520.0026, 1e-12);

    // A file that cannot be written is named, and the session keeps its clock.
    const Status unwritable = storeDdsClock(*session, dir.filePath("missing/corvane.INI"), 500.0L);
    EXPECT_FALSE(unwritable);
    EXPECT_TRUE(unwritable.error().contains(QStringLiteral("missing"))) << unwritable.error().toStdString();
    EXPECT_NEAR(static_cast<double>(session->DDSClockMain), 520.0026, 1e-12);
}

}  // namespace
}  // namespace corvane
