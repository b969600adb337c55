// The check that a document restyled after an edit, the way a view asks for
// styles (up to some lines past the edit, then on to the end), holds what a
// fresh pass over the edited text gives: styles, line states and fold levels.
// It brings the lexer configurations the program can apply (every catalogue
// lexer with each dialect and the keyword lists a built-in scheme gives it),
// documents styled through a borrowed lexer, texts of a real file's size and
// random edits of the kind typing and pasting make, and texts with very long
// lines styled and edited deep inside them. The lexer fuzz target, the lexer
// restart and long-line tests and korvelin-bench restyle-check share it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "document/TextDocument.h"
#include "document/lexing/FoldLevel.h"
#include "document/lexing/LexerDocument.h"
#include "document/lexing/LexerInterface.h"
#include "document/lexing/ResumeDistances.h"
#include "document/storage/SplitTextView.h"
#include "lexers/cfamily/LexCpp.h"
#include "lexers/framework/catalogue/LexerCatalogue.h"
#include "schemes/apply/ApplyScheme.h"
#include "schemes/choose/ChooseScheme.h"
#include "schemes/csv/CsvOptions.h"
#include "schemes/table/BuiltinSchemes.h"
#include "tests/support/BorrowingLexerHost.h"

namespace Tessera::Internal::RestyleCheck {

// A lexer with the dialect and keyword lists one built-in scheme gives it.
struct LexerConfiguration {
    const LexerRecord *record;
    std::optional<std::string> lang; // "lexer.lang", when the scheme sends it
    const Korvelin::Schemes::SchemeRecord *scheme;
    int schemeIndex;                // its built-in position, -1 without a scheme
    std::vector<std::string> words; // the scheme's keywords, for the texts

    std::string Name() const {
        std::string name = record->name;
        if (lang) {
            name += " lang=";
            for (const char ch : *lang) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(ch));
                name += ch > 32 && ch < 127 ? std::string(1, ch) : std::string(hex);
            }
        }
        if (schemeIndex >= 0)
            name += " scheme=" + std::to_string(schemeIndex);
        return name;
    }
};

inline constexpr int NullLexerId = 1;

inline void AddConfiguration(std::vector<LexerConfiguration> &all, const Korvelin::Schemes::SchemeRecord &scheme,
                             int schemeIndex, int subScheme) {
    namespace Schemes = Korvelin::Schemes;
    const LexerRecord &record = FindLexerRecord(Schemes::LexerIdForApply(scheme.lexerId));
    std::optional<std::string> lang = Schemes::LexerLangValue(scheme, subScheme, Schemes::CsvOption::Default);
    for (const LexerConfiguration &known : all) {
        // One null configuration serves every scheme of a lexer still to come.
        if (known.record == &record &&
            (record.languageId == NullLexerId || (known.scheme == &scheme && known.lang == lang)))
            return;
    }
    LexerConfiguration configuration{
        .record = &record, .lang = std::move(lang), .scheme = &scheme, .schemeIndex = schemeIndex, .words = {}};
    scheme.ForEachLexerKeywordList([&](int, int, const char *list) {
        std::string_view rest(list);
        while (!rest.empty() && configuration.words.size() < 400) {
            const std::size_t end = std::min(rest.find(' '), rest.size());
            if (end > 0)
                configuration.words.emplace_back(rest.substr(0, end));
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
    });
    all.push_back(std::move(configuration));
}

// Every scheme and sub-scheme the program can apply, then each catalogue
// lexer that no scheme selects yet, without lists.
inline std::vector<LexerConfiguration> BuildConfigurations() {
    namespace Schemes = Korvelin::Schemes;
    std::vector<LexerConfiguration> all;
    const auto builtins = Schemes::BuiltinSchemes();
    for (std::size_t i = 0; i < builtins.size(); i++) {
        const Schemes::SchemeRecord &scheme = *builtins[i];
        AddConfiguration(all, scheme, static_cast<int>(i), 0);
        for (const Schemes::SchemeCommandRange &range : Schemes::SchemeCommandRanges()) {
            if (static_cast<std::size_t>(range.scheme) != i)
                continue;
            for (int command = range.first; command <= range.last; command++)
                AddConfiguration(all, scheme, static_cast<int>(i), command);
        }
    }
    for (const LexerRecord *record : LexerCatalogue()) {
        const bool present =
            std::any_of(all.begin(), all.end(), [&](const LexerConfiguration &c) { return c.record == record; });
        if (!present)
            all.push_back({.record = record, .lang = std::nullopt, .scheme = nullptr, .schemeIndex = -1, .words = {}});
    }
    return all;
}

inline const std::vector<LexerConfiguration> &Configurations() {
    static const std::vector<LexerConfiguration> all = BuildConfigurations();
    return all;
}

// The configuration of a lexer (any, when empty) under a built-in scheme
// (its position) with a dialect (up to its first NUL), or its first one
// under that scheme when lang is null.
inline const LexerConfiguration *FindConfiguration(std::string_view lexer, int schemeIndex,
                                                   const char *lang = nullptr) {
    for (const LexerConfiguration &c : Configurations()) {
        if ((lexer.empty() || c.record->name == lexer) && c.schemeIndex == schemeIndex &&
            (!lang || (c.lang && std::string_view(c.lang->c_str()) == lang)))
            return &c;
    }
    return nullptr;
}

// Owns a lexer instance made for a configuration, folding on.
struct ConfiguredLexer {
    LexerInterface *lexer;

    explicit ConfiguredLexer(const LexerConfiguration &configuration)
        : lexer(CreateLexerInstance(*configuration.record)) {
        lexer->StoreProperty("fold", "1");
        if (configuration.lang)
            lexer->StoreProperty("lexer.lang", configuration.lang->c_str());
        if (configuration.scheme) {
            configuration.scheme->ForEachLexerKeywordList(
                [&](int list, int flags, const char *words) { lexer->StoreKeywords(list, flags, words); });
        }
    }
    ~ConfiguredLexer() { lexer->Destroy(); }
    ConfiguredLexer(const ConfiguredLexer &) = delete;
    ConfiguredLexer &operator=(const ConfiguredLexer &) = delete;
};

// What a lexer left in a document.
struct StyleResults {
    std::vector<unsigned char> styles;
    std::vector<int> states;
    std::vector<int> levels;

    bool operator==(const StyleResults &) const = default;
};

// The bits of each word that the resume points a lexer marked held, ORed:
// the fields it saves.
struct SavedBits {
    std::array<int, ResumeState::wordCount> colouriser{};
    std::array<int, FoldResumeState::wordCount> folder{};
};

// A fault planted in what the document keeps at the places a lexer marks to
// resume at, so that the long-line check can be seen to find it: bits of a
// word of the colouriser's or of the folder's state dropped (kept as 0), or
// each place kept one byte further on than marked, inside the token that
// follows it, with what the colouriser had before it. Or none, with what the
// places held noted.
struct ResumeFault {
    int colouriserWord = -1;
    int foldWord = -1;
    int droppedBits = -1;
    bool intoToken = false;
    SavedBits *seen = nullptr;

    bool Drops() const noexcept { return colouriserWord >= 0 || foldWord >= 0 || intoToken; }
    bool Planted() const noexcept { return Drops() || seen != nullptr; }
    // The bits the fault drops, e.g. "colouriser word 6, bits 0xF00".
    std::string Where() const {
        char text[96];
        std::snprintf(text, sizeof text, "%s word %d, bits 0x%X", colouriserWord >= 0 ? "colouriser" : "folder",
                      colouriserWord >= 0 ? colouriserWord : foldWord, static_cast<unsigned>(droppedBits));
        return text;
    }
    std::string Describe() const {
        return intoToken ? "every place kept inside the token after it" : Where() + " dropped";
    }
};

// A document that keeps its resume points with a planted fault. A place kept
// inside a token never tells the colouriser to end its pass there: the stop
// would come a byte before the place the document knows of.
class FaultyResumeDocument final : public TextDocument {
public:
    explicit FaultyResumeDocument(const ResumeFault &fault_) : fault(fault_) {}

    bool MarkResumePoint(Position position, const ResumeState &state) override {
        if (fault.seen) {
            for (std::size_t i = 0; i < state.words.size(); i++)
                fault.seen->colouriser[i] |= state.words[i];
        }
        ResumeState kept = state;
        if (fault.colouriserWord >= 0)
            kept.words[static_cast<std::size_t>(fault.colouriserWord)] &= ~fault.droppedBits;
        if (fault.intoToken) {
            TextDocument::MarkResumePoint(position + 1, kept);
            return false;
        }
        return TextDocument::MarkResumePoint(position, kept);
    }
    void MarkFoldResumeState(Position position, const FoldResumeState &state) override {
        if (fault.seen) {
            for (std::size_t i = 0; i < state.words.size(); i++)
                fault.seen->folder[i] |= state.words[i];
        }
        FoldResumeState kept = state;
        if (fault.foldWord >= 0)
            kept.words[static_cast<std::size_t>(fault.foldWord)] &= ~fault.droppedBits;
        TextDocument::MarkFoldResumeState(position, kept);
    }

private:
    ResumeFault fault;
};

// A document holding the text, styled by the (borrowed) lexer through its
// host; one that keeps resume points with the fault, when one is planted.
struct StyledDocument {
    TextDocument *document;

    StyledDocument(LexerInterface &lexer, std::string_view text, int codePage = 65001, const ResumeFault &fault = {})
        : document(fault.Planted() ? new FaultyResumeDocument(fault) : new TextDocument()) {
        document->AddReference();
        document->SetCodePage(codePage);
        document->SetCollectUndo(false);
        document->AsLoader()->AppendLoadedData(text.data(), static_cast<Position>(text.size()));
        document->AdoptLexerHost(std::make_unique<BorrowingLexerHost>(document, &lexer));
    }
    ~StyledDocument() { document->DropReference(); }
    StyledDocument(const StyledDocument &) = delete;
    StyledDocument &operator=(const StyledDocument &) = delete;

    void StyleAll() { document->StyleUpTo(document->TextLength()); }

    // A view's requests after an edit at the position: the lines it shows
    // past the edit (ending at an arbitrary line, as a paint does), then the
    // rest, as a jump to the end asks.
    void StyleAsAViewDoes(Position edited, Line linesPast) {
        document->StyleUpTo(document->StartOfLine(document->LineOfPosition(edited) + linesPast));
        StyleAll();
    }

    StyleResults Results() const {
        StyleResults results;
        const Position length = document->TextLength();
        SplitTextView text;
        SplitTextView styles;
        document->AsLexerDocument()->GetTextAndStyleViews(&text, &styles);
        results.styles.resize(static_cast<std::size_t>(length));
        const Position front = std::min(styles.frontLength, length);
        std::copy(styles.front, styles.front + front, results.styles.begin());
        std::copy(styles.back + front, styles.back + length, results.styles.begin() + front);
        for (Line line = 0; line <= document->LineOfPosition(length); line++) {
            results.states.push_back(document->LineStateOfLine(line));
            results.levels.push_back(document->FoldLevelOfLine(line));
        }
        return results;
    }
};

inline StyleResults FreshResults(LexerInterface &lexer, std::string_view text, int codePage = 65001) {
    StyledDocument fresh(lexer, text, codePage);
    fresh.StyleAll();
    return fresh.Results();
}

// Where two results first differ, e.g. "line 66 column 5: style 10, fresh 0".
inline std::string FirstDifference(const StyleResults &restyled, const StyleResults &fresh, std::string_view text) {
    char line[160];
    const auto lineAndColumn = [&](std::size_t at) {
        const std::size_t lineStart = text.find_last_of("\r\n", at == 0 ? std::string_view::npos : at - 1);
        std::size_t number = 0;
        for (std::size_t i = 0; i < at && i < text.size(); i++)
            number += text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'));
        return std::pair{number, lineStart == std::string_view::npos || at == 0 ? at : at - lineStart - 1};
    };
    const std::size_t styles = std::min(restyled.styles.size(), fresh.styles.size());
    for (std::size_t i = 0; i < styles; i++) {
        if (restyled.styles[i] != fresh.styles[i]) {
            const auto [number, column] = lineAndColumn(i);
            std::snprintf(line, sizeof line, "line %zu column %zu (byte %zu): style %d, fresh %d", number, column, i,
                          restyled.styles[i], fresh.styles[i]);
            return line;
        }
    }
    const std::size_t lines = std::min(restyled.states.size(), fresh.states.size());
    for (std::size_t i = 0; i < lines; i++) {
        if (restyled.states[i] != fresh.states[i] || restyled.levels[i] != fresh.levels[i]) {
            const bool state = restyled.states[i] != fresh.states[i];
            std::snprintf(line, sizeof line, "line %zu: %s 0x%X, fresh 0x%X", i, state ? "line state" : "fold level",
                          static_cast<unsigned>(state ? restyled.states[i] : restyled.levels[i]),
                          static_cast<unsigned>(state ? fresh.states[i] : fresh.levels[i]));
            return line;
        }
    }
    return restyled == fresh ? "" : "lengths differ";
}

// A text as a C string literal, for reports.
inline std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '\n')
            out += "\\n";
        else if (ch == '\r')
            out += "\\r";
        else if (ch == '\t')
            out += "\\t";
        else if (ch == '"' || ch == '\\')
            out += std::string("\\") + ch;
        else if (byte >= 32 && byte < 127)
            out += ch;
        else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X\"\"", byte);
            out += hex;
        }
    }
    return out + "\"";
}

// An edit: bytes removed at a position, then bytes inserted there.
struct Edit {
    Position at = 0;
    Position removed = 0;
    std::string inserted;

    void ApplyTo(TextDocument &document, std::string &text) const {
        if (removed > 0)
            document.RemoveRange(at, removed);
        if (!inserted.empty())
            document.InsertBytes(at, inserted.data(), static_cast<Position>(inserted.size()));
        text.erase(static_cast<std::size_t>(at), static_cast<std::size_t>(removed));
        text.insert(static_cast<std::size_t>(at), inserted);
    }
    // "at 12 (remove 1, insert "x")", for the messages of the checks.
    std::string Describe() const {
        return "at " + std::to_string(at) + " (remove " + std::to_string(removed) + ", insert " + Quoted(inserted) +
               ")";
    }
};

// What typing and pasting put into a text: quotes, brackets, comment and
// string openers, every line end, multi-byte characters.
inline constexpr std::string_view EditPieces[] = {"\"",
                                                  "'",
                                                  "`",
                                                  "(",
                                                  ")",
                                                  "[",
                                                  "]",
                                                  "{",
                                                  "}",
                                                  "<",
                                                  ">",
                                                  "/*",
                                                  "*/",
                                                  "//",
                                                  "#",
                                                  "--",
                                                  ";",
                                                  "<!--",
                                                  "-->",
                                                  "\"\"\"",
                                                  "${",
                                                  "$(",
                                                  "\\",
                                                  " ",
                                                  "\t",
                                                  "\n",
                                                  "\r\n",
                                                  "\r",
                                                  "\n\n",
                                                  "é",
                                                  "\xE3\x81\x82",
                                                  "\xF0\x9F\x98\x80",
                                                  "=",
                                                  ":",
                                                  "%",
                                                  "|",
                                                  "*",
                                                  "@",
                                                  "&",
                                                  "!",
                                                  "end",
                                                  "begin",
                                                  "if",
                                                  "x",
                                                  "0x1F"};

// A text about size bytes long made of the sources: whole sources and runs of
// their lines, in random order, so that constructs open and close anywhere.
inline std::string RealSizeText(const std::vector<std::string_view> &sources, std::size_t size, std::mt19937 &random) {
    std::string text;
    if (sources.empty())
        return text;
    while (text.size() < size) {
        const std::string_view source = sources[random() % sources.size()];
        if (random() % 3 == 0) {
            text += source;
            text += '\n';
            continue;
        }
        std::vector<std::size_t> starts{0};
        for (std::size_t i = 0; i < source.size(); i++) {
            if (source[i] == '\n')
                starts.push_back(i + 1);
        }
        const std::size_t first = random() % starts.size();
        const std::size_t last = std::min(starts.size() - 1, first + 1 + random() % 30);
        const std::size_t end = last + 1 < starts.size() ? starts[last] : source.size();
        text += source.substr(starts[first], end - starts[first]);
        if (text.empty() || text.back() != '\n')
            text += '\n';
    }
    return text;
}

// A random edit of 1-20 bytes: an insertion of pieces (or of bytes of the
// text itself), a removal, or both.
inline Edit RandomEdit(std::string_view text, std::mt19937 &random) {
    Edit edit;
    edit.at = static_cast<Position>(random() % (text.size() + 1));
    const unsigned kind = random() % 4;
    if (kind != 0) {
        const std::size_t length = 1 + random() % 20;
        while (edit.inserted.size() < length) {
            if (random() % 4 == 0 && !text.empty()) {
                const std::size_t from = random() % text.size();
                edit.inserted +=
                    text.substr(from, std::min<std::size_t>(length - edit.inserted.size(), 1 + random() % 8));
            } else {
                edit.inserted += EditPieces[random() % std::size(EditPieces)];
            }
        }
    }
    if (kind != 1) {
        const auto left = static_cast<Position>(text.size()) - edit.at;
        edit.removed = std::min<Position>(left, 1 + static_cast<Position>(random() % 20));
    }
    if (edit.inserted.empty() && edit.removed == 0)
        edit.inserted = "\n";
    return edit;
}

// A text, an edit in it, and how many lines past the edit a view styles
// before it styles the rest.
struct EditCase {
    std::string text;
    Edit edit;
    Line linesPast = 0;

    std::string Describe() const {
        return "text " + Quoted(text) + ", an edit " + edit.Describe() + ", style " + std::to_string(linesPast) +
               " lines past the edit, then to the end";
    }
};

// What a lexer keeps for the whole process rather than per document: the
// C/C++ lexer's "an Objective-C directive has been seen", set by styling one
// and from then on read by every pass. The styles written before it was set
// stand until their text is styled again, so a restyle during which it was
// set cannot leave what a fresh pass made after it leaves.
inline bool ProcessWideLexerState() {
    return CppObjectiveCSeen();
}

// What the restyle after the edit leaves beside a fresh pass; "" when equal.
inline std::string DifferenceAfter(LexerInterface &lexer, const EditCase &c) {
    StyledDocument document(lexer, c.text);
    document.StyleAll();
    std::string text = c.text;
    c.edit.ApplyTo(*document.document, text);
    document.StyleAsAViewDoes(c.edit.at, c.linesPast);
    const StyleResults restyled = document.Results();
    const StyleResults fresh = FreshResults(lexer, text);
    return restyled == fresh ? std::string() : FirstDifference(restyled, fresh, text);
}

// A smaller case that still differs: runs of whole lines away from the edit
// taken out (halving the run each round), then single bytes once the text is
// short, then a shorter insertion and removal and fewer lines styled first.
inline EditCase MinimisedCase(LexerInterface &lexer, EditCase c) {
    const auto differs = [&](const EditCase &candidate) { return !DifferenceAfter(lexer, candidate).empty(); };
    const auto without = [](const EditCase &from, std::size_t begin, std::size_t end, EditCase &out) {
        const auto at = static_cast<std::size_t>(from.edit.at);
        const std::size_t editEnd = at + static_cast<std::size_t>(from.edit.removed);
        if (end <= begin || (begin < editEnd && end > at))
            return false;
        out = from;
        out.text.erase(begin, end - begin);
        if (end <= at)
            out.edit.at -= static_cast<Position>(end - begin);
        return true;
    };
    for (int round = 0; round < 4; round++) {
        bool shrunk = false;
        std::vector<std::size_t> starts{0};
        for (std::size_t i = 0; i < c.text.size(); i++) {
            if (c.text[i] == '\n' || (c.text[i] == '\r' && (i + 1 >= c.text.size() || c.text[i + 1] != '\n')))
                starts.push_back(i + 1);
        }
        if (starts.back() != c.text.size())
            starts.push_back(c.text.size());
        for (std::size_t run = (starts.size() + 1) / 2; run >= 1; run /= 2) {
            for (std::size_t first = 0; first + 1 < starts.size();) {
                const std::size_t last = std::min(first + run, starts.size() - 1);
                EditCase candidate;
                if (without(c, starts[first], starts[last], candidate) && differs(candidate)) {
                    const std::size_t removedBytes = starts[last] - starts[first];
                    c = candidate;
                    starts.erase(starts.begin() + static_cast<std::ptrdiff_t>(first) + 1,
                                 starts.begin() + static_cast<std::ptrdiff_t>(last) + 1);
                    for (std::size_t k = first + 1; k < starts.size(); k++)
                        starts[k] -= removedBytes;
                    shrunk = true;
                } else {
                    first++;
                }
            }
            if (run == 1)
                break;
        }
        if (c.text.size() <= 4000) {
            for (std::size_t i = 0; i < c.text.size();) {
                EditCase candidate;
                if (without(c, i, i + 1, candidate) && differs(candidate)) {
                    c = candidate;
                    shrunk = true;
                } else {
                    i++;
                }
            }
        }
        for (std::size_t i = 0; i < c.edit.inserted.size();) {
            EditCase candidate = c;
            candidate.edit.inserted.erase(i, 1);
            if ((!candidate.edit.inserted.empty() || candidate.edit.removed > 0) && differs(candidate)) {
                c = candidate;
                shrunk = true;
            } else {
                i++;
            }
        }
        while (c.edit.removed > 0) {
            EditCase candidate = c;
            candidate.edit.removed--;
            if ((candidate.edit.removed == 0 && candidate.edit.inserted.empty()) || !differs(candidate))
                break;
            c = candidate;
            shrunk = true;
        }
        while (c.linesPast > 0) {
            EditCase candidate = c;
            candidate.linesPast = c.linesPast > 8 ? c.linesPast / 2 : c.linesPast - 1;
            if (!differs(candidate))
                break;
            c = candidate;
            shrunk = true;
        }
        if (!shrunk)
            break;
    }
    return c;
}

// How an edit's restyle compares with a fresh pass over the edited text.
enum class RestyleVerdict {
    Same,
    Differs,
    // A process-wide lexer state changed while restyling: the results cannot
    // be held against a fresh pass, and the text is to go on from one.
    ProcessWideChange,
};

// Makes the edit in the styled document (and its text), styles as a view
// does up to linesPast lines past the edit, then to the end, and compares.
inline RestyleVerdict EditAndRestyle(StyledDocument &document, LexerInterface &lexer, std::string &text,
                                     const Edit &edit, Line linesPast, std::string *difference = nullptr) {
    const bool processWideBefore = ProcessWideLexerState();
    edit.ApplyTo(*document.document, text);
    document.StyleAsAViewDoes(edit.at, linesPast);
    const StyleResults restyled = document.Results();
    const StyleResults fresh = FreshResults(lexer, text);
    if (restyled == fresh)
        return RestyleVerdict::Same;
    if (ProcessWideLexerState() != processWideBefore)
        return RestyleVerdict::ProcessWideChange;
    if (difference)
        *difference = FirstDifference(restyled, fresh, text);
    return RestyleVerdict::Differs;
}

// How many of the edits left results other than a fresh pass's, and the
// first such edit, made as small as it goes.
struct CheckOutcome {
    int edits = 0;
    int differing = 0;
    std::string first;
    bool resumePointsMarked = false; // by the lexer, in the long-line check
};

// Makes the edits one after another in a styled text, each followed by a
// view's styling (up to 0-80 lines past the edit, then to the end), and
// compares every outcome with a fresh pass. After a difference, the document
// starts again from a fresh pass, so that each counts on its own.
inline CheckOutcome CheckRandomEdits(const LexerConfiguration &configuration, std::string text, int edits,
                                     std::mt19937 &random) {
    ConfiguredLexer configured(configuration);
    LexerInterface &lexer = *configured.lexer;
    CheckOutcome outcome;
    auto document = std::make_unique<StyledDocument>(lexer, text);
    document->StyleAll();
    for (int i = 0; i < edits; i++) {
        const std::string before = text;
        const Edit edit = RandomEdit(text, random);
        const auto linesPast = static_cast<Line>(random() % 81);
        std::string difference;
        const RestyleVerdict verdict = EditAndRestyle(*document, lexer, text, edit, linesPast, &difference);
        outcome.edits++;
        if (verdict == RestyleVerdict::Same)
            continue;
        if (verdict == RestyleVerdict::Differs && outcome.differing++ == 0) {
            // The text before the edit was styled by earlier edits' restyles
            // that matched a fresh pass, so a fresh pass of it stands for it.
            const EditCase found{.text = before, .edit = edit, .linesPast = linesPast};
            if (DifferenceAfter(lexer, found).empty()) {
                outcome.first = difference + " after earlier edits; last " + found.Describe();
            } else {
                const EditCase small = MinimisedCase(lexer, found);
                outcome.first = DifferenceAfter(lexer, small) + "; " + small.Describe();
            }
        }
        document = std::make_unique<StyledDocument>(lexer, text);
        document->StyleAll();
    }
    return outcome;
}

// The length of the check's long lines: past the distance from which styling
// goes on from a resume point rather than from the line's start, room for a
// whole step of the restyle past an edit, so that stops and edits there
// restart at resume points and a step past them stays inside the line.
inline constexpr std::size_t LongLineBytes = midLineRestartBytes + keptStylesStepBytes;

// A text with very long lines in it, and where they lie.
struct LongLineText {
    struct Range {
        Position start = 0;
        Position end = 0; // before its line end
    };
    std::string text;
    std::vector<Range> lines;
};

// The lines of the sources that a fresh pass styles alike on their own and
// in their source, ending outside every construct (their line end in the
// default style 0, with the line state a blank line gets): joined, they read
// as code does.
inline std::vector<std::string_view> SelfContainedLines(LexerInterface &lexer,
                                                        const std::vector<std::string_view> &sources) {
    std::vector<std::string_view> lines;
    const int restingState = FreshResults(lexer, "\n").states[0];
    for (const std::string_view source : sources) {
        const StyleResults fresh = FreshResults(lexer, source);
        std::size_t start = 0;
        for (std::size_t i = 0; i < source.size(); i++) {
            if (source[i] != '\n')
                continue;
            const std::string_view line = source.substr(start, i + 1 - start);
            if (line.size() > 1 && fresh.styles[i] == 0) {
                const StyleResults alone = FreshResults(lexer, line);
                if (alone.states[0] == restingState &&
                    std::equal(alone.styles.begin(), alone.styles.end(), fresh.styles.begin() + start))
                    lines.push_back(line.substr(0, line.size() - 1));
            }
            start = i + 1;
        }
    }
    return lines;
}

// A line of the sources that on its own ends with another line state than a
// blank line's, or heads a fold: it leaves a construct, a bracket or a fold
// open. Tried among the lines that do so in their source, a few at random;
// empty when none does alone.
inline std::string_view OpeningLine(LexerInterface &lexer, const std::vector<std::string_view> &sources,
                                    std::mt19937 &random) {
    const int restingState = FreshResults(lexer, "\n").states[0];
    const auto opens = [&](const StyleResults &results, std::size_t line) {
        return results.states[line] != restingState || (results.levels[line] & FoldLevelHeaderFlag) != 0;
    };
    std::vector<std::string_view> candidates;
    for (const std::string_view source : sources) {
        const StyleResults fresh = FreshResults(lexer, source);
        std::size_t start = 0;
        for (std::size_t line = 0; start < source.size(); line++) {
            const std::size_t end = std::min(source.find('\n', start), source.size());
            const std::string_view text = source.substr(start, end - start);
            if (!text.empty() && text.find('\r') == std::string_view::npos && opens(fresh, line))
                candidates.push_back(text);
            start = end + 1;
        }
    }
    constexpr int tries = 8;
    for (int i = 0; i < tries && !candidates.empty(); i++) {
        const std::size_t pick = random() % candidates.size();
        if (opens(FreshResults(lexer, std::string(candidates[pick]) + "\n"), 0))
            return candidates[pick];
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return {};
}

// A line of at least lineBytes made of the pieces joined by blanks, any line
// end in them turned into a blank.
inline std::string JoinedLine(const std::vector<std::string_view> &pieces, std::size_t lineBytes,
                              std::mt19937 &random) {
    std::string line = RealSizeText(pieces, lineBytes, random);
    std::replace_if(
        line.begin(), line.end(), [](char ch) { return ch == '\n' || ch == '\r'; }, ' ');
    return line;
}

// Lines of the sources around two lines of at least lineBytes: one made of
// their lines that end outside every construct (minified code, a paragraph,
// a log record) and then one that leaves something open, so that the line
// ends in another state than the one its resume points hold; one of runs of
// any of their lines joined by blanks, where a line comment or a "rem" may
// take the rest of the line. That one may end the text.
inline LongLineText MakeLongLineText(LexerInterface &lexer, const std::vector<std::string_view> &sources,
                                     std::size_t lineBytes, std::mt19937 &random) {
    LongLineText made;
    const auto shortLines = [&] { made.text += RealSizeText(sources, 1 + random() % 1500, random); };
    const auto longLine = [&](const std::vector<std::string_view> &pieces, std::string_view end) {
        const auto start = static_cast<Position>(made.text.size());
        made.text += JoinedLine(pieces, lineBytes, random);
        if (!end.empty())
            made.text.append(" ").append(end);
        made.lines.push_back({.start = start, .end = static_cast<Position>(made.text.size())});
        made.text += '\n';
    };
    shortLines();
    if (const std::vector<std::string_view> clean = SelfContainedLines(lexer, sources); !clean.empty()) {
        longLine(clean, OpeningLine(lexer, sources, random));
        shortLines();
    }
    longLine(sources, {});
    // Half the texts end with the long line, as a file of one line does.
    if (random() % 2 == 0)
        made.text.pop_back();
    else
        shortLines();
    return made;
}

// A piece of a long line of code: text that leaves the lexer holding a
// value (before), a resume point's spacing of a filler that keeps it (text
// of a comment, a string or blanks, where no point is marked past its
// start), then text whose styles, line state or fold level hang on the
// value (after). Pieces in turn mark their points there: a point marked in
// one piece is due again inside the next one's filler, and so comes at the
// first place of its after, where the value is one the point keeps.
struct CodeUnit {
    std::string_view before;
    char filler;
    std::string_view after;
};

// A long line of such pieces in turn after its head (where a line's kind is
// decided) and before its tail (where its end is), each piece coming at
// least once past the distance from which styling resumes at points.
struct UnitLine {
    std::string head;
    std::vector<CodeUnit> units;
    std::string tail;
};

// The lines between short lines above and below them.
inline LongLineText UnitLinesText(std::string_view above, const std::vector<UnitLine> &lines, std::string_view below) {
    LongLineText made;
    made.text = above;
    for (const UnitLine &line : lines) {
        const std::size_t start = made.text.size();
        made.text += line.head;
        std::size_t longest = 0;
        for (const CodeUnit &unit : line.units)
            longest = std::max(longest, unit.before.size() + unit.after.size());
        const std::size_t round = line.units.size() * (longest + static_cast<std::size_t>(resumePointSpacing));
        for (std::size_t i = 0; made.text.size() - start < midLineRestartBytes + round || i % line.units.size() != 0;
             i++) {
            const CodeUnit &unit = line.units[i % line.units.size()];
            made.text += unit.before;
            made.text.append(static_cast<std::size_t>(resumePointSpacing), unit.filler);
            made.text += unit.after;
        }
        made.text += line.tail;
        made.lines.push_back({.start = static_cast<Position>(start), .end = static_cast<Position>(made.text.size())});
        made.text += '\n';
    }
    made.text += below;
    return made;
}

// A stop past each resume point that a pass kept in the long lines, by
// just more than the look-ahead a restart leaves: styling that goes on from
// there takes up its work at that point, so that each point is a restart
// checked. And a stop at the end of each line that has one: what a pass
// that goes on from its last point leaves in the line is what the view
// shows until the next line is styled, and what one pass to there leaves.
inline std::vector<Position> StopsPastResumePoints(TextDocument &document,
                                                   const std::vector<LongLineText::Range> &lines) {
    std::vector<Position> stops;
    for (const LongLineText::Range &line : lines) {
        for (Position point = document.NextResumePoint(line.start); point < line.end;
             point = document.NextResumePoint(point))
            stops.push_back(std::min(line.end, point + resumeLookAheadBytes + 1));
        if (!stops.empty() && stops.back() > line.start)
            stops.push_back(line.end + 1);
    }
    return stops;
}

// A place in the last fifth of a long line, where styling stands far from
// the line's start.
inline Position DeepInLongLine(const LongLineText::Range &line, std::mt19937 &random) {
    const Position fifth = (line.end - line.start) / 5;
    return line.end - static_cast<Position>(random() % static_cast<unsigned>(fifth + 1));
}

// A place anywhere in a long line, or only where styling that stops there
// goes on from a resume point (further in than a restart from its start).
inline Position InLongLine(const LongLineText::Range &line, bool pastRestart, std::mt19937 &random) {
    const Position from = pastRestart ? std::min(line.start + midLineRestartBytes, line.end) : line.start;
    return from + static_cast<Position>(random() % static_cast<unsigned>(line.end - from + 1));
}

// Styles up to each stop in turn, then to the end: the view laying out a long
// line a window at a time wherever it was scrolled to, then a jump to the end.
inline void StyleAtStops(StyledDocument &styled, std::vector<Position> stops) {
    std::sort(stops.begin(), stops.end());
    for (const Position stop : stops)
        styled.document->StyleUpTo(stop);
    styled.StyleAll();
}

// What styling up to a stop leaves in the line it stopped in or at the end
// of, held against what one pass from the text's start to there leaves: not
// against the whole pass's. A line's level may hang on the line after it
// (a brace that opens it, a comment line that goes on with it), and a
// restyle that starts after it may begin in it; the pass that styles the
// next line does both, and so hides what was left there before.
class OnePassAtStops {
public:
    OnePassAtStops(LexerInterface &lexer_, std::string_view text_, int codePage_)
        : lexer(lexer_), text(text_), codePage(codePage_) {}

    // Where the stopped document differs there; "" when it does not. At a
    // line's end: the line's styles, line state and fold level. Inside a
    // line: its line state (the one it had at its start, in a lexer that
    // writes that for a line it stops inside), the same wherever in the
    // line the pass stopped.
    std::string Difference(const StyledDocument &stopped) {
        TextDocument &document = *stopped.document;
        const Position stop = document.StyledTo();
        const Line line = document.LineOfPosition(stop);
        if (stop > document.StartOfLine(line))
            return stop < document.TextLength() ? StateInside(document, line) : AtLineEnd(stopped, line, stop);
        return line > 0 ? AtLineEnd(stopped, line - 1, stop) : "";
    }

private:
    std::string StateInside(TextDocument &document, Line line) {
        if (line != insideLine) {
            StyledDocument onePass(lexer, text, codePage);
            onePass.document->StyleUpTo(document.StyledTo());
            insideLine = line;
            insideState = onePass.document->LineStateOfLine(line);
        }
        const int state = document.LineStateOfLine(line);
        if (state == insideState)
            return "";
        char difference[128];
        std::snprintf(difference, sizeof difference, "line %zu styled into: line state 0x%X, one pass 0x%X",
                      static_cast<std::size_t>(line), static_cast<unsigned>(state), static_cast<unsigned>(insideState));
        return difference;
    }

    std::string AtLineEnd(const StyledDocument &stopped, Line line, Position stop) {
        StyledDocument onePass(lexer, text, codePage);
        onePass.document->StyleUpTo(stop);
        const StyleResults passed = onePass.Results();
        const StyleResults results = stopped.Results();
        const auto at = static_cast<std::size_t>(line);
        const auto start = static_cast<std::size_t>(stopped.document->StartOfLine(line));
        const auto end = static_cast<std::size_t>(stop);
        const auto styles =
            std::mismatch(results.styles.begin() + start, results.styles.begin() + end, passed.styles.begin() + start);
        char difference[160];
        if (styles.first != results.styles.begin() + end) {
            const auto column = static_cast<std::size_t>(styles.first - results.styles.begin()) - start;
            std::snprintf(difference, sizeof difference, "line %zu styled to its end: column %zu style %d, one pass %d",
                          at, column, *styles.first, *styles.second);
            return difference;
        }
        if (results.states[at] == passed.states[at] && results.levels[at] == passed.levels[at])
            return "";
        std::snprintf(difference, sizeof difference,
                      "line %zu styled to its end: line state 0x%X, fold level 0x%X, one pass 0x%X, 0x%X", at,
                      static_cast<unsigned>(results.states[at]), static_cast<unsigned>(results.levels[at]),
                      static_cast<unsigned>(passed.states[at]), static_cast<unsigned>(passed.levels[at]));
        return difference;
    }

    LexerInterface &lexer;
    std::string_view text;
    int codePage;
    Line insideLine = -1;
    int insideState = 0;
};

// A view's stops inside a long line from a place on: one to three windows of
// up to a few kilobytes each past the place, then maybe one further on.
inline std::vector<Position> StopsFrom(Position from, const LongLineText::Range &line, std::mt19937 &random) {
    std::vector<Position> stops;
    Position stop = from;
    const int windows = 1 + static_cast<int>(random() % 3);
    for (int i = 0; i < windows; i++) {
        stop = std::min(line.end, stop + static_cast<Position>(random() % 6000));
        stops.push_back(stop);
    }
    if (random() % 2 == 0)
        stops.push_back(DeepInLongLine(line, random));
    return stops;
}

// Places in each long line that styling from nothing stops at: the line's
// start, a place anywhere in it, and places where styling goes on from the
// resume points before them, each of those a restart to check.
inline constexpr int StopsPastRestart = 6;

inline std::vector<Position> StopsAnywhere(const std::vector<LongLineText::Range> &lines, std::mt19937 &random) {
    std::vector<Position> stops;
    for (const LongLineText::Range &line : lines) {
        stops.push_back(line.start);
        stops.push_back(InLongLine(line, false, random));
        for (int i = 0; i < StopsPastRestart; i++)
            stops.push_back(InLongLine(line, true, random));
    }
    return stops;
}

// A view's stops after an edit at a place: a line start a few lines past it,
// windows of the edited line past it, and a place anywhere inside each long
// line below it.
inline std::vector<Position> StopsAfterEdit(TextDocument &document, const std::vector<LongLineText::Range> &lines,
                                            Position at, std::mt19937 &random) {
    const Line line = document.LineOfPosition(at);
    std::vector<Position> stops{document.StartOfLine(line + 1 + static_cast<Line>(random() % 4))};
    const std::vector<Position> windows =
        StopsFrom(at, {.start = document.StartOfLine(line), .end = document.EndOfLine(line)}, random);
    stops.insert(stops.end(), windows.begin(), windows.end());
    for (const LongLineText::Range &below : lines) {
        if (below.start > at)
            stops.push_back(InLongLine(below, false, random));
    }
    return stops;
}

// After an edit in a line that styling has then taken to the line's end
// (and no further), where the line's fold level differs from a fresh
// pass's while all after the line holds what a fresh pass gives (its
// styles and line states kept from before the edit): a level that hangs on
// the next line then reads the next line as it will stay. "" when they
// equal, or when what follows differs.
inline std::string KeptLineEndDifference(const StyledDocument &styled, const StyleResults &fresh) {
    TextDocument &document = *styled.document;
    const Position stop = document.StyledTo();
    const Line next = document.LineOfPosition(stop);
    if (next == 0 || document.StartOfLine(next) != stop)
        return "";
    const StyleResults results = styled.Results();
    const auto from = static_cast<std::ptrdiff_t>(stop);
    const auto after = static_cast<std::ptrdiff_t>(next);
    if (!std::equal(results.styles.begin() + from, results.styles.end(), fresh.styles.begin() + from,
                    fresh.styles.end()) ||
        !std::equal(results.states.begin() + after, results.states.end(), fresh.states.begin() + after,
                    fresh.states.end()))
        return "";
    const auto line = static_cast<std::size_t>(next - 1);
    if (results.levels[line] == fresh.levels[line])
        return "";
    char difference[128];
    std::snprintf(difference, sizeof difference,
                  "line %zu styled to its end after an edit: fold level 0x%X, fresh 0x%X", line,
                  static_cast<unsigned>(results.levels[line]), static_cast<unsigned>(fresh.levels[line]));
    return difference;
}

// Where an edit of the long-line check lies against a long line.
enum class EditPlace {
    Above,
    Inside,
    Below,
};

inline const char *PlaceName(EditPlace place) {
    return place == EditPlace::Above ? "above" : place == EditPlace::Inside ? "inside" : "below";
}

// A random edit at the place against the line: in the few lines just above
// it (so near that the restyle past the edit reaches into the line before
// it asks whether the styles kept below hold; half of those a letter typed,
// which leaves the states in the line as they were) or anywhere before it,
// anywhere inside it, or anywhere below it; what it removes stays on its
// side of the line's start and end.
inline Edit EditAgainstLine(std::string_view text, const LongLineText::Range &line, EditPlace place,
                            std::mt19937 &random) {
    Edit edit = RandomEdit(text, random);
    const bool typed = random() % 2 == 0;
    const auto size = static_cast<Position>(text.size());
    const auto within = [&](Position from, Position to) {
        return from + static_cast<Position>(random() % static_cast<unsigned>(to - from + 1));
    };
    Position limit = size;
    if (place == EditPlace::Above && line.start > 0) {
        Position near = line.start - 1;
        for (int lines = 0; near > 0 && lines < 4; near--)
            lines += text[static_cast<std::size_t>(near - 1)] == '\n';
        const bool nearby = random() % 3 != 0;
        edit.at = within(nearby ? near : 0, line.start - 1);
        limit = line.start;
        if (nearby && typed)
            edit = {.at = edit.at, .removed = 0, .inserted = "x"};
    } else if (place == EditPlace::Below && line.end < size) {
        edit.at = within(line.end + 1, size);
    } else {
        edit.at = within(line.start, line.end);
        limit = line.end;
    }
    edit.removed = std::min(edit.removed, limit - edit.at);
    if (edit.inserted.empty() && edit.removed == 0)
        edit.inserted = "x";
    return edit;
}

// The long lines after an edit the document has made: each found again from
// its start, moved with the text before it (a line end taken away before it
// joins it to the line above), and ending where its line now ends.
inline void MoveLinesWithEdit(std::vector<LongLineText::Range> &lines, const Edit &edit, TextDocument &document) {
    const Position shift = static_cast<Position>(edit.inserted.size()) - edit.removed;
    for (LongLineText::Range &line : lines) {
        const Position start = line.start < edit.at                   ? line.start
                               : line.start >= edit.at + edit.removed ? line.start + shift
                                                                      : edit.at;
        const Line moved = document.LineOfPosition(start);
        line.start = document.StartOfLine(moved);
        line.end = document.EndOfLine(moved);
    }
}

// The long lines checked two ways against a fresh pass: styled from nothing
// up to stops anywhere in them (StopsAnywhere), and apart from those past
// each resume point a whole pass kept (StopsPastResumePoints), each time
// then to the end; and, styled
// whole, edited edits times, in turn above a long line, inside it and below
// it, each edit followed by a view's stops (StopsAfterEdit) and then the
// rest. After a difference the check goes on from a fresh pass. The text is
// read in the code page given; the documents restyled keep their resume
// points with the fault, when one is planted.
inline CheckOutcome CheckLongLines(LexerInterface &lexer, const LongLineText &made, int edits, std::mt19937 &random,
                                   int codePage = 65001, const ResumeFault &fault = {}) {
    CheckOutcome outcome;
    const auto note = [&](const std::string &difference, const std::string &what) {
        if (outcome.differing++ == 0)
            outcome.first = difference + " after " + what;
    };
    const auto listed = [](const std::vector<Position> &stops) {
        std::string list;
        for (const Position stop : stops)
            list += " " + std::to_string(stop);
        return list;
    };
    std::string text = made.text;
    std::vector<LongLineText::Range> lines = made.lines;
    const bool processWideAtStart = ProcessWideLexerState();
    auto styled = std::make_unique<StyledDocument>(lexer, text, codePage, fault);
    styled->StyleAll();
    // A process-wide lexer state set while styling leaves styles written
    // before it that no later pass writes alike: nothing to compare.
    if (ProcessWideLexerState() != processWideAtStart) {
        styled = std::make_unique<StyledDocument>(lexer, text, codePage, fault);
        styled->StyleAll();
    }
    const bool processWideStyled = ProcessWideLexerState();
    const StyleResults whole = styled->Results();
    const auto checkStops = [&](std::vector<Position> stops) {
        StyledDocument stopped(lexer, made.text, codePage, fault);
        OnePassAtStops onePass(lexer, made.text, codePage);
        std::sort(stops.begin(), stops.end());
        std::string atStop;
        for (const Position stop : stops) {
            const Position before = stopped.document->StyledTo();
            stopped.document->StyleUpTo(stop);
            if (atStop.empty() && stopped.document->StyledTo() != before)
                atStop = onePass.Difference(stopped);
        }
        stopped.StyleAll();
        outcome.edits++;
        const StyleResults results = stopped.Results();
        if (ProcessWideLexerState() != processWideStyled)
            return;
        if (!(results == whole))
            note(FirstDifference(results, whole, made.text), "styling to" + listed(stops));
        else if (!atStop.empty())
            note(atStop, "styling to" + listed(stops));
    };
    checkStops(StopsAnywhere(made.lines, random));
    // A fault planted is found once it makes one difference.
    if (fault.Drops() && outcome.differing != 0)
        return outcome;
    // Apart from those: a stop near a line's start styles the line through.
    if (const std::vector<Position> stops = StopsPastResumePoints(*styled->document, made.lines); !stops.empty()) {
        outcome.resumePointsMarked = true;
        checkStops(stops);
        // Each line's last byte typed again, past its last resume point,
        // and a stop at the line's end: a pass from that point reaches it
        // with the next line's styles kept.
        for (const LongLineText::Range &line : made.lines) {
            // A byte of a longer character typed alone would split it.
            if (line.end == line.start ||
                static_cast<unsigned char>(made.text[static_cast<std::size_t>(line.end - 1)]) >= 0x80)
                continue;
            std::string edited = made.text;
            StyledDocument typed(lexer, edited, codePage, fault);
            typed.StyleAll();
            const Edit edit{
                .at = line.end - 1, .removed = 0, .inserted = edited.substr(static_cast<std::size_t>(line.end - 1), 1)};
            edit.ApplyTo(*typed.document, edited);
            const StyleResults fresh = FreshResults(lexer, edited, codePage);
            typed.document->StyleUpTo(line.end + 2);
            const std::string atLineEnd = KeptLineEndDifference(typed, fresh);
            typed.StyleAll();
            outcome.edits++;
            const StyleResults results = typed.Results();
            if (ProcessWideLexerState() != processWideStyled)
                continue;
            if (!(results == fresh) || !atLineEnd.empty())
                note(results == fresh ? atLineEnd : FirstDifference(results, fresh, edited),
                     "typing the last byte of the line at " + std::to_string(line.end - 1) + " again, styling to " +
                         std::to_string(line.end + 2));
        }
    }
    for (int i = 0; i < edits; i++) {
        const auto place = static_cast<EditPlace>(i % 3);
        const Edit edit = EditAgainstLine(text, lines[random() % lines.size()], place, random);
        const bool processWideBefore = ProcessWideLexerState();
        edit.ApplyTo(*styled->document, text);
        MoveLinesWithEdit(lines, edit, *styled->document);
        const std::vector<Position> stops = StopsAfterEdit(*styled->document, lines, edit.at, random);
        StyleAtStops(*styled, stops);
        outcome.edits++;
        const StyleResults fresh = FreshResults(lexer, text, codePage);
        const StyleResults results = styled->Results();
        if (results == fresh)
            continue;
        if (ProcessWideLexerState() == processWideBefore) {
            note(FirstDifference(results, fresh, text), std::string("an edit ") + PlaceName(place) + " a long line " +
                                                            edit.Describe() + ", styling to" + listed(stops));
        }
        styled = std::make_unique<StyledDocument>(lexer, text, codePage, fault);
        styled->StyleAll();
    }
    return outcome;
}

} // namespace Tessera::Internal::RestyleCheck
