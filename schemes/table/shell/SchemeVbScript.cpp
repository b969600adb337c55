// The scheme "VBScript": lexer "vb", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Describes VBScript with eleven word lists, a table of named styles and a record that joins them.
// The record uses lexer id 8, the same as SchemeVisualBasic, and the lists keep the same places in
// both: classes at 5, constants at 8, functions at 9. That is why the unused slots between them
// must stay; removing slot 1 would move the classes from 5 to 4. Words are written in lower case
// throughout.
constexpr const char *VbScriptKeywords[11] = {
    // 0: keywords and type names
    "and boolean byref byte byval call case class const currency date default dim do double each else "
    "elseif empty end eqv erase error exit explicit false for function get goto if imp in integer is let "
    "like long loop me mod new next not nothing null object on option or preserve private property "
    "public randomize redim rem resume select set single step string sub then to true until variant wend "
    "while with xor",
    // 1: empty
    "",
    // 2: empty
    "",
    // 3: empty
    "",
    // 4: empty
    "",
    // 5: classes
    "debug dictionary err filesystemobject match matches regexp shell textstream wscript",
    // 6: empty
    "",
    // 7: empty
    "",
    // 8: constants
    "vbbinarycompare vbcr vbcrlf vbfalse vblf vbnewline vbno vbnullchar vbnullstring vbokonly vbtab "
    "vbtextcompare vbtrue vbyes",
    // 9: functions
    "abs( array( asc( cbool( cbyte( cdate( cdbl( chr( cint( clng( createobject( csng( cstr( date "
    "dateadd( datediff( day( escape( eval( execute( filter( formatnumber( getobject( getref( hex( hour( "
    "inputbox( instr( instrrev( int( isarray( isdate( isempty( isnull( isnumeric( isobject( join( "
    "lbound( lcase( left( len( ltrim( mid( minute( month( msgbox( now replace( right( rnd( round( rtrim( "
    "split( sqr( strcomp( strreverse( time trim( typename( ubound( ucase( vartype( weekday( year(",
    // 10: completion-only extras
    "",
};

// Styles 14, 15 and 16 are gathered in one Keyword row, in keeping with list 0, which holds type
// names such as "boolean" next to the keywords. SchemeVisualBasic splits off 15 as Type Keyword
// instead. The numbers are those of the shared lexer id, so gaps such as 18 to 20 are left open
// and the later rows are not renumbered.
constexpr StyleEntry VbScriptEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(2, 3, 4), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(5), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(6), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(12), .stringId = 63438, .name = u"DateTime", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(14, 15, 16), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(17), .stringId = 63245, .name = u"Class", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(21), .stringId = 63251, .name = u"Constant", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(22), .stringId = 63296, .name = u"Basic Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(23),
     .stringId = 63283,
     .name = u"Function Definition",
     .defaultValue = u"bold; fore:#A46000"},
    {.styleNumbers = Styles(27), .stringId = 63242, .name = u"Label", .defaultValue = u"fore:#C80000; back:#F4F4F4"},
};

} // namespace

// definitionStyle 23 is the Function Definition row and noPairAfterStyle 1 is the Comment row.
// Only 3 and 4 are given as operator styles, although the Operator row covers 2 as well. The
// string range runs from 6 to 10, past the String row's single number 6 and over the escape and
// format styles 8 and 9.
extern const SchemeRecord SchemeVbScript{
    .lexerId = 8,
    .stringId = 63030,
    .attributes = 0x0008,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x01,
    .definitionStyle = 23,
    .escapeChar = 0,
    .escapeStyle = 8,
    .formatStyle = 9,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 1,
    .operatorStyles = {3, 4},
    .keywordAttributes = 0x0000043311319113,
    .lastCommentStyle = 1,
    .firstStringStyle = 6,
    .lastStringStyle = 10,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"VBScript",
    .defaultExtensions = u"vbs; dsm",
    .keywordLists = VbScriptKeywords,
    .styles = VbScriptEntries,
};

} // namespace Korvelin::Schemes
