// The tool's worker on a list of 1,000 items, against one libplist parse of the same file. The
// worker reads the list once for every item it compares; one look at the file and one parse
// should serve them all, so a run that writes nothing should cost little more than the parse.
// Each round times the parse and the worker side by side, so that both see the same load.

#include "loginitem/KolvexLoginItem.h"
#include "loginitem/testing/LoginItemTestFiles.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
using namespace LoginItemTestFiles;
using Clock = std::chrono::steady_clock;

constexpr int kItems = 1000;
constexpr int kRounds = 41;
constexpr double kTarget = 1.5;

std::string ListOf(bool installPathLast) {
    std::string items;
    for (int i = 0; i < kItems - 1; ++i)
        items += Item("/Applications/Application " + std::to_string(i) + ".app");
    items += Item(installPathLast ? kInstallPath : "/Applications/Last.app");
    return Normalised(List(items));
}

double Milliseconds(const std::function<void()>& body) {
    const auto start = Clock::now();
    body();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Reads and parses the file as a program that only wants its property list would.
void ParseOnce(const std::filesystem::path& file) {
    const std::string bytes = PreferencesTestRoot::Read(file);
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &root);
    plist_free(root);
}

struct Timing {
    std::vector<double> parse;
    std::vector<double> worker;
    std::vector<double> ratio;
};

// One round: the file as given, parsed once, then the worker starting as a new process does,
// with nothing parsed. warning is set when the worker failed or wrote when it should not.
void TimeRound(const std::filesystem::path& file, const std::string& bytes, std::int32_t add,
               bool writes, Timing& timing, bool& warning) {
    PreferencesTestRoot::Write(file, bytes);
    const double parse = Milliseconds([&] { ParseOnce(file); });
    CFPreferencesFlushCaches();
    std::int32_t result = 0;
    const double worker = Milliseconds([&] { result = KolvexLoginItem(add); });
    if (result != 1 || (PreferencesTestRoot::Read(file) != bytes) != writes) warning = true;
    timing.parse.push_back(parse);
    timing.worker.push_back(worker);
    timing.ratio.push_back(worker / parse);
}

void Print(const char* what, const Timing& timing, bool withRatio) {
    std::printf("  %-38s %8.3f ms", what, Median(timing.worker));
    if (withRatio)
        std::printf("  parse %7.3f ms  ratio %.2f (target <= %.1f)", Median(timing.parse),
                    Median(timing.ratio), kTarget);
    std::printf("\n");
}
} // namespace

int main() {
    PreferencesTestRoot root;
    const auto file = LoginWindowFile(kCFPreferencesAnyUser);
    if (file.empty()) {
        std::printf("KolvexLoginItem benchmark: this machine has no machine ID; skipped\n");
        return 0;
    }
    const std::string present = ListOf(true);
    const std::string absent = ListOf(false);

    Timing add;
    Timing remove;
    Timing addWrites;
    bool warning = false;
    for (int round = 0; round < kRounds; ++round) {
        TimeRound(file, present, 1, false, add, warning);
        TimeRound(file, absent, 0, false, remove, warning);
        TimeRound(file, absent, 1, true, addWrites, warning);
    }
    if (warning) std::printf("warning: a run failed, or wrote when it should not\n");

    std::printf("KolvexLoginItem on %d items (%zu bytes), median of %d rounds:\n", kItems,
                present.size(), kRounds);
    Print("add, install path last, no write:", add, true);
    Print("remove, no matching item, no write:", remove, true);
    Print("add that writes the list:", addWrites, false);
    return 0;
}
