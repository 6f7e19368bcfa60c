#include "platform/fileio/testing/StraceLog.h"

#include <cctype>
#include <optional>
#include <set>

namespace {

const std::set<std::string, std::less<>> kSleeps = {"nanosleep", "clock_nanosleep"};
const std::set<std::string, std::less<>> kWaits = {"poll",         "ppoll",      "select",
                                                   "pselect6",     "epoll_wait", "epoll_pwait",
                                                   "epoll_pwait2", "nanosleep",  "clock_nanosleep"};

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// The number after "key=" in text; nothing when the key is not there.
std::optional<long long> Field(std::string_view text, std::string_view key) {
    const std::size_t at = text.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    long long value = 0;
    for (std::size_t i = at + key.size(); i < text.size() && std::isdigit(text[i]); ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

// Whether a wait's timeout, as strace shows its arguments, is other than zero: a time
// structure ({tv_sec=0, tv_nsec=0} is zero, NULL none), or the last argument of poll and
// epoll_wait in milliseconds.
bool MayWait(std::string_view name, std::string_view arguments) {
    if (kSleeps.contains(name)) return true;
    if (name == "poll" || name == "epoll_wait") {
        const std::size_t comma = arguments.rfind(',');
        return Trimmed(arguments.substr(comma == std::string_view::npos ? 0 : comma + 1)) != "0";
    }
    const std::optional<long long> seconds = Field(arguments, "tv_sec=");
    if (!seconds) return true;
    const std::optional<long long> nanoseconds = Field(arguments, "tv_nsec=");
    const std::optional<long long> microseconds = Field(arguments, "tv_usec=");
    return *seconds != 0 || nanoseconds.value_or(0) != 0 || microseconds.value_or(0) != 0;
}

} // namespace

long SyscallCounts::Calls(std::string_view name) const {
    const auto found = calls.find(std::string(name));
    return found != calls.end() ? found->second : 0;
}

long SyscallCounts::AllCalls() const {
    long total = 0;
    for (const auto& [name, count] : calls)
        total += count;
    return total;
}

SyscallCounts CountTracedCalls(std::istream& trace) {
    SyscallCounts counts;
    for (std::string text; std::getline(trace, text);) {
        std::string_view line = text;
        // The process ID that strace puts first when it follows threads.
        while (!line.empty() && std::isdigit(static_cast<unsigned char>(line.front())))
            line.remove_prefix(1);
        line = Trimmed(line);
        // Signals ("--- SIG"), exits ("+++") and the second half of a call that another
        // thread's call interrupted ("<... resumed>") are no calls of their own.
        if (line.empty() || !std::isalpha(static_cast<unsigned char>(line.front()))) continue;
        const std::size_t open = line.find('(');
        if (open == std::string_view::npos) continue;
        const std::string_view name = line.substr(0, open);
        std::size_t close = line.find(" <unfinished ...>");
        if (close == std::string_view::npos) close = line.rfind(") = ");
        if (close == std::string_view::npos || close < open) close = line.size();
        ++counts.calls[std::string(name)];
        if (kWaits.contains(name) && MayWait(name, line.substr(open + 1, close - open - 1)))
            ++counts.waits;
    }
    return counts;
}
