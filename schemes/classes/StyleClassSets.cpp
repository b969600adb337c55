/*
 * Works out, for one scheme, which bytes belong to words and which style numbers count as text,
 * strings, comments and further classes, and names an extra completion word list if there is one.
 * BuildStyleClassSets starts from DefaultWordCharacters, adds the scheme's row of the Adjustments
 * table and then the style ranges in the scheme record. These steps only switch bits on, so a
 * later one cannot undo an earlier one. The result carries just an ExtraCompletionWords value,
 * which ExtraCompletionWordList turns into the words themselves. The tables are constant, and each
 * call builds its sets afresh.
 */
#include "schemes/classes/StyleClassSets.h"

#include <initializer_list>

#include "schemes/table/BuiltinSchemes.h"
#include "schemes/table/SchemeCommands.h"

namespace Korvelin::Schemes {

namespace {

// A run of style numbers first..last.
struct StyleRun {
    // Both ends are included, so a single style is written with equal ends, as in {45, 45}. A run
    // whose last is below its first adds nothing.
    int first;
    int last;
};

// The adjustments of one scheme beyond '.', which every scheme adds.
struct ClassAdjustment {
    // Compared with the builtinIndex given to BuildStyleClassSets. A scheme needs a row only if it
    // departs from the common rules; without one it still gets the default word characters, '.'
    // and the ranges of its record.
    BuiltinScheme scheme;
    // Each character stands for itself and '-' forms no range: "$%-@" adds exactly the four
    // characters '$', '%', '-' and '@'.
    std::string_view wordCharacters = {};
    std::initializer_list<StyleRun> text = {};
    // Added to the one range firstStringStyle..lastStringStyle of the scheme record, for string
    // styles lying outside it, such as 19 and 20 of the Python row.
    std::initializer_list<StyleRun> strings = {};
    // The scheme record can only describe a run starting at style 1, so scattered comment styles,
    // such as 127 to 131 of the PHP row, have to be listed here.
    std::initializer_list<StyleRun> comments = {};
    // The classes do not exclude each other, because each fills its own set: in the C++ row style
    // 9 is in this run, 8 to 10, and in genericType as well.
    std::initializer_list<StyleRun> notCollected = {};
    std::initializer_list<StyleRun> genericType = {};
    std::initializer_list<StyleRun> rawString = {};
    // Letters are matched by exact byte, so both cases must be listed where both are meant:
    // "BOZboz" for Fortran, but "LUu" for C++, which leaves out 'l'.
    std::string_view stringPrefixes = {};
};

// Markup schemes share the string and comment styles of the html lexer.
#define KORVELIN_MARKUP_STRINGS                                                                                        \
    {6, 7}, {24, 25}, {45, 45}, {60, 63}, {66, 66}, {                                                                  \
        104, 107                                                                                                       \
    }
// Both macros expand to bare runs separated by commas, so a row must put its own braces around
// them. The PHP row spells out its lists because they differ: its strings lack 45, and its
// comments lack 20, 30 and 41 but add 127 to 131.
#define KORVELIN_MARKUP_COMMENTS                                                                                       \
    {9, 9}, {20, 20}, {29, 30}, {41, 41}, {48, 48}, {50, 51}, {53, 53}, {55, 55}, {97, 97}, {                          \
        99, 99                                                                                                         \
    }

// Rows are found by their scheme field, so their order here does not matter. Fields left out are
// empty and add nothing. The numbers are the style numbers of each scheme's own lexer, so the same
// number means different things in different rows, and a renumbered lexer needs its row changed
// with it. The arrays behind the braced lists live as long as this namespace-scope table, which is
// why the rows can hold initializer_list members.
const ClassAdjustment Adjustments[] = {
    {.scheme = BuiltinTextFile, .wordCharacters = "-"},
    {.scheme = BuiltinCppSource,
     .wordCharacters = ":",
     .notCollected = {{8, 10}, {20, 21}},
     .genericType = {{9, 9}, {22, 23}, {42, 42}},
     .rawString = {{5, 5}, {16, 16}},
     .stringPrefixes = "LUu"},
    {.scheme = BuiltinJavaSource, .wordCharacters = "$:", .genericType = {{25, 27}}},
    {.scheme = BuiltinCSharpSource, .wordCharacters = "@", .genericType = {{27, 31}}, .rawString = {{13, 18}}},
    {.scheme = BuiltinJavaScript, .wordCharacters = "#$@"},
    {.scheme = BuiltinResourceScript,
     .notCollected = {{8, 10}},
     .rawString = {{5, 5}, {16, 16}},
     .stringPrefixes = "LUu"},
    {.scheme = BuiltinDSource, .rawString = {{17, 18}}},
    {.scheme = BuiltinCilAssembly, .wordCharacters = "$"},
    {.scheme = BuiltinActionScript, .wordCharacters = "#$@", .genericType = {{31, 31}, {41, 43}}},
    {.scheme = BuiltinHaxeScript, .genericType = {{20, 22}}},
    {.scheme = BuiltinGroovyScript, .wordCharacters = "$", .genericType = {{27, 30}}},
    {.scheme = BuiltinScalaScript, .wordCharacters = "$"},
    {.scheme = BuiltinGoSource, .rawString = {{7, 7}}},
    {.scheme = BuiltinGradleBuildScript, .wordCharacters = "$", .genericType = {{27, 30}}},
    {.scheme = BuiltinTypstFile, .wordCharacters = "-", .text = {{0, 0}, {3, 8}}},
    {.scheme = BuiltinErlangSource, .rawString = {{7, 7}, {9, 9}, {11, 13}}},
    {.scheme = BuiltinElixirSource, .rawString = {{11, 13}}},
    {.scheme = BuiltinPowerBuilderSource, .wordCharacters = "#$%-"},
    {.scheme = BuiltinFSharpSource, .rawString = {{14, 17}}},
    {.scheme = BuiltinXmlDocument,
     .wordCharacters = "-:",
     .text = {{0, 0}},
     .strings = {KORVELIN_MARKUP_STRINGS},
     .comments = {KORVELIN_MARKUP_COMMENTS}},
    {.scheme = BuiltinWebSourceCode,
     .wordCharacters = "-:",
     .text = {{0, 0}},
     .strings = {KORVELIN_MARKUP_STRINGS},
     .comments = {KORVELIN_MARKUP_COMMENTS}},
    {.scheme = BuiltinCssStyleSheet, .wordCharacters = "$-@"},
    {.scheme = BuiltinSqlQuery,
     .wordCharacters = "$@",
     .notCollected = {{10, 10}, {12, 12}, {18, 20}},
     .rawString = {{6, 6}},
     .stringPrefixes = "BQXbqx"},
    {.scheme = BuiltinPhpScript,
     .wordCharacters = "$-:",
     .text = {{0, 0}},
     .strings = {{6, 7}, {24, 25}, {60, 63}, {66, 66}, {104, 107}},
     .comments = {{9, 9}, {29, 29}, {48, 48}, {50, 51}, {53, 53}, {55, 55}, {97, 97}, {99, 99}, {127, 131}},
     .rawString = {{137, 137}, {141, 141}}},
    {.scheme = BuiltinPerlScript, .wordCharacters = "$@", .text = {{40, 42}}, .rawString = {{16, 16}}},
    {.scheme = BuiltinPythonScript,
     .wordCharacters = "$",
     .strings = {{19, 20}},
     .notCollected = {{6, 7}, {14, 17}},
     .rawString = {{44, 47}, {52, 55}, {60, 63}},
     .stringPrefixes = "BFRTUbfrtu"},
    {.scheme = BuiltinRubyScript, .wordCharacters = "!$?@", .text = {{41, 41}}, .rawString = {{15, 15}}},
    {.scheme = BuiltinLuaScript, .rawString = {{9, 9}}},
    {.scheme = BuiltinTclScript, .wordCharacters = "$@"},
    {.scheme = BuiltinBatchFile, .wordCharacters = "-"},
    {.scheme = BuiltinShellScript, .wordCharacters = "$-", .rawString = {{9, 9}}},
    {.scheme = BuiltinPowerShellScript, .wordCharacters = "$-:?@", .rawString = {{9, 10}}},
    {.scheme = BuiltinAutoIt3Script, .wordCharacters = "$"},
    {.scheme = BuiltinFortranSource, .wordCharacters = "%", .stringPrefixes = "BOZboz"},
    {.scheme = BuiltinLatexFile, .text = {{0, 0}, {3, 3}, {5, 5}, {17, 22}}},
    {.scheme = BuiltinVhdlSource, .rawString = {{8, 8}}},
    {.scheme = BuiltinVerilogSource, .wordCharacters = "$:"},
    {.scheme = BuiltinMakefile, .wordCharacters = "!$-"},
    {.scheme = BuiltinAwkScript, .wordCharacters = "$:@"},
    {.scheme = BuiltinGraphVizDot, .wordCharacters = "-"},
    {.scheme = BuiltinAndroidSmali, .wordCharacters = "-"},
    {.scheme = BuiltinNsisSetupScript, .wordCharacters = "!$-"},
    {.scheme = BuiltinTexinfoFile, .text = {{0, 0}, {3, 4}, {11, 15}}},
    {.scheme = BuiltinLispScript, .wordCharacters = "-"},
    {.scheme = BuiltinVimScript, .rawString = {{10, 10}}},
    {.scheme = BuiltinLlvmIr, .wordCharacters = "$%-@"},
    {.scheme = BuiltinRCode, .rawString = {{10, 11}}, .stringPrefixes = "Rr"},
    {.scheme = BuiltinJuliaScript, .wordCharacters = "$:", .rawString = {{15, 16}}},
    {.scheme = BuiltinRustSource,
     .wordCharacters = "$:",
     .genericType = {{23, 27}},
     .rawString = {{13, 14}},
     .stringPrefixes = "b"},
    {.scheme = BuiltinKotlinSource, .wordCharacters = "$:", .genericType = {{19, 21}}, .rawString = {{12, 12}}},
    {.scheme = BuiltinWebAssembly, .wordCharacters = "$%-@"},
    {.scheme = BuiltinGnBuildScript, .wordCharacters = "$-"},
    {.scheme = BuiltinDartSource,
     .wordCharacters = "$",
     .genericType = {{27, 29}},
     .rawString = {{15, 18}},
     .stringPrefixes = "r"},
    {.scheme = BuiltinRebolScript, .wordCharacters = "!&*+-=?~"},
    {.scheme = BuiltinSwiftSource, .genericType = {{23, 26}}, .rawString = {{12, 12}, {14, 14}}},
    {.scheme = BuiltinTypeScript, .wordCharacters = "#$@", .genericType = {{31, 31}, {41, 43}}},
    {.scheme = BuiltinBlockdiag, .wordCharacters = "-"},
    {.scheme = BuiltinCsvFile, .wordCharacters = "-"},
    {.scheme = BuiltinNimScript, .rawString = {{12, 15}}},
    {.scheme = BuiltinZigSource, .rawString = {{10, 10}}},
    {.scheme = BuiltinOCamlSource, .rawString = {{9, 9}}},
    {.scheme = BuiltinCangjieSource,
     .genericType = {{23, 23}, {26, 29}},
     .rawString = {{17, 18}},
     .stringPrefixes = "r"},
    {.scheme = BuiltinWinHexScript, .wordCharacters = "-"},
    {.scheme = BuiltinMarkdown,
     .text = {{0, 0}, {32, 127}},
     .strings = {{6, 7}, {24, 25}},
     .comments = {{9, 9}, {29, 29}, {34, 34}}},
    {.scheme = BuiltinAnsiArt, .wordCharacters = "-"},
    {.scheme = BuiltinSecondTextFile, .wordCharacters = "-"},
};

#undef KORVELIN_MARKUP_STRINGS
#undef KORVELIN_MARKUP_COMMENTS

// Adds to what the set already holds and clears nothing, so overlapping or repeated runs do no
// harm. The run {60, 63} sets 60, 61, 62 and 63.
void AddRuns(ByteSet &set, std::initializer_list<StyleRun> runs) {
    for (const StyleRun &run : runs) {
        for (int style = run.first; style <= run.last; style++)
            set.set(static_cast<std::size_t>(style));
    }
}

// The cast to unsigned char matters where char is signed: a byte from 128 up would otherwise be
// negative and turn into a huge index.
void AddCharacters(ByteSet &set, std::string_view characters) {
    for (const char c : characters)
        set.set(static_cast<unsigned char>(c));
}

// The counter is an int so that a range ending at 255 stops; a byte-sized counter would wrap to 0
// and loop forever.
void AddRange(ByteSet &set, int first, int last) {
    for (int i = first; i <= last; i++)
        set.set(static_cast<std::size_t>(i));
}

// The documentation-comment commands, bare: completion offers them after the
// "@" or backslash that introduces a command.
constexpr std::string_view CppDocCommentTags =
    "a addindex addtogroup anchor arg attention author authors b brief bug c callergraph callgraph category "
    "cite class code collaborationgraph concept cond copybrief copydetails copydoc copyright date def "
    "defgroup deprecated details diafile dir directorygraph docbookinclude docbookonly dontinclude dot "
    "dotfile e else elseif em emoji endcode endcond enddocbookonly enddot endhtmlonly endif endinternal "
    "endlatexonly endlink endmanonly endmsc endparblock endrtfonly endsecreflist enduml endverbatim "
    "endxmlonly enum example exception extends file fileinfo fn groupgraph headerfile hidecallergraph "
    "hidecallgraph hidecollaborationgraph hidedirectorygraph hideincludedbygraph hideincludegraph "
    "hideinitializer hiderefby hiderefs htmlinclude htmlonly idlexcept if ifnot image implements important "
    "include includedbygraph includedoc includegraph includelineno ingroup interface internal invariant "
    "latexinclude latexonly li line lineinfo link mainpage maninclude manonly memberof module msc mscfile n "
    "name namespace noop nosubgrouping note overload p package page par paragraph param parblock post pre "
    "private privatesection property protected protectedsection protocol public publicsection pure qualifier "
    "raisewarning ref refitem related relatedalso relates relatesalso remark remarks result return returns "
    "retval rtfinclude rtfonly sa secreflist section see short showdate showinitializer showrefby showrefs "
    "since skip skipline snippet snippetdoc snippetlineno startuml static struct subpage subparagraph "
    "subsection subsubparagraph subsubsection tableofcontents test throw throws todo tparam typedef union "
    "until var verbatim verbinclude version vhdlflow warning weakgroup xmlinclude xmlonly xrefitem";
// Words in these lists are parted by single spaces. In the lists that span several literals, each
// literal but the last ends with a space, since adjacent literals are joined as they stand and two
// words would otherwise merge. The order is not alphabetical here, so a reader of the lists cannot
// count on sorted words.
constexpr std::string_view PropertyListWords = "plist array data date dict key real integer string";
constexpr std::string_view ApacheConfigWords =
    "AddDefaultCharset AddHandler AddType Alias Allow AllowOverride AuthName AuthType AuthUserFile CustomLog Deny "
    "Directory DirectoryIndex DocumentRoot ErrorDocument ErrorLog ExpiresActive ExpiresByType FilesMatch Header "
    "IfModule Include KeepAlive Listen LoadModule Location LogFormat LogLevel Options Order Proxy ProxyPass "
    "ProxyPassReverse Redirect RedirectMatch Require RewriteBase RewriteCond RewriteEngine RewriteRule ScriptAlias "
    "ServerAdmin ServerAlias ServerName ServerRoot SetEnv SetHandler SSLCertificateFile SSLCertificateKeyFile "
    "SSLEngine User Group VirtualHost";
constexpr std::string_view XmlSchemaWords =
    "all annotation any anyAttribute appinfo attribute attributeGroup choice complexContent complexType "
    "documentation element enumeration extension field fractionDigits group import include key keyref length list "
    "maxExclusive maxInclusive maxLength maxOccurs minExclusive minInclusive minLength minOccurs name namespace "
    "notation pattern redefine restriction schema selector sequence simpleContent simpleType targetNamespace "
    "totalDigits type union unique use whiteSpace";
// Many of these names contain '-', so they are one run of word characters only where the scheme
// adds it, as the rows for BuiltinXmlDocument and BuiltinWebSourceCode do.
constexpr std::string_view XsltWords =
    "apply-imports apply-templates attribute attribute-set call-template choose comment copy copy-of decimal-format "
    "element fallback for-each for-each-group function if import include key match message mode namespace-alias "
    "number otherwise output param preserve-space processing-instruction select sequence sort strip-space "
    "stylesheet template test text transform value-of variable when with-param";

} // namespace

// Digits, ASCII letters, '_' and all bytes from 128 up, 191 in total. In UTF-8 every byte of a
// non-ASCII character is 128 or more, so such characters do not break a word apart. The '.' is
// left out here and added by BuildStyleClassSets.
ByteSet DefaultWordCharacters() noexcept {
    ByteSet set;
    AddRange(set, '0', '9');
    AddRange(set, 'A', 'Z');
    AddRange(set, 'a', 'z');
    set.set('_');
    AddRange(set, 128, 255);
    return set;
}

// For BuiltinCppSource the word characters become the defaults plus '.' and ':', so both "a.b" and
// "std::string" are unbroken runs of them. The scheme record and builtinIndex must describe the
// same scheme: the style ranges come from the first, while the table row and the C++ word list are
// chosen by the second.
StyleClassSets BuildStyleClassSets(const SchemeRecord &scheme, int builtinIndex, int subSchemeCommand) {
    StyleClassSets sets;
    sets.wordCharacters = DefaultWordCharacters();
    sets.wordCharacters.set('.');
    // The scan goes on after a match, so if a scheme had two rows their contents would be united.
    // An index with no row passes through without effect.
    for (const ClassAdjustment &adjustment : Adjustments) {
        if (adjustment.scheme != builtinIndex)
            continue;
        AddCharacters(sets.wordCharacters, adjustment.wordCharacters);
        AddRuns(sets.textStyles, adjustment.text);
        AddRuns(sets.stringStyles, adjustment.strings);
        AddRuns(sets.commentStyles, adjustment.comments);
        AddRuns(sets.notCollectedStyles, adjustment.notCollected);
        AddRuns(sets.genericTypeStyles, adjustment.genericType);
        AddRuns(sets.rawStringStyles, adjustment.rawString);
        AddCharacters(sets.stringPrefixLetters, adjustment.stringPrefixes);
    }
    // Zero means the record names no comment styles. The range starts at 1, so style 0 is never
    // made a comment by it; a value of 3 marks styles 1, 2 and 3.
    if (scheme.lastCommentStyle != 0)
        AddRange(sets.commentStyles, 1, scheme.lastCommentStyle);
    // Zero in firstStringStyle means no range, so style 0 can become a string style only through a
    // table row. With the first and last style equal, one style is added.
    if (scheme.firstStringStyle != 0)
        AddRange(sets.stringStyles, scheme.firstStringStyle, scheme.lastStringStyle);
    // The C++ scheme is tested first and gets its list whatever the sub-scheme command is. The
    // other lists depend on that command alone, not on builtinIndex, and with no match extraWords
    // keeps its initial value.
    if (builtinIndex == BuiltinCppSource)
        sets.extraWords = ExtraCompletionWords::CppDocCommentTags;
    else if (subSchemeCommand == SchemeCommand::PropertyList)
        sets.extraWords = ExtraCompletionWords::PropertyList;
    else if (subSchemeCommand == SchemeCommand::ApacheConfig)
        sets.extraWords = ExtraCompletionWords::ApacheConfig;
    else if (subSchemeCommand == SchemeCommand::XmlSchema)
        sets.extraWords = ExtraCompletionWords::XmlSchema;
    else if (subSchemeCommand == SchemeCommand::XsltStylesheet)
        sets.extraWords = ExtraCompletionWords::XsltStylesheet;
    return sets;
}

// The views point at string literals, so they stay valid for the whole run and the caller need not
// copy them. None, like a value outside the enumerators, gives an empty view. The switch has no
// default, which lets compilers that check enum switches warn when a new enumerator is not
// handled.
std::string_view ExtraCompletionWordList(ExtraCompletionWords which) noexcept {
    switch (which) {
    case ExtraCompletionWords::CppDocCommentTags:
        return CppDocCommentTags;
    case ExtraCompletionWords::PropertyList:
        return PropertyListWords;
    case ExtraCompletionWords::ApacheConfig:
        return ApacheConfigWords;
    case ExtraCompletionWords::XmlSchema:
        return XmlSchemaWords;
    case ExtraCompletionWords::XsltStylesheet:
        return XsltWords;
    case ExtraCompletionWords::None:
        break;
    }
    return {};
}

} // namespace Korvelin::Schemes
