// The scheme "LLVM IR": lexer "llvm", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Describes LLVM IR as constant data: four word lists, a table of named styles and the exported
// record that ties them to the lexer number and extensions. Some attributes in list 2 include
// their opening bracket, so align( there is a different word from the plain align in list 0.
// Others, such as noundef, take no bracket. The types are in character order rather than by size,
// which is why i128 comes before i16 and i8 follows i64.
constexpr const char *LlvmIrKeywords[4] = {
    // 0: keywords
    "addrspace alias align alwaysinline appending argmemonly attributes available_externally c cc ccc "
    "cold comdat common constant datalayout declare default define dllexport dllimport dso_local exact "
    "extern_weak external false fastcc gc global hidden ifunc inbounds inlinehint internal linkonce "
    "linkonce_odr local_unnamed_addr metadata module naked nnan noalias nocapture noinline nonnull "
    "noredzone noreturn nosync nounwind nsw null nuw optnone optsize personality poison private "
    "protected readnone readonly returned section source_filename sret ssp sspreq target thread_local "
    "triple true undef unnamed_addr uwtable volatile weak weak_odr willreturn writeonly zeroinitializer",
    // 1: types
    "bfloat double float fp128 half i1 i128 i16 i32 i64 i8 label metadata opaque ppc_fp128 ptr token "
    "void x86_amx x86_fp80",
    // 2: attributes
    "align( allocsize( byval( dereferenceable( inalloca( memory( noundef preallocated( signext zeroext",
    // 3: instructions
    "add addrspacecast alloca and ashr atomicrmw bitcast br call callbr catchpad catchret catchswitch "
    "cleanuppad cleanupret cmpxchg extractelement extractvalue fadd fcmp fdiv fence fmul fneg fpext "
    "fptosi fptoui fptrunc freeze frem fsub getelementptr icmp indirectbr insertelement insertvalue "
    "inttoptr invoke landingpad load lshr mul or phi ptrtoint resume ret sdiv select sext shl "
    "shufflevector sitofp srem store sub switch trunc udiv uitofp unreachable urem va_arg xor zext",
};

// Attribute joins two numbers that are not neighbours, 11 and 14, with the two variable styles at
// 12 and 13 between them. Variable and Global Variable share a starting colour, as do Intrinsic
// and Function, yet each has its own entry and name. Type Keyword, 19, and Type, 20, are also
// separate styles with different colours. Numbers 3 and 8 have no entry.
constexpr StyleEntry LlvmIrEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(4), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(5), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(6), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(7), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(9), .stringId = 63384, .name = u"COMDAT", .defaultValue = u"fore:#0A246A"},
    {.styleNumbers = Styles(10), .stringId = 63327, .name = u"Metadata", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(11, 14), .stringId = 63249, .name = u"Attribute", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(12), .stringId = 63264, .name = u"Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(13), .stringId = 63385, .name = u"Global Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(15), .stringId = 63243, .name = u"Instruction", .defaultValue = u"fore:#0A246A"},
    {.styleNumbers = Styles(16), .stringId = 63386, .name = u"Intrinsic", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(17), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(18), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(19), .stringId = 63234, .name = u"Type Keyword", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(20), .stringId = 63254, .name = u"Type", .defaultValue = u"fore:#007F7F"},
    {.styleNumbers = Styles(21), .stringId = 63242, .name = u"Label", .defaultValue = u"fore:#C80000; back:#F4F4F4"},
};

} // namespace

// Escape Sequence, 7, is also the upper string bound, so the range 6 to 7 holds String and its
// escapes. The last comment bound is 3, above the two Comment numbers and below Number at 4. Only
// the first operator slot names an operator style, 5, while the second stays at 0. These numbers
// repeat the table by value, so a renumbered style must be changed in both places.
extern const SchemeRecord SchemeLlvmIr{
    .lexerId = 209,
    .stringId = 63060,
    .attributes = 0x0008,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 7,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {5, 0},
    .keywordAttributes = 0x0000000000002222,
    .lastCommentStyle = 3,
    .firstStringStyle = 6,
    .lastStringStyle = 7,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"LLVM IR",
    .defaultExtensions = u"ll; mlir; cir; fir; sil",
    .keywordLists = LlvmIrKeywords,
    .styles = LlvmIrEntries,
};

} // namespace Korvelin::Schemes
