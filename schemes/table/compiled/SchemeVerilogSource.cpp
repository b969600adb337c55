// The scheme "Verilog HDL Source": lexer "verilog", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Prefixes are handled differently by list: system tasks in list 4 keep their "$", while
// directives in list 3 are stored without the backtick. So "$time" in list 4 and the type "time"
// in list 2 are distinct words, but "else" and "include" are the same text in lists 0 and 3, once
// as keyword and once as directive. A new word must follow the form of its list. The lists also
// hold SystemVerilog words such as "always_ff" and "covergroup", in line with the sv and svh
// extensions of the scheme.
constexpr const char *VerilogSourceKeywords[6] = {
    // 0: keywords
    "accept_on alias always always_comb always_ff always_latch and assert assign assume automatic before "
    "bind bins binsof break buf bufif0 bufif1 cell checker cmos const constraint context continue cover "
    "coverpoint cross deassign default defparam design disable dist do edge else endchecker enum "
    "eventually expect export extends extern final first_match for force foreach forever forkjoin global "
    "highz0 highz1 if iff ifnone ignore_bins illegal_bins implements implies import incdir include "
    "initial inout input inside instance interconnect intersect large let liblist library local "
    "localparam matches medium modport nand negedge nettype new nexttime nmos nor noshowcancelled not "
    "notif0 notif1 null or output packed parameter pmos posedge priority protected pull0 pull1 pulldown "
    "pullup pulsestyle_ondetect pulsestyle_onevent pure rand randc randcase randsequence rcmos ref "
    "reject_on release repeat restrict return rnmos rpmos rtran rtranif0 rtranif1 s_always s_eventually "
    "s_nexttime s_until s_until_with scalared showcancelled small soft solve specparam static strong "
    "strong0 strong1 struct super sync_accept_on sync_reject_on tagged this throughout timeprecision "
    "timeunit tran tranif0 tranif1 type typedef union unique unique0 until until_with untyped use "
    "vectored virtual wait wait_order weak weak0 weak1 while wildcard with within xnor xor",
    // 1: block keywords
    "begin case casex casez class clocking config covergroup end endcase endclass endclocking endconfig "
    "endfunction endgenerate endgroup endinterface endmodule endpackage endprimitive endprogram "
    "endproperty endsequence endspecify endtable endtask fork function generate interface join join_any "
    "join_none macromodule module package primitive program property sequence specify table task",
    // 2: type keywords
    "bit byte chandle event genvar int integer logic longint real realtime reg shortint shortreal signed "
    "string supply0 supply1 time tri tri0 tri1 triand trior trireg unsigned uwire var void wand wire wor",
    // 3: directive names
    "begin_keywords celldefine default_nettype define else elsif end_keywords endcelldefine endif ifdef "
    "ifndef include line nounconnected_drive pragma resetall timescale unconnected_drive undef "
    "undefineall",
    // 4: system tasks and functions
    "$bits $clog2 $display $dumpfile $dumpvars $error $fatal $fclose $fdisplay $finish $fopen $fwrite "
    "$info $monitor $random $readmemb $readmemh $realtime $sformatf $signed $stime $stop $strobe $time "
    "$unsigned $urandom $warning $write",
    // 5: completion-only extras
    "",
};

// Keyword covers both 16 and 17, so the two numbers cannot be told apart by name or default
// colour, whereas Type Keyword at 18 has its own entry. Comment and Doc Comment interleave, with
// 1, 3 and 5 for the first and 2 and 4 for the second. The numbering has gaps at 6, 12, 13, 21, 22
// and 25. Macro and Type Keyword share a default colour, as do System Task and Function and the
// plain Function, but they remain separate entries that can be styled on their own.
constexpr StyleEntry VerilogSourceEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 3, 5), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(2, 4), .stringId = 63231, .name = u"Doc Comment", .defaultValue = u"fore:#408040"},
    {.styleNumbers = Styles(7), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(8), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(9), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(10), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(11), .stringId = 63257, .name = u"Format Specifier", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(14),
     .stringId = 63456,
     .name = u"System Task and Function",
     .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(15), .stringId = 63236, .name = u"Directive", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(16, 17), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(18), .stringId = 63234, .name = u"Type Keyword", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(19), .stringId = 63253, .name = u"Macro", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(20), .stringId = 63369, .name = u"Module", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(23), .stringId = 63249, .name = u"Attribute", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(24), .stringId = 63457, .name = u"Event", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(26), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(27), .stringId = 63242, .name = u"Label", .defaultValue = u"fore:#C80000; back:#F4F4F4"},
};

} // namespace

// noPairAfterStyle 8 is Number: a based literal such as 8'hFF holds an apostrophe that has no
// closing partner. The string bounds 9 to 11 are String, Escape Sequence and Format Specifier,
// with escapeStyle and formatStyle naming the last two. lastCommentStyle is 6, one past the
// highest number named Comment and still below Operator at 7, so raising it would reach into
// operators. definitionStyle and charLiteralStyle are 0, and the table has no entry for either.
// The keyword and style arrays have static storage, so they last as long as this record does.
extern const SchemeRecord SchemeVerilogSource{
    .lexerId = 56,
    .stringId = 63044,
    .attributes = 0x0040,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 10,
    .formatStyle = 11,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 8,
    .operatorStyles = {7, 0},
    .keywordAttributes = 0x00000000004CA222,
    .lastCommentStyle = 6,
    .firstStringStyle = 9,
    .lastStringStyle = 11,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Verilog HDL Source",
    .defaultExtensions = u"v; vh; sv; svh",
    .keywordLists = VerilogSourceKeywords,
    .styles = VerilogSourceEntries,
};

} // namespace Korvelin::Schemes
