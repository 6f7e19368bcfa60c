// The tool's worker on a list of 1,000 items, against parsing that list once. The worker reads
// the list once for every item it compares; the preferences layer parses the file only when it
// changed, so a run that writes nothing should cost about one parse.

#include "loginitem/KolvexLoginItem.h"
#include "loginitem/LoginItemTestFiles.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
using namespace LoginItemTestFiles;
using Clock = std::chrono::steady_clock;

constexpr int kItems = 1000;
constexpr int kRounds = 30;

std::string ListOf(bool installPathLast) {
    std::string items;
    for (int i = 0; i < kItems - 1; ++i)
        items += Item("/Applications/Application " + std::to_string(i) + ".app");
    items += Item(installPathLast ? kInstallPath : "/Applications/Last.app");
    return Normalised(List(items));
}

// Median milliseconds of body over the rounds; prepare runs untimed before each.
double MedianMilliseconds(const std::function<void()>& prepare, const std::function<void()>& body) {
    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round) {
        prepare();
        const auto start = Clock::now();
        body();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void ParseOnce(const std::filesystem::path& file) {
    const std::string bytes = PreferencesTestRoot::Read(file);
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &root);
    plist_free(root);
}

// Times the worker on the file; each round starts as a new process does, with nothing parsed.
double TimeWorker(const std::filesystem::path& file, const std::string& bytes, std::int32_t add,
                  bool restoreEachRound, const char* what) {
    PreferencesTestRoot::Write(file, bytes);
    std::int32_t result = 1;
    const double time = MedianMilliseconds(
        [&] {
            if (restoreEachRound) PreferencesTestRoot::Write(file, bytes);
            CFPreferencesFlushCaches();
        },
        [&] { result = std::min(result, KolvexLoginItem(add)); });
    const bool written = PreferencesTestRoot::Read(file) != bytes;
    if (result != 1 || written == !restoreEachRound)
        std::printf("warning: %s gave %d and %s the file\n", what, result,
                    written ? "rewrote" : "kept");
    return time;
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

    PreferencesTestRoot::Write(file, present);
    const double parse = MedianMilliseconds([] {}, [&] { ParseOnce(file); });
    const double add = TimeWorker(file, present, 1, false, "add with the install path last");
    const double remove = TimeWorker(file, absent, 0, false, "remove without a match");
    const double addWrites = TimeWorker(file, absent, 1, true, "add that writes");

    std::printf("KolvexLoginItem on %d items (%zu bytes), median of %d rounds:\n", kItems,
                present.size(), kRounds);
    std::printf("  parse the list once (libplist):      %8.3f ms\n", parse);
    std::printf("  add, install path last, no write:    %8.3f ms  ratio %.2f (target <= 3)\n", add,
                add / parse);
    std::printf("  remove, no matching item, no write:  %8.3f ms  ratio %.2f (target <= 3)\n",
                remove, remove / parse);
    std::printf("  add that writes the list:            %8.3f ms\n", addWrites);
    return 0;
}
