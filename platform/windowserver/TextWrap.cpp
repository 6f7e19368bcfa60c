/*
 * Wraps text into lines no wider than a width, judged by a caller's measure or by byte count.
 * WrapText cuts the text at each \r\n, \r or \n and gives each paragraph to one LineBreaker. The
 * breaker adds words greedily, keeping the blanks between them as written, and splits any word too
 * wide for a line of its own. TakeLines hands over every line at the end.
 */
#include "platform/windowserver/TextWrap.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool HasWords(std::string_view inLine) {
    return inLine.find_first_not_of(" \t") != std::string_view::npos;
}

class LineBreaker {
public:
    LineBreaker(int inWidth, const TextMeasure& inMeasure) : mWidth(inWidth), mMeasure(inMeasure) {}

    // One paragraph: the text between two hard breaks.
    void Paragraph(std::string_view inText) {
        // Leading blanks stay as the line's indent; trailing blanks are dropped by the break
        // below.
        std::size_t at = 0;
        while (at < inText.size() && IsBlank(inText[at]))
            ++at;
        std::string line(inText.substr(0, at));
        while (at < inText.size()) {
            std::size_t wordStart = at;
            while (wordStart < inText.size() && IsBlank(inText[wordStart]))
                ++wordStart;
            if (wordStart == inText.size()) break; // trailing blanks
            std::size_t wordEnd = wordStart;
            while (wordEnd < inText.size() && !IsBlank(inText[wordEnd]))
                ++wordEnd;
            const std::string_view gap = inText.substr(at, wordStart - at);
            const std::string_view word = inText.substr(wordStart, wordEnd - wordStart);
            if (Fits(line + std::string(gap) + std::string(word))) {
                line += gap;
                line += word;
            } else {
                // A line holding only the indent is dropped, not pushed; the gap before the word
                // is lost too, so a wrapped line starts at its word.
                if (HasWords(line)) mLines.push_back(std::move(line));
                line = CutToFit(word);
            }
            at = wordEnd;
        }
        // Pushed even when empty, so an empty paragraph, as between two line breaks, gives one
        // empty line.
        mLines.push_back(std::move(line));
    }

    std::vector<std::string> TakeLines() { return std::move(mLines); }

private:
    bool Fits(std::string_view inText) const { return mMeasure(inText) <= mWidth; }

    // Pushes the whole lines that a too-wide word fills; returns what is left of it.
    std::string CutToFit(std::string_view inWord) {
        // With width 3 and byte count, "abcdefgh" pushes "abc" and "def" and returns "gh" to start
        // the next line.
        while (inWord.size() > 1 && !Fits(inWord)) {
            std::size_t length = 1; // at least one byte a line, however narrow the pane
            while (length < inWord.size() && Fits(inWord.substr(0, length + 1)))
                ++length;
            mLines.emplace_back(inWord.substr(0, length));
            inWord.remove_prefix(length);
        }
        return std::string(inWord);
    }

    int mWidth;
    const TextMeasure& mMeasure;
    std::vector<std::string> mLines;
};

} // namespace

std::vector<std::string> WrapText(std::string_view inText, int inWidth,
                                  const TextMeasure& inMeasure) {
    LineBreaker breaker(inWidth, inMeasure);
    while (!inText.empty()) {
        const std::size_t end = std::min(inText.find_first_of("\r\n"), inText.size());
        breaker.Paragraph(inText.substr(0, end));
        std::size_t next = end;
        // \r\n counts as one break; a break at the very end adds no empty line, since the loop
        // then ends.
        if (next < inText.size()) next += inText.compare(next, 2, "\r\n") == 0 ? 2 : 1;
        inText.remove_prefix(next);
    }
    return breaker.TakeLines();
}

std::vector<std::string> WrapText(std::string_view inText, int inColumns) {
    return WrapText(inText, inColumns,
                    [](std::string_view inPiece) { return int(inPiece.size()); });
}
