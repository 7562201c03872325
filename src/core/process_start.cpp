#include "core/process_start.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#if defined(__linux__)
#include <unistd.h>
#endif

namespace corvane {

std::optional<double> msSinceProcessStart() {
#if defined(__linux__)
    // Field 22 of /proc/self/stat is the start time in clock ticks since boot. The command name in
    // field 2 may hold spaces and parentheses, so the fields are counted from its closing one.
    std::FILE* f = std::fopen("/proc/self/stat", "r");
    if (!f) return std::nullopt;
    char buffer[1024];
    const size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    buffer[n] = '\0';
    const char* p = std::strrchr(buffer, ')');
    if (!p) return std::nullopt;
    ++p;
    // After the name come field 3 (the state) ... field 22: 20 fields, the last of them wanted.
    unsigned long long startTicks = 0;
    for (int field = 3; field <= 22; ++field) {
        while (*p == ' ') ++p;
        if (!*p) return std::nullopt;
        if (field == 22) {
            startTicks = std::strtoull(p, nullptr, 10);
            break;
        }
        while (*p && *p != ' ') ++p;
    }
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
    const double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
    const double startMs = static_cast<double>(startTicks) * 1000.0 / static_cast<double>(ticksPerSecond);
    return nowMs - startMs;
#else
    return std::nullopt;
#endif
}

}  // namespace corvane
