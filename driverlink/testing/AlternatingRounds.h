#pragma once
// For benchmarks against the simulated driver: two calls timed in short rounds taken in turn,
// each round timing both, the one first in a round going second in the next. The figures are
// medians over the rounds, and the ratio is the median of each round's own ratio, so that the
// load of the machine at one moment, or one lucky round, does not weigh on one side only.

#include "platform/fileio/testing/Median.h"

#include <chrono>
#include <functional>
#include <vector>

struct RoundTimes {
    double first = -1;  // median microseconds per call of the first; negative when a call failed
    double second = -1; // the same for the second
    double ratio = -1;  // median of first / second within a round
};

inline RoundTimes MedianAlternatingRounds(const std::function<bool()>& first,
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
    std::vector<double> firstTimes, secondTimes, ratios;
    for (int round = 0; round < rounds; ++round) {
        double firstRound = 0;
        double secondRound = 0;
        if (round % 2 == 0) {
            firstRound = measure(first);
            secondRound = measure(second);
        } else {
            secondRound = measure(second);
            firstRound = measure(first);
        }
        if (firstRound < 0 || secondRound < 0) return RoundTimes{};
        firstTimes.push_back(firstRound);
        secondTimes.push_back(secondRound);
        ratios.push_back(firstRound / secondRound);
    }
    if (ratios.empty()) return RoundTimes{};
    return {Median(firstTimes), Median(secondTimes),
            Median(ratios)};
}
