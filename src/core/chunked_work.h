#pragma once

// Work over many independent items (the points of a sweep, the traces of a repaint) split into a few
// contiguous chunks that run side by side: chunk 0 on the calling thread, the others on threads of
// their own, all joined before the call returns.

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace corvane {

// The most chunks any work is split into (4 unless set otherwise). The benchmarks set 1 to measure
// the same work on one core beside its run on several.
inline std::atomic<int>& chunkLimit() {
    static std::atomic<int> limit{4};
    return limit;
}

// How many chunks `items` are worth: at least `minPerChunk` items each, at most chunkLimit(), and no
// more than the processor has cores; 1 means "work them in one piece on this thread".
inline int chunkCount(int items, int minPerChunk) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned worth = static_cast<unsigned>(std::max(1, items / std::max(1, minPerChunk)));
    const auto limit = static_cast<unsigned>(std::max(1, chunkLimit().load(std::memory_order_relaxed)));
    return static_cast<int>(std::min({limit, cores, worth}));
}

// Runs work(chunk) for chunk 0 .. chunks - 1. When chunks throw, the exception of the lowest one is
// rethrown once all have ended, so the failure reported is the one a single pass in order would meet
// first.
template <typename Work>
void forEachChunk(int chunks, Work&& work) {
    if (chunks <= 1) {
        work(0);
        return;
    }
    std::vector<std::exception_ptr> failures(static_cast<size_t>(chunks));
    auto guarded = [&](int c) {
        try {
            work(c);
        } catch (...) {
            failures[static_cast<size_t>(c)] = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> threads;
        for (int c = 1; c < chunks; ++c) threads.emplace_back(guarded, c);
        guarded(0);
    }  // the threads join here
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
}

// The items [first, end) of chunk c of `chunks` over `items`.
inline int chunkBegin(int items, int chunks, int c) {
    return static_cast<int>(static_cast<long long>(items) * c / chunks);
}

}  // namespace corvane
