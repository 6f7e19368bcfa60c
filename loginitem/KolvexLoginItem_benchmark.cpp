// The tool's worker on lists of 1,000 to 100,000 items and on a domain of 20,000 other keys,
// against one libplist parse of the same file. The worker reads the list once for every item
// it compares; one look at the file and one parse should serve them all, so a run that writes
// nothing should cost little more than the parse at every size. Each round times the parse and
// the worker side by side, so that both see the same load.
//
// Usage: loginitem_benchmark [--keys N]: with --keys, only a domain of N other keys.

#include "loginitem/KolvexLoginItem.h"
#include "loginitem/testing/LoginItemTestFiles.h"
#include "platform/fileio/BoundedFile.h"
#include "platform/fileio/testing/Median.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {
using namespace LoginItemTestFiles;
using Clock = std::chrono::steady_clock;

constexpr double kTarget = 1.5;

// A domain file with and without the install path in its list.
struct Domain {
    std::string what;
    std::string present; // the install path last
    std::string absent;
    int rounds;
};

std::string Items(int count, bool installPathLast) {
    std::string items;
    for (int i = 0; i < count - 1; ++i)
        items += Item("/Applications/Application " + std::to_string(i) + ".app");
    return items + Item(installPathLast ? kInstallPath : "/Applications/Last.app");
}

Domain ListOf(int items, int rounds) {
    return {std::to_string(items) + " items", Normalised(List(Items(items, true))),
            Normalised(List(Items(items, false))), rounds};
}

// A list of one item beside keys other keys, as a domain that holds much else looks.
Domain KeysOf(int keys, int rounds) {
    std::string others;
    for (int i = 0; i < keys; ++i)
        others += "<key>Key " + std::to_string(i) + "</key><true/>";
    auto file = [&](bool present) {
        return Normalised(Plist(others + "<key>AutoLaunchedApplicationDictionary</key><array>" +
                                Items(1, present) + "</array>"));
    };
    return {std::to_string(keys) + " other keys", file(true), file(false), rounds};
}

double Milliseconds(const std::function<void()>& body) {
    const auto start = Clock::now();
    body();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Reads and parses the file as a program that only wants its property list would.
void ParseOnce(const std::filesystem::path& file) {
    std::vector<std::uint8_t> bytes;
    ReadFileBounded(file, {.maxSize = std::size_t(1) << 30}, bytes);
    plist_t root = nullptr;
    plist_from_memory(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::uint32_t>(bytes.size()), &root);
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
    std::printf("    %-30s %9.2f ms", what, Median(timing.worker));
    if (withRatio)
        std::printf("  parse %8.2f ms  ratio %.2f", Median(timing.parse), Median(timing.ratio));
    std::printf("\n");
}

void Measure(const std::filesystem::path& file, const Domain& domain) {
    Timing add;
    Timing remove;
    Timing addWrites;
    bool warning = false;
    for (int round = 0; round < domain.rounds; ++round) {
        TimeRound(file, domain.present, 1, false, add, warning);
        TimeRound(file, domain.absent, 0, false, remove, warning);
        TimeRound(file, domain.absent, 1, true, addWrites, warning);
    }
    CFPreferencesFlushCaches();
    std::printf("  %s (%zu bytes), median of %d rounds:\n", domain.what.c_str(),
                domain.present.size(), domain.rounds);
    if (warning) std::printf("    warning: a run failed, or wrote when it should not\n");
    Print("add, install path last:", add, true);
    Print("remove, no matching item:", remove, true);
    Print("add that writes the list:", addWrites, false);
}
} // namespace

int main(int argc, char* argv[]) {
    PreferencesTestRoot root;
    const auto file = LoginWindowFile(kCFPreferencesAnyUser);
    if (file.empty()) {
        std::printf("KolvexLoginItem benchmark: this machine has no machine ID; skipped\n");
        return 0;
    }
    std::printf("KolvexLoginItem, no write, against one libplist parse (target ratio <= %.1f):\n",
                kTarget);
    if (argc == 3 && std::strcmp(argv[1], "--keys") == 0) {
        Measure(file, KeysOf(std::atoi(argv[2]), 1));
        return 0;
    }
    // Fewer rounds of the larger files keep the run short.
    Measure(file, ListOf(1'000, 41));
    Measure(file, ListOf(10'000, 9));
    Measure(file, ListOf(100'000, 3));
    Measure(file, KeysOf(20'000, 5));
    return 0;
}
