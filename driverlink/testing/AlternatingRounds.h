#pragma once
// For benchmarks against the simulated driver: two calls timed in short rounds taken in turn,
// the best round of each kept, so that the load of the machine at one moment does not weigh on
// one side only.

#include <algorithm>
#include <chrono>
#include <functional>

struct RoundTimes {
    double first = -1;  // microseconds per call of the first; negative when a call failed
    double second = -1; // the same for the second
};

inline RoundTimes BestAlternatingRounds(const std::function<bool()>& first,
                                        const std::function<bool()>& second, int iterations,
                                        int rounds) {
    const auto measure = [iterations](const std::function<bool()>& call) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < iterations; ++i)
            if (!call()) return -1.0;
        const std::chrono::duration<double, std::micro> elapsed =
            std::chrono::steady_clock::now() - start;
        return elapsed.count() / iterations;
    };
    RoundTimes best{1e9, 1e9};
    for (int round = 0; round < rounds && best.first >= 0 && best.second >= 0; ++round) {
        const double firstRound = measure(first);
        const double secondRound = measure(second);
        best.first = firstRound < 0 ? -1 : std::min(best.first, firstRound);
        best.second = secondRound < 0 ? -1 : std::min(best.second, secondRound);
    }
    return best;
}
