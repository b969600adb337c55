#include "app/core/files/IndentationDetection.h"

#include "schemes/filevars/FileVariables.h"

#include <algorithm>
#include <array>

namespace Korvelin::App {

namespace {
constexpr int NoVoteDistance = 9; // a jump this large says nothing about the step
}

int VoteIndentation(std::string_view text) noexcept {
    text = text.substr(0, std::min(text.size(), IndentationScanLimit));
    std::array<int, 10> counters{};
    std::size_t previous = 0;
    std::size_t vote = 0;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        // i is at a line start.
        const char ch = text[i];
        if (ch == '\t') {
            counters[IndentVoteTabs]++;
        } else if (ch == ' ') {
            std::size_t spaces = 0;
            while (i + spaces < n && text[i + spaces] == ' ')
                spaces++;
            std::size_t s = spaces;
            // An odd run before '*' continues a block comment: its star is
            // aligned one column further in.
            if ((s & 1) != 0 && i + spaces < n && text[i + spaces] == '*')
                s--;
            if (s != 0) {
                if (s != previous) {
                    const std::size_t d = s > previous ? s - previous : previous - s;
                    vote = d >= NoVoteDistance ? 0 : std::min(d, s);
                }
                counters[vote]++;
                previous = s;
            }
        } else if (ch != '\r' && ch != '\n') {
            previous = 0;
        }
        // To the next line start.
        while (i < n && text[i] != '\r' && text[i] != '\n')
            i++;
        if (i < n)
            i++;
    }
    int best = 0;
    for (int index = 1; index <= IndentVoteTabs; index++) {
        if (counters[static_cast<std::size_t>(index)] > counters[static_cast<std::size_t>(best)])
            best = index;
    }
    return best;
}

void DetectIndentation(std::string_view text, Schemes::FileVariables &variables) noexcept {
    using namespace Schemes::FileVariableFound;
    constexpr std::uint32_t AllTabSettings = TabWidth | IndentWidth | TabsAsSpaces;
    if ((variables.found & AllTabSettings) == AllTabSettings)
        return;
    const int winner = VoteIndentation(text);
    if (winner == 0)
        return;
    // What the file says outranks the guess: the vote fills only what it left open.
    if ((variables.found & TabsAsSpaces) == 0)
        variables.tabsAsSpaces = winner != IndentVoteTabs;
    if (winner != IndentVoteTabs && (variables.found & (TabWidth | IndentWidth)) == 0) {
        variables.tabWidth = winner;
        variables.indentWidth = winner;
    }
    variables.found |= winner == IndentVoteTabs ? TabsAsSpaces : AllTabSettings;
}

} // namespace Korvelin::App
