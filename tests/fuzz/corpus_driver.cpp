// Runs every file of a fuzz target's corpus through the target once, as a regression test: each
// file is a test of its own, so a file that trips a check or a sanitizer is named in the output.
//   fuzz_NAME_corpus CORPUS_FOLDER [gtest options]

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

class CorpusFile : public ::testing::Test {
public:
    explicit CorpusFile(QString path) : m_path(std::move(path)) {}
    void TestBody() override {
        QFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << m_path.toStdString();
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                         static_cast<std::size_t>(bytes.size())),
                  0);
    }

private:
    QString m_path;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QStringList files = folder.entryList(QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        std::fprintf(stderr, "%s holds no corpus files\n", argv[1]);
        return 2;
    }
    // The empty input first: every target must take it.
    ::testing::RegisterTest("Corpus", "empty_input", nullptr, nullptr, __FILE__, __LINE__, [] {
        struct Empty : ::testing::Test {
            void TestBody() override { EXPECT_EQ(LLVMFuzzerTestOneInput(nullptr, 0), 0); }
        };
        return static_cast<::testing::Test*>(new Empty);
    });
    for (const QString& name : files) {
        const QString path = folder.filePath(name);
        ::testing::RegisterTest("Corpus", name.toStdString().c_str(), nullptr, nullptr, __FILE__, __LINE__,
                                [path]() -> ::testing::Test* { return new CorpusFile(path); });
    }
    return RUN_ALL_TESTS();
}
