// The scheme "VHDL Source": lexer "vhdl", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Supplies the constant data for colouring and completing VHDL: keyword lists, a table that gives
// lexer styles a name and a default look, and the record that ties both to lexer 64. Nothing here
// runs, and the two arrays are private to the file, so other code reaches them through the record.
// A list is known by its position, so inserting or removing one shifts those after it. Literals
// that continue on the next line end in a space; without it "cover" and "default" would join into
// one word. A word may stand in two lists, as range does in 0 and 4.
constexpr const char *VhdlSourceKeywords[9] = {
    // 0: keywords
    "abs access after alias all and array assert assume attribute begin body buffer bus constant cover "
    "default disconnect downto else elsif exit fairness file force generic group guarded impure in "
    "inertial inout is label library linkage literal map mod nand new next nor not null of on open or "
    "others out parameter port postponed private property pure range register reject release rem report "
    "restrict return rol ror select sequence severity shared signal sla sll sra srl strong subtype then "
    "to transport type unaffected until use variable view vmode vprop vunit wait when with xnor xor",
    // 1: block keywords
    "architecture block case component configuration context end entity for function generate if loop "
    "package procedure process protected record units while",
    // 2: standard types
    "bit bit_vector boolean character delay_length file_open_kind integer line natural positive real "
    "severity_level side signed std_logic std_logic_vector std_ulogic std_ulogic_vector string text time "
    "unsigned width",
    // 3: directives, completed after a back-quote
    "else elsif end error if protect warning",
    // 4: attributes, completed after a tick
    "active ascending base delayed driving driving_value event high image instance_name last_active "
    "last_event last_value left leftof length low path_name pos pred quiet range reverse_range right "
    "rightof simple_name stable succ transaction val value",
    // 5: standard functions
    "endfile falling_edge read readline resize rising_edge shift_left shift_right std_match to_bit "
    "to_bitvector to_integer to_signed to_stdlogicvector to_stdulogic to_stdulogicvector to_unsigned "
    "write writeline",
    // 6: constants
    "error failure false note true warning",
    // 7: packages
    "ieee math_complex math_real numeric_bit numeric_std std std_logic_1164 std_logic_arith "
    "std_logic_signed std_logic_textio std_logic_unsigned textio work",
    // 8: completion-only extras
    "",
};

// A row may cover several lexer styles, which then share one name and one default look: 15, 16 and
// 17 are all Keyword, so a new colour there changes three styles at once. Numbers 5, 11, 12 and 23
// have no row. A stringId goes with its name across the schemes, so Comment is 63230 here and in
// the others that have it; copy the pair together. Package differs from Standard Type by bold
// alone, since both use #007F7F.
constexpr StyleEntry VhdlSourceEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 3), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(2, 4), .stringId = 63231, .name = u"Doc Comment", .defaultValue = u"fore:#408040"},
    {.styleNumbers = Styles(6), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(7, 8), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(9, 10), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(13), .stringId = 63249, .name = u"Attribute", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(14), .stringId = 63236, .name = u"Directive", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(15, 16, 17), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(18), .stringId = 63458, .name = u"Standard Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(19), .stringId = 63459, .name = u"Standard Type", .defaultValue = u"fore:#007F7F"},
    {.styleNumbers = Styles(20), .stringId = 63460, .name = u"Package", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(21), .stringId = 63254, .name = u"Type", .defaultValue = u"fore:#007F7F"},
    {.styleNumbers = Styles(22), .stringId = 63251, .name = u"Constant", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(24), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(25), .stringId = 63242, .name = u"Label", .defaultValue = u"fore:#C80000; back:#F4F4F4"},
};

} // namespace

// The extern is needed because a const object at namespace scope is otherwise visible in its own
// file only. The style fields repeat numbers from the table above and must change with it:
// operators are 9 and 10, strings run from 7 to 8, and character literals use 7. VHDL strings have
// no backslash escapes, and escapeChar and escapeStyle are both 0. Counted from the low end,
// keywordAttributes has one non-zero hex digit for each list: C at places 3 and 4 (directives and
// attributes), 4 at place 8 (completion-only), and 2 elsewhere.
extern const SchemeRecord SchemeVhdlSource{
    .lexerId = 64,
    .stringId = 63043,
    .attributes = 0x0000,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 0,
    .escapeChar = 0,
    .escapeStyle = 0,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 7,
    .noPairAfterStyle = 0,
    .operatorStyles = {9, 10},
    .keywordAttributes = 0x00000004222CC222,
    .lastCommentStyle = 5,
    .firstStringStyle = 7,
    .lastStringStyle = 8,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"VHDL Source",
    .defaultExtensions = u"vhd; vhdl",
    .keywordLists = VhdlSourceKeywords,
    .styles = VhdlSourceEntries,
};

} // namespace Korvelin::Schemes
