#pragma once
// A script line that cannot be read; the message names the line.

#include <stdexcept>
#include <string>

class ScriptError : public std::runtime_error {
public:
    ScriptError(int lineNumber, const std::string& problem)
        : std::runtime_error("line " + std::to_string(lineNumber) + ": " + problem),
          mLineNumber(lineNumber) {}
    int LineNumber() const { return mLineNumber; }

private:
    int mLineNumber;
};
