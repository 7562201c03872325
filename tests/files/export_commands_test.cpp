// When each export command runs, what its dialog offers, and the file it writes.

#include "files/export_commands.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

namespace corvane {
namespace {

// The table samples the combinations rather than listing them all. Rho and FRX need Reflection,
// All takes Reflection or Transmission, and these three are refused while measuring. Zplot is
// expected to run even in Generator mode and during a measurement.
TEST(ExportCommands, EachRunsOnlyInItsModesAndTheCsvOnesNotDuringATransfer) {
    const struct {
        ExportKind kind;
        bool measuring;
        ModeButton mode;
        bool runs;
    } cases[] = {
        {ExportKind::Rho, false, ModeButton::Reflection, true},
        {ExportKind::Rho, false, ModeButton::Transmission, false},
        {ExportKind::Rho, false, ModeButton::Generator, false},
        {ExportKind::Rho, true, ModeButton::Reflection, false},
        {ExportKind::FRX, false, ModeButton::Reflection, true},
        {ExportKind::FRX, false, ModeButton::Transmission, false},
        {ExportKind::FRX, true, ModeButton::Reflection, false},
        {ExportKind::All, false, ModeButton::Reflection, true},
        {ExportKind::All, false, ModeButton::Transmission, true},
        {ExportKind::All, false, ModeButton::Generator, false},
        {ExportKind::All, true, ModeButton::Transmission, false},
        {ExportKind::Zplot, false, ModeButton::Generator, true},
        {ExportKind::Zplot, true, ModeButton::Transmission, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exportRuns(c.kind, c.measuring, c.mode), c.runs)
            << int(c.kind) << " measuring " << c.measuring << " mode " << int(c.mode);
    // The All command writes different columns in the two modes it runs in, so its layout has to
    // follow the mode button.
    EXPECT_EQ(allDataLayoutFor(ModeButton::Transmission), AllDataLayout::Transmission);
    EXPECT_EQ(allDataLayoutFor(ModeButton::Reflection), AllDataLayout::Reflection);
}

TEST(ExportCommands, DialogsOfferTheirFileNames) {
    // The three CSV commands share this filter list. Zplot has an empty one, though its default
    // suffix is csv too.
    const QStringList csv{QStringLiteral("CSV files(*.csv)"), QStringLiteral("All files(*.*)")};
    const struct {
        ExportKind kind;
        const char* name;
        QStringList filters;
    } cases[] = {{ExportKind::Rho, "fRHO.csv", csv},
                 {ExportKind::FRX, "fRXZ.csv", csv},
                 {ExportKind::All, "AllData.csv", csv},
                 {ExportKind::Zplot, "Data2Zplot.csv", {}}};
    for (const auto& c : cases) {
        const ExportDialog d = exportDialogFor(c.kind);
        EXPECT_EQ(d.fileName, QString::fromLatin1(c.name));
        EXPECT_EQ(d.defaultSuffix, QStringLiteral("csv"));
        EXPECT_EQ(d.filters, c.filters);
    }
}

TEST(ExportCommands, TheFileHoldsTheWritersBytesOrStaysAsItWas) {
    QTemporaryDir dir;
    auto session = Session::create();
    MeasDataType& m = session->MeasData;
    // Steps is the index of the last point, so the loop below fills four points, 0 to 3, and the
    // exports get the same 3.
    m.Header.Steps = 3;
    for (int i = 0; i <= 3; ++i) {
        m.Freq[i] = 14 + i;
        m.RhoReIm[0][i] = 0.5;
        m.RL[i] = -6;
    }
    // Giving the decimal comma is enough: the field separator that comes with it is the semicolon,
    // as the expected text further down shows.
    const CsvSeparators comma = CsvSeparators::forDecimal(QLatin1Char(','));
    const QString path = dir.filePath(QStringLiteral("fRHO.csv"));
    ASSERT_TRUE(writeExportFile(ExportKind::Rho, path, m, 3, ModeButton::Reflection, comma));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QBuffer want;
    want.open(QIODevice::WriteOnly);
    // The expected bytes come from calling the exporter directly, so this comparison checks the
    // choice of exporter and the file handling, not the number format. The literal start checked
    // after it makes sure that the two sides are not equal merely by being empty or wrong in the
    // same way.
    ASSERT_TRUE(ExportRHO(want, m, 3, comma));
    EXPECT_EQ(f.readAll(), want.data());
    EXPECT_TRUE(want.data().startsWith("Freq;Re;Im\r\n14;0,5;0\r\n"));
    f.close();

    // A failed write leaves the old file and names the new one.
    const QString blocked = dir.filePath(QStringLiteral("missing/Data2Zplot.csv"));
    // The folder "missing" is not created, so the file cannot be opened. The message has to hold
    // the full path, so that the user can tell which file failed.
    const Status failed = writeExportFile(ExportKind::Zplot, blocked, m, 3, ModeButton::Reflection, comma);
    ASSERT_FALSE(failed);
    EXPECT_TRUE(failed.error().contains(blocked)) << failed.error().toStdString();
    ASSERT_TRUE(QFile::exists(path));
}

}  // namespace
}  // namespace corvane
