#pragma once

// A property a fuzz target checks on every input: when it does not hold, the target says which and
// aborts, which libFuzzer and the corpus test both report as a failure with the input that caused it.

#include <cstdio>
#include <cstdlib>

#define CORVANE_FUZZ_CHECK(condition)                                                               \
    do {                                                                                            \
        if (!(condition)) {                                                                         \
            std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                           \
        }                                                                                           \
    } while (false)
