// The About alert as a person sees it: the application's own alert on an 80 by 24 terminal.

#include "app/testing/AppTestBed.h"
#include "platform/powerplant/UModalAlerts.h"
#include "platform/windowserver/testing/PtyTerminal.h"
#include "resources/KolvexResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using apptest::AppTestBed;

// Carriage returns become spaces and the text is split on whitespace, so the comparison ignores
// where the alert's message breaks into lines.
std::vector<std::string> WordsOf(std::string text) {
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The words inside the box whose title row holds inTitle, row after row.
std::vector<std::string> WordsInBox(const std::vector<std::string>& inLines,
                                    const std::string& inTitle) {
    // The box's left and right edges are taken as the first and last '+' on the row that holds the
    // title. The rows below are read while the left column still holds '|', and only the text
    // between the edges is kept. If no row holds the title, the result is empty.
    std::size_t row = 0;
    while (row < inLines.size() && inLines[row].find(inTitle) == std::string::npos)
        ++row;
    if (row == inLines.size()) return {};
    const std::size_t left = inLines[row].find('+');
    const std::size_t right = inLines[row].rfind('+');
    std::string inside;
    for (++row; row < inLines.size() && inLines[row].size() > left && inLines[row][left] == '|';
         ++row)
        inside += inLines[row].substr(left + 1, right - left - 1) + " ";
    return WordsOf(inside);
}

// The expected words are the alert resource's message followed by the OK button, which on screen
// splits into the words "[" and "OK]".
TEST(KolvexAppAboutAlertTest, ShowsItsWholeMessageOnAnEightyColumnTerminal) {
    AppTestBed bed;
    KolvexApp& app = bed.Launch();
    app.ProcessCommand(cmd_About, nullptr);
    PtyTerminal terminal(24, 80);
    terminal.Screen().Present(app.MakeDisplayState());

    std::vector<std::string> expected = WordsOf(UModalAlerts::LoadAlert(kAboutAlertID).message);
    expected.insert(expected.end(), {"[", "OK]"});
    EXPECT_EQ(WordsInBox(terminal.Screen().TextLines(), " Alert "), expected) << terminal.Text();
}

} // namespace
