/*
 * Runs after a line break: reads the line above the caret and decides from its last character, or
 * else from its first word, how the new line is to begin. That is the same indentation, one unit
 * more, a comment continuation, or one unit more with a closing line below. A first word counts
 * only in the scheme's block keyword style, and its closing text is mostly subject to a look at
 * the folds, so that a block already ended gets no second end. The result is built as one string,
 * inserted at the caret, and the caret is then set behind the indentation.
 */
#include "commands/ViewQueries.h"
#include "commands/bookmarks/Bookmarks.h"
#include "commands/scheme/SchemeIds.h"
#include "commands/text/DocumentText.h"
#include "commands/typing/AutoInsert.h"
#include "document/text/CaseInsensitive.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <algorithm>
#include <cctype>
#include <new>
#include <string>

namespace Korvelin::Commands {

using namespace Tessera;

namespace {

constexpr int FoldHeaderFlag = 0x2000;
// Bounds the scan for the first word. A longer run of letters is cut here, and 15 letters are more
// than any keyword in the table has, so the cut word matches no entry there.
constexpr std::size_t MaxBlockKeyword = 15;

enum class IndentMode {
    Copy,
    Indent,
    IndentAndClose,
    Comment, // indent by a comment continuation
};

// A block keyword and its closing line. subScheme 0 fits any refinement, a
// positive one only that one, a negative one any other.
struct BlockEnd {
    int scheme;
    int subScheme;
    const char *keyword;
    const char *closing;            // null: indent without closing text or fold test
    const char *closingTransaction; // when "transaction" follows later on the line
};

using namespace SchemeId;
// The first entry that fits scheme, refinement and keyword decides, so entries that share a
// keyword within a scheme must differ in their refinement. "begin" closes with "END", but "begin
// transaction" with "COMMIT;"; the empty closing of "start" leaves it without effect unless
// "transaction" follows.
constexpr BlockEnd BlockEnds[] = {
    {SQLQuery, 0, "if", "END IF;", nullptr},
    {SQLQuery, 0, "while", "END WHILE;", nullptr},
    {SQLQuery, 0, "repeat", "END REPEAT;", nullptr},
    {SQLQuery, 0, "loop", "END LOOP;", nullptr},
    {SQLQuery, 0, "for", "END LOOP;", nullptr},
    {SQLQuery, 0, "case", "END CASE;", nullptr},
    {SQLQuery, 0, "begin", "END", "COMMIT;"},
    {SQLQuery, 0, "start", "", "COMMIT;"},
    {RubyScript, 0, "if", "end", nullptr},
    {RubyScript, 0, "do", "end", nullptr},
    {RubyScript, 0, "while", "end", nullptr},
    {RubyScript, 0, "for", "end", nullptr},
    {LuaScript, 0, "function", "end", nullptr},
    {LuaScript, 0, "if", "end", nullptr},
    {LuaScript, 0, "do", "end", nullptr},
    {ShellScript, SubScheme::CShell, "if", "endif", nullptr},
    {ShellScript, SubScheme::CShell, "switch", "endsw", nullptr},
    {ShellScript, SubScheme::CShell, "foreach", "end", nullptr},
    {ShellScript, SubScheme::CShell, "while", "end", nullptr},
    {ShellScript, -SubScheme::CShell, "if", "fi", nullptr},
    {ShellScript, -SubScheme::CShell, "case", "esac", nullptr},
    {ShellScript, -SubScheme::CShell, "do", "done", nullptr},
    {MATLABCode, 0, "function", nullptr, nullptr},
    {MATLABCode, SubScheme::Octave, "if", "endif", nullptr},
    {MATLABCode, SubScheme::Octave, "for", "endfor", nullptr},
    {MATLABCode, SubScheme::Octave, "while", "endwhile", nullptr},
    {MATLABCode, SubScheme::Octave, "switch", "endswitch", nullptr},
    {MATLABCode, SubScheme::Octave, "try", "end_try_catch", nullptr},
    {MATLABCode, -SubScheme::Octave, "if", "end", nullptr},
    {MATLABCode, -SubScheme::Octave, "for", "end", nullptr},
    {MATLABCode, -SubScheme::Octave, "while", "end", nullptr},
    {MATLABCode, -SubScheme::Octave, "switch", "end", nullptr},
    {MATLABCode, -SubScheme::Octave, "try", "end", nullptr},
    {Makefile, 0, "if", "endif", nullptr},
    {Makefile, 0, "define", "endef", nullptr},
    {Makefile, 0, "for", "endfor", nullptr},
    {CMakeScript, 0, "function", "endfunction()", nullptr},
    {CMakeScript, 0, "macro", "endmacro()", nullptr},
    {CMakeScript, 0, "if", "endif()", nullptr},
    {CMakeScript, 0, "foreach", "endforeach()", nullptr},
    {CMakeScript, 0, "while", "endwhile()", nullptr},
};
constexpr const char *JuliaClosing = "end";

// Finds the word inside longer words as well. Adding the word's size to the position, instead of
// subtracting it from the text's, keeps the unsigned sum from wrapping when the text is the
// shorter one.
bool ContainsIgnoringCase(std::string_view text, std::string_view word) {
    for (std::size_t at = 0; at + word.size() <= text.size(); at++)
        if (Internal::StartsWithIgnoringCase(text.substr(at), word))
            return true;
    return false;
}

// The closing entry for the keyword; found false when there is none.
struct BlockChoice {
    bool found = false;
    // False asks for a deeper indentation without looking at the folds; closing is then empty.
    bool foldTest = true;
    std::string closing;
};

// Julia block words come from the scheme's own keyword list and share one closing; every other
// scheme goes through the table, where the first fitting entry ends the search even if it yields
// nothing.
BlockChoice ChooseBlockEnd(const SchemeFacts &scheme, std::string keyword, std::string_view restOfLine) {
    BlockChoice choice;
    if (scheme.stringId == JuliaScript) {
        // The blanks on both sides make only whole words match: " if " is not found in " elseif ".
        // The list is padded too, so that its first and last words can match.
        const std::string delimited = " " + keyword + " ";
        const std::string list = " " + std::string(scheme.keywordLists[1]) + " ";
        if (list.find(delimited) != std::string::npos) {
            choice.found = true;
            choice.closing = JuliaClosing;
        }
        return choice;
    }
    // SQL keywords are written in any case; the table holds them in lower case.
    const bool anyCase = scheme.stringId == SQLQuery;
    for (const BlockEnd &entry : BlockEnds) {
        const bool sameKeyword =
            anyCase ? Internal::EqualsIgnoringCase(keyword, entry.keyword) : keyword == entry.keyword;
        if (entry.scheme != scheme.stringId || !sameKeyword ||
            !SubScheme::Fits(entry.subScheme, scheme.subSchemeCommand))
            continue;
        if (!entry.closing) {
            choice.found = true;
            choice.foldTest = false;
            return choice;
        }
        const char *closing = entry.closingTransaction && ContainsIgnoringCase(restOfLine, "transaction")
                                  ? entry.closingTransaction
                                  : entry.closing;
        // An empty closing, as for "start" without "transaction", leaves found false, and the new
        // line just copies the indentation.
        if (*closing) {
            choice.found = true;
            choice.closing = closing;
        }
        return choice;
    }
    return choice;
}

// What goes behind the copied indentation. Widths are held at 0 or above, as a negative one would
// turn into a huge count in the unsigned conversion.
std::string IndentationUnit(const SchemeFacts &scheme, IndentMode mode) {
    if (mode == IndentMode::Comment)
        return " *";
    if (!scheme.tabIndents)
        return std::string(static_cast<std::size_t>(std::max(scheme.indentWidth, 0)), ' ');
    if (scheme.tabsAsSpaces)
        return std::string(static_cast<std::size_t>(std::max(scheme.tabWidth, 0)), ' ');
    return "\t";
}

} // namespace

void AutoIndentAndCloseBlock(ComponentCaller &view, const SchemeFacts &scheme) {
    const std::intptr_t line = CaretLine(view);
    if (line <= 0)
        return;
    const std::intptr_t prev = line - 1;
    const std::intptr_t prevStart = LineStart(view, prev);

    // The bookmark follows the text of an empty line down.
    if (Ecm::GetLineEndPosition(view, prev) == prevStart && (Ecm::MarkerGet(view, prev) & BookmarkMarkerMask) != 0) {
        Ecm::MarkerDelete(view, prev, BookmarkMarker);
        Ecm::MarkerAdd(view, line, BookmarkMarker);
    }

    std::string text;
    // When memory runs out for a copy of the line, the line break stays as typed, without
    // indentation.
    try {
        text = TextRangeBytes(view, prevStart, Ecm::GetLineEndPosition(view, prev));
    } catch (const std::bad_alloc &) {
        return;
    }
    if (text.empty())
        return;
    const char last = text.back();

    IndentMode mode = IndentMode::Copy;
    bool closeWithoutText = false;
    if (last == ':') {
        mode = IndentMode::Indent;
    } else if (last == '(' || last == '[' || last == '{') {
        mode = IndentMode::Indent;
        // Enter between "{" and "}" has carried the "}" to the new line. The closing line then
        // consists of the indentation alone, and the "}" already there ends up right behind it.
        const int next = Ecm::GetCharAt(view, Ecm::GetCurrentPos(view));
        if (next == ')' || next == ']' || next == '}') {
            mode = IndentMode::IndentAndClose;
            closeWithoutText = true;
        }
    } else if ((last == '*' || last == '!') && text.size() >= 3 && text[text.size() - 3] == '/' &&
               text[text.size() - 2] == '*') {
        mode = IndentMode::Comment;
    }

    const std::size_t indentEnd = text.find_first_not_of(" \t");
    // A line of nothing but blanks and tabs is copied whole.
    const std::string indentation = text.substr(0, indentEnd == std::string::npos ? text.size() : indentEnd);

    std::string closing;
    if (mode == IndentMode::Copy && indentEnd != std::string::npos) {
        const auto first = static_cast<unsigned char>(text[indentEnd]);
        // The text is held as bytes from the line's start, so an index into it is also an offset
        // in the document.
        const int style = static_cast<int>(Ecm::GetStyleAt(view, prevStart + static_cast<std::intptr_t>(indentEnd)));
        // The style keeps a word such as "if" in a comment or a string from opening a block,
        // provided the lexer styles those differently. The ASCII test comes on top because isalpha
        // depends on the locale.
        if (std::isalpha(first) && first < 0x80 && style != 0 && style == scheme.blockKeywordStyle) {
            std::size_t end = indentEnd;
            while (end < text.size() && end - indentEnd < MaxBlockKeyword &&
                   std::isalpha(static_cast<unsigned char>(text[end])) && static_cast<unsigned char>(text[end]) < 0x80)
                end++;
            // For "if (x)" the keyword is "if" and the rest " (x)".
            const BlockChoice choice =
                ChooseBlockEnd(scheme, text.substr(indentEnd, end - indentEnd), std::string_view(text).substr(end));
            if (choice.found && !choice.foldTest) {
                mode = IndentMode::Indent;
            } else if (choice.found) {
                // Only a candidate so far: it is inserted just when the folds below lead to
                // IndentAndClose. If none of the fold tests applies, the mode stays Copy and the
                // text is dropped.
                closing = choice.closing;
                // The new line's fold level comes from the lexer.
                Ecm::Colourise(view, 0, LineStart(view, line + 1));
                const int level = Ecm::GetFoldLevel(view, line);
                // A folder never reaches the document's empty last line: a
                // header just above it heads a block that is not closed yet.
                const bool openAtEnd = line == Ecm::GetLineCount(view) - 1 && Ecm::LineLength(view, line) == 0 &&
                                       (Ecm::GetFoldLevel(view, prev) & FoldHeaderFlag) != 0;
                if ((level & FoldHeaderFlag) || openAtEnd) {
                    mode = IndentMode::IndentAndClose;
                } else if (Ecm::GetFoldParent(view, line) == prev) {
                    // The new line lies in the fold headed by the line above. If that fold runs
                    // down to a line of length 0, no text ends the block and the closing line is
                    // added; otherwise the new line is only indented.
                    const std::intptr_t lastChild = Ecm::GetLastChild(view, prev, -1);
                    mode = Ecm::LineLength(view, lastChild) == 0 ? IndentMode::IndentAndClose : IndentMode::Indent;
                }
            }
        }
    }
    if (mode == IndentMode::IndentAndClose && closeWithoutText)
        closing.clear();

    // For "\tif x" in Ruby with tabs as the unit this becomes "\t\t", a line end, "\t" and "end".
    // The caret offset is 2, taken before the closing line is appended.
    std::string inserted = indentation;
    std::size_t caretOffset = inserted.size();
    if (mode != IndentMode::Copy) {
        inserted += IndentationUnit(scheme, mode);
        caretOffset = inserted.size();
    }
    if (mode == IndentMode::IndentAndClose) {
        inserted += LineEndOf(view);
        inserted += indentation;
        inserted += closing;
    }
    if (inserted.empty())
        return;
    // Read before the insertion, since the offset counts from where the text goes in. In Copy mode
    // the caret stays where the insertion leaves it.
    const std::intptr_t caret = Ecm::GetCurrentPos(view);
    Ecm::InsertTextAtCaret(view, inserted.size(), inserted.c_str());
    if (mode != IndentMode::Copy) {
        const std::intptr_t at = caret + static_cast<std::intptr_t>(caretOffset);
        Ecm::SetSel(view, at, at);
    }
}

} // namespace Korvelin::Commands
