// The content of the built-in keyword lists where a lexer or the completion
// rules pin it down: words a list must and must not hold, lists given word for
// word, lists a lexer looks up lower-cased, lists completed after a trigger
// character, and the style numbers of entries that must cover a lexer style.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

#include "SchemeTestSupport.h"
#include "schemes/table/BuiltinSchemes.h"

namespace Korvelin::Schemes {
namespace {

using KorvelinTests::Narrow;

const SchemeRecord *SchemeNamed(std::u16string_view name) {
    for (const SchemeRecord *scheme : BuiltinSchemes()) {
        if (scheme->name == name)
            return scheme;
    }
    return nullptr;
}

std::set<std::string> WordsOf(std::string_view text) {
    std::set<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ')
            i++;
        const std::size_t start = i;
        while (i < text.size() && static_cast<unsigned char>(text[i]) > ' ')
            i++;
        if (i > start)
            words.emplace(text.substr(start, i - start));
    }
    return words;
}

// The words of list `list` of the named scheme; fails the test when either is missing.
std::set<std::string> ListWords(std::u16string_view schemeName, int list) {
    const SchemeRecord *scheme = SchemeNamed(schemeName);
    EXPECT_NE(scheme, nullptr) << Narrow(schemeName);
    if (!scheme)
        return {};
    EXPECT_LT(list, scheme->KeywordListCount()) << Narrow(schemeName);
    if (list >= scheme->KeywordListCount())
        return {};
    const char *text = scheme->keywordLists[static_cast<std::size_t>(list)];
    return WordsOf(text ? text : "");
}

struct ListRow {
    std::u16string_view scheme;
    int list;
    std::string_view present; // words the list holds
    std::string_view absent;  // words it must not hold
};

constexpr ListRow ListRows[] = {
    // Names of four or more characters are looked up; a lone "^" is a prefix
    // group that would make every such variable predefined.
    {u"PowerShell Script", 4, "args home psversiontable true", "$ ? ^ _"},
    // Lower-case further type names; the framework's structures and classes
    // have lists of their own.
    {u"C# Source", 2, "int16 int32 int64 int8 uchar uint16 uint32 uint64 uint8 unichar", "Boolean Int32 Object String"},
    {u"C# Source", 6, "Boolean Byte Char DateTime Decimal Double Int16 Int32 Int64 Single UInt32", ""},
    {u"C# Source", 5, "Object String", ""},
    // Completion lists at the index the completion rules read.
    {u"Java Source", 9, "author param return see since throws", "a b li p"},
    {u"Java Source", 8, "", "a param"},
    {u"JavaScript", 10, "param returns see throws", "className"},
    {u"JavaScript", 9, "className htmlFor", "param"},
    {u"TypeScript", 10, "param returns see throws", "className"},
    {u"TypeScript", 9, "className htmlFor", "param"},
    {u"ActionScript", 10, "param return see", "Bindable"},
    {u"ActionScript", 9, "Bindable Embed", "param"},
    {u"PHP Script", 14, "param return see throws var", "div"},
    {u"PHP Script", 8, "", "param div"},
    {u"Haxe Script", 8, "author param return", ""},
    {u"Haxe Script", 7, "", "param"},
    // Texinfo commands: sectioning, the commands the lexer treats specially,
    // and ones a short list missed.
    {u"Texinfo File", 0, "c chapter comment end exdent indicateurl LaTeX math section subentry verb xref", "example"},
    // Template keywords, types and script commands each in the list whose
    // style the lexer gives them.
    {u"WinHex Script", 0, "begin big-endian end endsection read-only section", "goto ifequal"},
    {u"WinHex Script", 1, "int32 string uint8 zstring", ""},
    {u"WinHex Script", 2, "assign endif goto ifequal retrieve", "begin"},
    {u"Nsis Setup Script", 5, "APPDATA INSTDIR PROGRAMFILES R0 TEMP", ""},
    {u"Nsis Setup Script", 2, "", "$INSTDIR INSTDIR"},
    // Keywords only in property declarations and exports clauses (the lexer decides by the context).
    {u"Pascal Source", 0, "add implements index name read readonly remove stored write writeonly", ""},
    {u"Pascal Source", 1, "integer string word", ""},
    {u"Pascal Source", 2, "writeln", ""},
    {u"Scala Script", 3, "deprecated tailrec", "List Option"},
    {u"Scala Script", 4, "List Option", "tailrec"},
    {u"ANSYS APDL", 1, "ALLSEL BEAM188 SOLVE STATIC", "/PREP7"},
    {u"ANSYS APDL", 2, "POST1 PREP7 SOLU", ""},
    {u"ANSYS APDL", 3, "do enddo endif get if", ""},
    {u"ANSYS APDL", 4, "_return arg1", ""},
    {u"ANSYS APDL", 5, "abs( tanh(", ""},
    {u"ABAQUS", 1, "C3D8R COORD RF S4R", "*MATERIAL MATERIAL"},
    {u"ABAQUS", 3, "MATERIAL NODE STEP", ""},
    // The block keywords the lexer styles and folds; other keyword lines are commands.
    {u"ABAQUS", 0, "assembly end instance part step", "node output material"},
    // The joined block ends, which the Fortran lexer folds like "end".
    {u"Fortran Source", 0, "end enddo endif endselect endtype", ""},
    {u"Julia Script", 5, "Base LinearAlgebra", "inbounds"},
    {u"Julia Script", 6, "inbounds time", "Base"},
    {u"VHDL Source", 3, "else elsif end if", "event"},
    // "end" closes a block: the lexer styles it as a block keyword for the folder.
    {u"VHDL Source", 1, "end for loop process", ""},
    {u"VHDL Source", 0, "begin postponed wait", "end"},
    {u"VHDL Source", 4, "event high length", "if"},
    // The assembler's "." directives of COFF symbol records and the
    // preprocessor words whose line text is a message.
    {u"Assembler Source", 8, "def endef scl", ""},
    {u"Assembler Source", 9, "error warning", ""},
    // Vector shapes prefix instructions such as i8x16.shuffle.
    {u"WebAssembly", 1, "f32x4 i8x16 i32 v128", ""},
    {u"Android Smali", 9, "annotation end field method", ""},
    {u"Android Smali", 2, "", ".method method"},
};

TEST(KeywordListContent, ListsHoldTheirWords) {
    for (const ListRow &row : ListRows) {
        SCOPED_TRACE(Narrow(row.scheme) + " list " + std::to_string(row.list));
        const std::set<std::string> words = ListWords(row.scheme, row.list);
        std::string missing;
        std::string held;
        for (const std::string &word : WordsOf(row.present)) {
            if (!words.count(word))
                missing += word + " ";
        }
        for (const std::string &word : WordsOf(row.absent)) {
            if (words.count(word))
                held += word + " ";
        }
        EXPECT_EQ(missing, "");
        EXPECT_EQ(held, "");
    }
}

struct ExactListRow {
    std::u16string_view scheme;
    int list;
    std::string_view words;
};

// Lists whose words are fixed: the lexer gives each word a meaning.
constexpr ExactListRow ExactListRows[] = {
    {u"Python Script", 2, "Ellipsis False None NotImplemented True __debug__ __main__ self"},
    {u"Haxe Script", 1, "else elseif end error if"},
    {u"C/C++ Source", 6, "IUnknown IStream NSCopying"},
    {u"R Code", 0,
     "FALSE Inf NA NA_character_ NA_complex_ NA_integer_ NA_real_ NULL NaN TRUE break else for function if in next "
     "repeat while"},
};

struct ListSizeRow {
    std::u16string_view scheme;
    int list;
    std::size_t words;
};

constexpr ListSizeRow ListSizeRows[] = {
    {u"Texinfo File", 0, 282}, // the command names
    {u"Texinfo File", 1, 77},  // the block commands
};

TEST(KeywordListContent, ListsOfAFixedSize) {
    for (const ListSizeRow &row : ListSizeRows)
        EXPECT_EQ(ListWords(row.scheme, row.list).size(), row.words) << Narrow(row.scheme) << " list " << row.list;
}

TEST(KeywordListContent, ListsGivenWordForWord) {
    for (const ExactListRow &row : ExactListRows) {
        SCOPED_TRACE(Narrow(row.scheme) + " list " + std::to_string(row.list));
        EXPECT_EQ(ListWords(row.scheme, row.list), WordsOf(row.words));
    }
}

struct LowerCaseListsRow {
    std::u16string_view scheme;
    std::initializer_list<int> lists;
};

// Lists the lexer looks words up in lower-cased: a word with a capital never
// matches unless the engine lower-cases the list before sending it.
const LowerCaseListsRow LowerCaseListsRows[] = {
    {u"PowerShell Script", {0, 1, 2, 3, 4}},
    {u"PHP Script", {0, 1, 2, 3, 6}},
    {u"Nsis Setup Script", {0}},
    {u"WinHex Script", {0, 1, 2}},
    {u"Pascal Source", {0, 1, 2, 3}},
    {u"ANSYS APDL", {0, 4, 5}},
    {u"ABAQUS", {0, 4, 5}},
    {u"VHDL Source", {0, 1, 2, 5, 6, 7}},
};

TEST(KeywordListContent, ListsLookedUpLowerCasedHoldNoCapitals) {
    for (const LowerCaseListsRow &row : LowerCaseListsRows) {
        const SchemeRecord *scheme = SchemeNamed(row.scheme);
        ASSERT_NE(scheme, nullptr) << Narrow(row.scheme);
        for (const int list : row.lists) {
            SCOPED_TRACE(Narrow(row.scheme) + " list " + std::to_string(list));
            if (scheme->KeywordListAttributes(list) & KeywordAttribute::LowerCase)
                continue;
            std::string capitalised;
            for (const std::string &word : ListWords(row.scheme, list)) {
                if (std::any_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
                    capitalised += word + " ";
            }
            EXPECT_EQ(capitalised, "");
        }
    }
}

struct TriggerListRow {
    std::u16string_view scheme;
    int list;
    char trigger;
};

// Lists completed after a trigger character: the typed prefix starts after the
// trigger, so the words carry none and the list is not empty.
constexpr TriggerListRow TriggerListRows[] = {
    {u"PowerShell Script", 4, '$'}, {u"Java Source", 9, '@'},   {u"JavaScript", 10, '@'},
    {u"TypeScript", 10, '@'},       {u"ActionScript", 10, '@'}, {u"PHP Script", 4, '$'},
    {u"PHP Script", 14, '@'},       {u"Haxe Script", 1, '#'},   {u"Haxe Script", 8, '@'},
};

TEST(KeywordListContent, TriggerListsHoldBareWords) {
    for (const TriggerListRow &row : TriggerListRows) {
        SCOPED_TRACE(Narrow(row.scheme) + " list " + std::to_string(row.list));
        const std::set<std::string> words = ListWords(row.scheme, row.list);
        EXPECT_FALSE(words.empty());
        std::string marked;
        for (const std::string &word : words) {
            if (word.front() == row.trigger)
                marked += word + " ";
        }
        EXPECT_EQ(marked, "");
    }
}

struct EntryStylesRow {
    std::u16string_view scheme;
    std::u16string_view entry;
    std::uint32_t styleNumbers;
};

// Entries that must also cover a second style the lexer writes for the same thing.
constexpr EntryStylesRow EntryStylesRows[] = {
    {u"Markdown", u"Header 1", Styles(40, 46)}, // "#" and "=" underlined headings
    {u"Markdown", u"Header 2", Styles(41, 47)}, // "##" and "-" underlined headings
};

TEST(KeywordListContent, EntriesCoverTheirStyles) {
    for (const EntryStylesRow &row : EntryStylesRows) {
        SCOPED_TRACE(Narrow(row.scheme) + ": " + Narrow(row.entry));
        const SchemeRecord *scheme = SchemeNamed(row.scheme);
        ASSERT_NE(scheme, nullptr);
        const auto entry = std::find_if(scheme->styles.begin(), scheme->styles.end(),
                                        [&row](const StyleEntry &e) { return e.name == row.entry; });
        ASSERT_NE(entry, scheme->styles.end());
        EXPECT_EQ(entry->styleNumbers, row.styleNumbers);
    }
}

// A list word "^" alone is a prefix group that matches every word.
TEST(KeywordListContent, NoListHoldsABarePrefixMarker) {
    for (const SchemeRecord *scheme : BuiltinSchemes()) {
        for (int list = 0; list < scheme->KeywordListCount(); list++) {
            const char *text = scheme->keywordLists[static_cast<std::size_t>(list)];
            EXPECT_FALSE(WordsOf(text ? text : "").count("^")) << Narrow(scheme->name) << " list " << list;
        }
    }
}

} // namespace
} // namespace Korvelin::Schemes
