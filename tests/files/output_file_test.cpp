// Where writeOutputFile puts the bytes for every kind of target: a new or regular file is replaced
// atomically, a device or FIFO is written to directly and stays what it was, "-" is standard output
// where it means that, and a folder is refused.

#include "files/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <optional>
#include <thread>

#include "core/quit_signals.h"

namespace corvane {
namespace {

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

mode_t fileType(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// Standard output of this process sent to a file while `write` runs; the bytes it got, when it is a
// regular file.
struct CapturedOutput {
    Status status;
    QByteArray bytes;
};

CapturedOutput captureStandardOutput(const QString& file, const std::function<Status()>& write) {
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ::dup2(fd, STDOUT_FILENO);
    ::close(fd);
    CapturedOutput out{write(), {}};
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    if (fileType(file) == S_IFREG) out.bytes = fileBytes(file);
    return out;
}

struct OutputFile : ::testing::Test {
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    // Names in the folder other than `keep`: a temporary file left behind shows here.
    QStringList othersThan(const QStringList& keep) const {
        QStringList names = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString& k : keep) names.removeAll(k);
        return names;
    }
};

const QByteArray kContent = "! a file\r\n1.0    0.5    -12\r\n";

TEST_F(OutputFile, EachKindOfTargetIsWrittenAsItsKindAsksAndStaysWhatItWas) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const struct {
        const char* what;
        QString target;
        DashName dash;
        OutputKind kind;    // when it can be written
        const char* error;  // the end of the message, empty when it succeeds
        mode_t typeAfter;
    } cases[] = {
        {"a new file", path("new.s1p"), DashName::StandardOutput, OutputKind::ReplacedFile, "", S_IFREG},
        {"the null device", QStringLiteral("/dev/null"), DashName::File, OutputKind::DirectWrite, "", S_IFCHR},
        {"a full device", QStringLiteral("/dev/full"), DashName::StandardOutput, OutputKind::DirectWrite,
         "Cannot write /dev/full: No space left on device", S_IFCHR},
        {"a folder", path("folder"), DashName::File, OutputKind::ReplacedFile, "/folder: it is a folder.", S_IFDIR},
        {"a file in a missing folder", path("missing/a.csv"), DashName::File, OutputKind::ReplacedFile,
         "/missing/a.csv: the folder ", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Result<OutputKind> kind = outputKindOf(c.target, c.dash);
        const Status written = writeOutputFile(c.target, kContent, c.dash);
        if (*c.error == 0) {
            ASSERT_TRUE(kind.ok()) << kind.error().toStdString();
            EXPECT_EQ(*kind, c.kind);
            EXPECT_TRUE(written.ok()) << written.error().toStdString();
        } else {
            EXPECT_FALSE(written.ok());
            EXPECT_TRUE(written.error().contains(QLatin1String(c.error))) << written.error().toStdString();
            EXPECT_TRUE(written.error().startsWith(QLatin1String("Cannot write "))) << written.error().toStdString();
            if (kind.ok()) {
                EXPECT_EQ(*kind, c.kind);
            }
        }
        EXPECT_EQ(fileType(c.target), c.typeAfter);
    }
    EXPECT_EQ(fileBytes(path("new.s1p")), kContent);
    EXPECT_EQ(othersThan({"new.s1p", "fifo", "folder"}), QStringList());
}

TEST_F(OutputFile, AFifoIsWrittenToItsReaderAndAReaderThatLeavesIsAWriteError) {
    const QString fifo = path("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(*outputKindOf(fifo, DashName::File), OutputKind::DirectWrite);

    QByteArray received;
    std::thread reader([&] {
        QFile f(fifo);
        if (f.open(QIODevice::ReadOnly)) received = f.readAll();
    });
    const Status written = writeOutputFile(fifo, kContent);
    reader.join();
    EXPECT_TRUE(written.ok()) << written.error().toStdString();
    EXPECT_EQ(received, kContent);
    EXPECT_EQ(fileType(fifo), mode_t(S_IFIFO));

    // A reader that closes without reading: more than the pipe holds cannot be written, and the
    // writer is told so instead of being ended by SIGPIPE.
    std::thread leaver([&] {
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
    });
    const Status cut = writeOutputFile(fifo, QByteArray(4 << 20, 'x'));
    leaver.join();
    EXPECT_FALSE(cut.ok());
    EXPECT_TRUE(cut.error().startsWith(QStringLiteral("Cannot write %1: ").arg(fifo))) << cut.error().toStdString();
    EXPECT_EQ(fileType(fifo), mode_t(S_IFIFO));
    EXPECT_EQ(othersThan({"fifo"}), QStringList());
}

// The program catches Ctrl+C to end through its own exit path; a write that waits outside the event
// loop for a FIFO's reader, or for room in it, must still give up when the user stops the program.
TEST_F(OutputFile, AWriteThatWaitsForAFifoEndsWhenTheUserStopsTheProgram) {
    const QString fifo = path("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        const char* what;
        bool reader;  // a reader that opens the FIFO and never reads
        const char* message;
    } cases[] = {
        {"nobody reads", false, ": stopped while waiting for a reader."},
        {"the reader reads nothing", true, ": stopped before the end."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QuitSignals quit;
        ASSERT_TRUE(quit.installed());
        const int reader =
            c.reader ? ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
        std::optional<Status> written;
        std::thread writer([&] { written = writeOutputFile(fifo, QByteArray(4 << 20, 'x')); });
        ::raise(SIGINT);  // caught: the program's handler runs, nothing ends
        writer.join();
        if (reader >= 0) ::close(reader);
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(written->error(), QStringLiteral("Cannot write ") + fifo + QLatin1String(c.message));
        EXPECT_EQ(fileType(fifo), mode_t(S_IFIFO));
    }
}

TEST_F(OutputFile, ARegularFileIsReplacedWholeSoItsOldContentStaysWithWhoeverHasItOpen) {
    const QString target = path("sweep.csv");
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old content that is longer than the new one, so a write in place would leave a tail");
        ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    }
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(*outputKindOf(target, DashName::StandardOutput), OutputKind::ReplacedFile);
    ASSERT_TRUE(writeOutputFile(target, kContent).ok());
    EXPECT_EQ(fileBytes(target), kContent);
    EXPECT_TRUE(old.readAll().startsWith("old content")) << "the old file was written over in place";
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode_t(0640)) << "the replacement keeps the old file's permissions";
    EXPECT_EQ(othersThan({"sweep.csv"}), QStringList());
}

TEST_F(OutputFile, DashIsStandardOutputOnlyWhereItMeansThat) {
    EXPECT_TRUE(isStandardOutput(QStringLiteral("-"), DashName::StandardOutput));
    EXPECT_FALSE(isStandardOutput(QStringLiteral("-"), DashName::File));
    EXPECT_FALSE(isStandardOutput(QStringLiteral("./-"), DashName::StandardOutput));

    const CapturedOutput out = captureStandardOutput(path("stdout"), [] {
        std::fputs("a line printed before\n", stdout);
        return writeOutputFile(QStringLiteral("-"), kContent, DashName::StandardOutput);
    });
    EXPECT_TRUE(out.status.ok()) << out.status.error().toStdString();
    EXPECT_EQ(out.bytes, "a line printed before\n" + kContent);

    // Where "-" is a file name, it is a file.
    const QString here = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const Status named = writeOutputFile(QStringLiteral("-"), kContent, DashName::File);
    QDir::setCurrent(here);
    EXPECT_TRUE(named.ok()) << named.error().toStdString();
    EXPECT_EQ(fileBytes(path("-")), kContent);

    const CapturedOutput full = captureStandardOutput(QStringLiteral("/dev/full"), [] {
        return writeOutputFile(QStringLiteral("-"), kContent, DashName::StandardOutput);
    });
    EXPECT_EQ(full.status.error(), QStringLiteral("Cannot write to standard output: No space left on device"));
}

}  // namespace
}  // namespace corvane
