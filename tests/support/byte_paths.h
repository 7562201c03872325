#pragma once

// Test helpers for files and folders whose names are bytes that are not UTF-8: Qt's classes cannot
// list, read or remove them, so these go through the system calls with the bytes themselves.

#include <dirent.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace corvane::testing {

// The names in a folder, sorted.
inline std::vector<QByteArray> entriesOf(const QByteArray& folder) {
    std::vector<QByteArray> names;
    if (DIR* d = ::opendir(folder.constData())) {
        while (const dirent* e = ::readdir(d)) {
            const QByteArray name(e->d_name);
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline bool isRegularFile(const QByteArray& path) {
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

inline QByteArray bytesOf(const QByteArray& path) {
    std::FILE* f = std::fopen(path.constData(), "rb");
    if (!f) return {};
    QByteArray out;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.append(chunk, qsizetype(n));
    std::fclose(f);
    return out;
}

// A temporary folder that removes everything in it on destruction, whatever the names.
class ByteNamedDir {
public:
    ByteNamedDir() { m_dir.setAutoRemove(false); }
    ~ByteNamedDir() {
        ::nftw(
            path().constData(),
            [](const char* p, const struct stat*, int, FTW*) {
                ::remove(p);
                return 0;  // go on with the rest
            },
            16, FTW_DEPTH | FTW_PHYS);
    }
    ByteNamedDir(const ByteNamedDir&) = delete;
    ByteNamedDir& operator=(const ByteNamedDir&) = delete;
    bool isValid() const { return m_dir.isValid(); }
    QByteArray path() const { return QFile::encodeName(m_dir.path()); }

private:
    QTemporaryDir m_dir;
};

}  // namespace corvane::testing
