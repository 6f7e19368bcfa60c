/*
 * Reads one script line into a ScriptStep. SplitWords breaks the line into words, the first word
 * picks the step, and LineReader checks the argument count and reads each argument as a number or
 * a four-character code. Any problem is thrown as a ScriptError naming the line. A call therefore
 * returns either a complete step or nullopt for a line with no words.
 */
#include "platform/windowserver/ScriptParser.h"

#include "platform/windowserver/ScriptError.h"

#include <charconv>
#include <string>
#include <vector>

namespace {

std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t\r", pos);
        // A '#' ends the line only at the start of a word; inside a word such as a#b it stays part
        // of that word.
        if (start == std::string_view::npos || line[start] == '#') break;
        // When the last word runs to the end of the line, find_first_of gives npos, which is
        // clamped to the line's size.
        const std::size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
        words.push_back(line.substr(start, end - start));
        pos = end;
    }
    return words;
}

template <typename Number> std::optional<Number> ParseNumber(std::string_view word) {
    Number number{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    // The whole word must be a number: 1.5 stops at the dot and is refused. from_chars also
    // refuses a leading plus sign, and a minus sign for unsigned types.
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return number;
}

bool IsCode(std::string_view word) {
    if (word.size() != 4) return false;
    // Every character must be printable ASCII other than a space.
    for (const char c : word)
        if (c < 0x21 || c > 0x7e) return false;
    return true;
}

class LineReader {
public:
    LineReader(std::vector<std::string_view> words, int lineNumber)
        : mWords(std::move(words)), mLineNumber(lineNumber) {}

    [[noreturn]] void Fail(const std::string& problem) const {
        throw ScriptError(mLineNumber, problem);
    }

    void ExpectArguments(std::size_t count, const char* usage) const {
        // count does not include the verb, which is the first word.
        if (mWords.size() != count + 1) Fail("'" + std::string(mWords[0]) + "' " + usage);
    }

    std::string_view Word(std::size_t index) const { return mWords[index]; }

    // A number, or a four-character code that does not read as a number.
    UInt32 Code(std::size_t index, const char* what) const {
        const std::string_view word = mWords[index];
        // Numbers are tried first, so 1004 reads as the number 1004, not as a code. A negative
        // number wraps, so -1 becomes 0xFFFFFFFF.
        if (const auto number = ParseNumber<SInt32>(word)) return UInt32(*number);
        if (IsCode(word)) return FourCC({word[0], word[1], word[2], word[3], '\0'});
        // Fail never returns, so no value is needed after it.
        Fail("'" + std::string(word) + "' is not " + what + " (a number or four characters)");
    }

    template <typename Number> Number Count(std::size_t index) const {
        const auto number = ParseNumber<Number>(mWords[index]);
        if (!number) Fail("'" + std::string(mWords[index]) + "' is not a number");
        return *number;
    }

private:
    std::vector<std::string_view> mWords;
    int mLineNumber;
};

ScriptStep EventStep(const ScreenEvent& event) {
    ScriptStep step;
    step.event = event;
    return step;
}

} // namespace

std::optional<ScriptStep> ParseScriptLine(std::string_view line, int lineNumber) {
    const std::vector<std::string_view> words = SplitWords(line);
    if (words.empty()) return std::nullopt;
    const LineReader reader(words, lineNumber);
    const std::string_view verb = words[0];

    if (verb == "select") {
        reader.ExpectArguments(2, "needs a pane and a value");
        // Designated initializers are evaluated in order, so a bad pane is reported before a bad
        // value.
        return EventStep({.kind = ScreenEvent::Kind::SelectValue,
                          .paneID = reader.Code(1, "a pane"),
                          .value = reader.Count<SInt32>(2)});
    }
    if (verb == "click") {
        reader.ExpectArguments(1, "needs a pane");
        return EventStep(
            {.kind = ScreenEvent::Kind::ClickPane, .paneID = reader.Code(1, "a pane")});
    }
    if (verb == "command") {
        reader.ExpectArguments(1, "needs a command");
        return EventStep(
            {.kind = ScreenEvent::Kind::Command, .command = SInt32(reader.Code(1, "a command"))});
    }
    if (verb == "ticks") {
        reader.ExpectArguments(1, "needs a number of ticks");
        ScriptStep step;
        step.kind = ScriptStep::Kind::Ticks;
        step.ticks = reader.Count<UInt32>(1);
        return step;
    }
    if (verb == "tile") {
        reader.ExpectArguments(1, "needs a file");
        ScriptStep step;
        step.kind = ScriptStep::Kind::SaveTile;
        // The path is copied into a std::string because the words only view the caller's line.
        step.path = reader.Word(1);
        return step;
    }
    // Verbs that take no argument map straight to an event kind.
    static constexpr struct {
        std::string_view verb;
        ScreenEvent::Kind kind;
    } kBareEvents[] = {
        {"close", ScreenEvent::Kind::CloseBox},
        {"reopen", ScreenEvent::Kind::Reopen},
        {"quit", ScreenEvent::Kind::Quit},
        {"snapshot", ScreenEvent::Kind::Snapshot},
    };
    for (const auto& bare : kBareEvents) {
        if (verb == bare.verb) {
            reader.ExpectArguments(0, "takes no arguments");
            return EventStep({.kind = bare.kind});
        }
    }
    // Verbs are compared case-sensitively, so Click is unknown as well.
    reader.Fail("unknown step '" + std::string(verb) +
                "' (select, click, command, close, reopen, quit, snapshot, ticks or tile)");
}
