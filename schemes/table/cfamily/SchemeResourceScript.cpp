// The scheme "Resource Script": lexer "cpp", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Sets up colouring for Windows resource scripts on top of the "cpp" lexer, as constant lists and
// styles gathered into one record. Sixteen list positions are declared though few hold words,
// which keeps preprocessor directives at index 2 and predefined macros at 8. List 2 also has a
// space before its first word and after its last, so each directive is enclosed by spaces; keep
// them when editing.
constexpr const char *ResourceScriptKeywords[16] = {
    // 0: resource statements and options
    "ACCELERATORS ALT ASCII AUTO3STATE AUTOCHECKBOX AUTORADIOBUTTON BEGIN BITMAP BLOCK CAPTION "
    "CHARACTERISTICS CHECKBOX CHECKED CLASS COMBOBOX CONTROL CTEXT CURSOR DEFPUSHBUTTON DESIGNINFO "
    "DIALOG DIALOGEX DISCARDABLE EDITTEXT END EXSTYLE FILEFLAGS FILEFLAGSMASK FILEOS FILESUBTYPE "
    "FILETYPE FILEVERSION FIXED FONT GRAYED GROUPBOX HELP ICON IMPURE INACTIVE LANGUAGE LISTBOX "
    "LOADONCALL LTEXT MENU MENUBARBREAK MENUBREAK MENUEX MENUITEM MESSAGETABLE MOVEABLE NOINVERT "
    "NONSHARED POPUP PRELOAD PRODUCTVERSION PURE PUSHBOX PUSHBUTTON RADIOBUTTON RCDATA RTEXT SCROLLBAR "
    "SEPARATOR SHARED SHIFT STATE3 STRINGTABLE STYLE TEXTINCLUDE VALUE VERSION VERSIONINFO VIRTKEY",
    // 1: empty
    "",
    // 2: preprocessor directives
    " code_page define elif else endif error if ifdef ifndef include line pragma undef warning ",
    // 3: list 3
    "",
    // 4: list 4
    "",
    // 5: list 5
    "",
    // 6: list 6
    "",
    // 7: list 7
    "",
    // 8: predefined macros
    "RC_INVOKED",
    // 9: list 9
    "",
    // 10: list 10
    "",
    // 11: list 11
    "",
    // 12: list 12
    "",
    // 13: list 13
    "",
    // 14: list 14
    "",
    // 15: list 15
    "",
};

// Names only part of the numbers from 0 to 18: 5, 6, 7, 9, 11 and 16 have no entry here. Four
// comment styles, 1 to 4, share one look, as do the string styles 13 to 15, so a user of this
// table cannot tell them apart by colour.
constexpr StyleEntry ResourceScriptEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2, 3, 4), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(8), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(10), .stringId = 63235, .name = u"Preprocessor", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(12), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(13, 14, 15), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(17), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(18), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
};

} // namespace

// The ranges reach past the named entries: the comment limit is 6 although Comment ends at 4, and
// the string range 13 to 17 includes the unnamed 16. Do not derive these bounds from the table.
// The noPairAfterStyle is 18, which is Number, and the second operator slot is 0 because Operator
// has the single number 12.
extern const SchemeRecord SchemeResourceScript{
    .lexerId = 3,
    .stringId = 63005,
    .attributes = 0x0340,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 17,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 13,
    .noPairAfterStyle = 18,
    .operatorStyles = {12, 0},
    .keywordAttributes = 0x0000000000000800,
    .lastCommentStyle = 6,
    .firstStringStyle = 13,
    .lastStringStyle = 17,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Resource Script",
    .defaultExtensions = u"rc; rc2; rct; rh; dlg",
    .keywordLists = ResourceScriptKeywords,
    .styles = ResourceScriptEntries,
};

} // namespace Korvelin::Schemes
