// The scheme "Makefile": lexer "makefile", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Covers several build languages with one scheme: GNU make, BSD make, nmake and ninja each have
// lists of their own. The same word can therefore appear more than once on purpose; "include" is
// in lists 0, 4 and 7, and "if" is both a function in list 1 and a directive in list 4. Removing
// such a repeat would drop the word from one dialect. Leading punctuation belongs to the word, as
// in "-include" and ".PHONY".
constexpr const char *MakefileKeywords[8] = {
    // 0: GNU make directives
    "-include define else endef endif export ifdef ifeq ifndef ifneq include load override private "
    "sinclude undefine unexport vpath",
    // 1: functions
    "abspath addprefix addsuffix and basename call dir error eval file filter filter-out findstring "
    "firstword flavor foreach guile if info join lastword notdir or origin patsubst realpath shell sort "
    "strip subst suffix value warning wildcard word wordlist words",
    // 2: special targets
    ".DEFAULT .DELETE_ON_ERROR .EXPORT_ALL_VARIABLES .IGNORE .INTERMEDIATE .LOW_RESOLUTION_TIME "
    ".NOTPARALLEL .ONESHELL .PHONY .POSIX .PRECIOUS .SECONDARY .SECONDEXPANSION .SILENT .SUFFIXES",
    // 3: variables
    "AR ARFLAGS AS CC CFLAGS CPP CPPFLAGS CURDIR CXX CXXFLAGS LDFLAGS LDLIBS MAKE MAKECMDGOALS "
    "MAKEFILE_LIST MAKEFLAGS RM SHELL VPATH",
    // 4: BSD make directives
    "elif elifdef elifndef else endfor endif error for if ifdef ifmake ifndef ifnmake include info undef "
    "warning",
    // 5: nmake directives
    "CMDSWITCHES ELSE ELSEIF ENDIF ERROR IF IFDEF IFNDEF INCLUDE MESSAGE UNDEF",
    // 6: BSD make condition words
    "commands defined empty exists in make target",
    // 7: ninja keywords
    "build builddir default include ninja_required_version pool rule subninja",
};

// Far fewer styles than keyword lists: no entry is named for a single dialect, and Preprocessor,
// style 2, is the one directive-like entry. Target and Function start with the same colour.
// Numbers 3, 6, 8 and 9 have no entry.
constexpr StyleEntry MakefileEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(2), .stringId = 63235, .name = u"Preprocessor", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(4), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(5), .stringId = 63388, .name = u"Target", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(7), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(10, 11, 12), .stringId = 63264, .name = u"Variable", .defaultValue = u"fore:#808000"},
};

} // namespace

// blockKeywordStyle is 2, the Preprocessor entry, which fits a language whose blocks are opened
// and closed by directives such as ifdef and endif. With no escape entry in the table, escapeChar
// and escapeStyle are both 0. keywordAttributes is 0, so none of the eight lists is set apart from
// the others there.
extern const SchemeRecord SchemeMakefile{
    .lexerId = 11,
    .stringId = 63045,
    .attributes = 0x000A,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 0,
    .escapeChar = 0,
    .escapeStyle = 0,
    .formatStyle = 0,
    .blockKeywordStyle = 2,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {4, 0},
    .keywordAttributes = 0x0000000000000000,
    .lastCommentStyle = 1,
    .firstStringStyle = 0,
    .lastStringStyle = 0,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Makefile",
    .defaultExtensions = u"mak; make; mk; dsp; dsw; am; pro; pri; gmk; ninja",
    .keywordLists = MakefileKeywords,
    .styles = MakefileEntries,
};

} // namespace Korvelin::Schemes
