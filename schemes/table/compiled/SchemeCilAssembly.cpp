// The scheme "CIL Assembly": lexer "cil", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Describes CIL assembly through constant word lists, a style table and one exported record that
// joins them. Position gives a keyword list its identity, so the entries numbered 3 to 9 keep the
// instruction stems at index 10; removing one would move the stems to index 9. The stems hold only
// the part of a mnemonic before its first dot: ldc for ldc.i4.s, conv for conv.u1.
constexpr const char *CilAssemblyKeywords[16] = {
    // 0: keywords
    "abstract ansi assembly auto autochar beforefieldinit catch cil default explicit extends extern "
    "famandassem family famorassem filter final finally hidebysig implements initonly instance interface "
    "literal managed native nested newslot private privatescope public rtspecialname sealed sequential "
    "serializable specialname static unicode valuetype virtual",
    // 1: type keywords
    "bool char class float32 float64 int16 int32 int64 int8 native object string typedref uint16 uint32 "
    "uint64 uint8 unsigned void",
    // 2: directives
    ".assembly .class .corflags .ctor .custom .data .entrypoint .event .field .file .get .hash "
    ".imagebase .locals .maxstack .method .module .mresource .namespace .override .pack .param .property "
    ".publickeytoken .set .size .subsystem .try .ver",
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
    // 8: list 8
    "",
    // 9: list 9
    "",
    // 10: instruction stems
    "add and beq bge bgt ble blt bne box br brfalse brtrue call calli callvirt castclass ceq cgt "
    "ckfinite clt constrained conv cpblk div dup endfinally initblk initobj isinst jmp ldarg ldc ldelem "
    "ldelema ldfld ldftn ldind ldlen ldloc ldnull ldobj ldsfld ldstr ldvirtftn leave localloc mkrefany "
    "mul neg newarr newobj nop not or pop readonly refanytype refanyval rem ret rethrow shl shr sizeof "
    "starg stelem stfld stind stloc stobj stsfld sub switch tail throw unaligned unbox volatile xor",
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

// List positions and style numbers are separate numberings. The instruction words are list 10, but
// the Instruction style is 9, and style 10 is Keyword. Number 7 has no entry, and Comment and
// String each join two numbers under one setting.
constexpr StyleEntry CilAssemblyEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(3), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(4), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(5, 6), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(8), .stringId = 63236, .name = u"Directive", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(9), .stringId = 63243, .name = u"Instruction", .defaultValue = u"fore:#0A246A"},
    {.styleNumbers = Styles(10), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(11), .stringId = 63234, .name = u"Type Keyword", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(12), .stringId = 63242, .name = u"Label", .defaultValue = u"fore:#C80000; back:#F4F4F4"},
};

} // namespace

// The bounds follow the table: comments end at 2, strings run from 5 to 6, and 4 is the one
// operator style, with the second slot left at 0. The keyword array is passed by name, so the
// order of its sixteen slots reaches the record unchanged.
extern const SchemeRecord SchemeCilAssembly{
    .lexerId = 127,
    .stringId = 63009,
    .attributes = 0x0100,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 0,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {4, 0},
    .keywordAttributes = 0x0000000000000000,
    .lastCommentStyle = 2,
    .firstStringStyle = 5,
    .lastStringStyle = 6,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"CIL Assembly",
    .defaultExtensions = u"il",
    .keywordLists = CilAssemblyKeywords,
    .styles = CilAssemblyEntries,
};

} // namespace Korvelin::Schemes
