// The scheme "D Source": lexer "d", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Supplies constant data for highlighting and editing D code; no logic runs here. Two tables
// private to this source file hold the words, grouped by list index, and the named styles with
// their default looks. One externally visible record ties both to lexer 79 and refers to entries
// of the second table by style number. A list's position matters because keywordAttributes lines
// up with it digit by digit, so the empty strings at 6, 7 and 9 must keep their places. The
// compiler joins adjacent literals, so a fragment that continues needs its trailing space: without
// it, cast and catch would become castcatch.
constexpr const char *DSourceKeywords[16] = {
    // 0: keywords
    "__gshared __parameters __traits __vector abstract alias align asm assert auto body break case cast "
    "catch class const continue debug default delegate delete deprecated do else enum export extern "
    "false final finally for foreach foreach_reverse function goto if immutable import in inout "
    "interface invariant is lazy macro mixin module new nothrow null out override package pragma private "
    "protected public pure ref return scope shared static struct super switch synchronized template this "
    "throw true try typeid typeof union unittest version while with",
    // 1: basic types
    "bool byte cdouble cent cfloat char creal dchar double dstring float idouble ifloat int ireal long "
    "ptrdiff_t real short size_t string ubyte ucent uint ulong ushort void wchar wstring",
    // 2: version and debug identifiers
    "AArch64 ARM BigEndian CRuntime_Glibc CRuntime_Microsoft D_InlineAsm_X86 D_InlineAsm_X86_64 "
    "DigitalMars FreeBSD GNU LDC Linux LittleEndian OSX Posix Win32 Win64 Windows X86 X86_64 all assert "
    "none unittest",
    // 3: attribute names
    "@disable @live @nogc @property @safe @system @trusted",
    // 4: classes
    "Error Exception Object Throwable TypeInfo",
    // 5: interfaces
    "Interface ModuleInfo",
    // 6: empty
    "",
    // 7: empty
    "",
    // 8: trait templates
    "^get ^has ^is allMembers child classInstanceAlignment classInstanceSize compiles derivedMembers "
    "identifier initSymbol parameters parent toType",
    // 9: empty
    "",
    // 10: special tokens
    "__DATE__ __EOF__ __FILE_FULL_PATH__ __FILE__ __FUNCTION__ __LINE__ __MODULE__ __PRETTY_FUNCTION__ "
    "__TIMESTAMP__ __TIME__ __VENDOR__ __VERSION__",
    // 11: assembler keywords
    "align byte db dd de df di dl ds dw dword even far naked near offsetof ptr qword seg word",
    // 12: registers
    "AH AL AX BH BL BP BX CH CL CR0 CR2 CR3 CR4 CS CX DH DI DL DR0 DR1 DR2 DR3 DR6 DR7 DS DX EAX EBP EBX "
    "ECX EDI EDX ES ESI ESP FS GS R10 R10D R11 R11D R12 R13 R14 R15 R8 R8D R9 R9D RAX RBP RBX RCX RDI "
    "RDX RSI RSP SI SP SS ST XMM0 XMM1 XMM2 XMM3 XMM4 XMM5 XMM6 XMM7 YMM0 YMM1",
    // 13: library functions
    "assertThrown enforce format map reduce sort splitter to writefln writeln",
    // 14: modules
    "core.stdc.stdio std.algorithm std.array std.conv std.file std.format std.range std.stdio std.string",
    // 15: completion-only extras
    "",
};

// Several style numbers can share one named entry: 1, 3 and 5 are all Comment, while 2, 4 and 6
// are all Doc Comment. No number occurs in two entries, so a style leads to a single name and
// look. The numbers have gaps; after Trait at 31 they resume at 40 with Enumeration. The record
// below selects 12, 13, 21 and 43 by bare number, so renumbering an entry here means changing the
// record as well. The array is constexpr, so Styles must be callable at compile time. Names and
// values are UTF-16 literals and need the u prefix, unlike the narrow keyword strings.
constexpr StyleEntry DSourceEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 3, 5), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(2, 4, 6), .stringId = 63231, .name = u"Doc Comment", .defaultValue = u"fore:#408040"},
    {.styleNumbers = Styles(7), .stringId = 63232, .name = u"Doc Comment Tag", .defaultValue = u"fore:#408080"},
    {.styleNumbers = Styles(9), .stringId = 63255, .name = u"Task Marker", .defaultValue = u"bold; fore:#408080"},
    {.styleNumbers = Styles(10), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(11, 15), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(12), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(13), .stringId = 63257, .name = u"Format Specifier", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(14, 19), .stringId = 63358, .name = u"Delimited String", .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(16), .stringId = 63294, .name = u"Hex String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(17, 18), .stringId = 63239, .name = u"Raw String", .defaultValue = u"fore:#008080"},
    {.styleNumbers = Styles(21), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(23), .stringId = 63235, .name = u"Preprocessor", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(24), .stringId = 63249, .name = u"Attribute", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(25), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(26), .stringId = 63234, .name = u"Type Keyword", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(27), .stringId = 63245, .name = u"Class", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(28), .stringId = 63246, .name = u"Structure", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(29), .stringId = 63247, .name = u"Union", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(30), .stringId = 63248, .name = u"Interface", .defaultValue = u"bold; fore:#1E90FF"},
    {.styleNumbers = Styles(31), .stringId = 63359, .name = u"Trait", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(40), .stringId = 63250, .name = u"Enumeration", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(41), .stringId = 63251, .name = u"Constant", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(42), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(43),
     .stringId = 63283,
     .name = u"Function Definition",
     .defaultValue = u"bold; fore:#A46000"},
    {.styleNumbers = Styles(44), .stringId = 63242, .name = u"Label", .defaultValue = u"fore:#C80000; back:#F4F4F4"},
    {.styleNumbers = Styles(45), .stringId = 63243, .name = u"Instruction", .defaultValue = u"fore:#0A246A"},
    {.styleNumbers = Styles(46), .stringId = 63244, .name = u"Register", .defaultValue = u"fore:#0A246A"},
};

} // namespace

// Designated initialisers must follow the field order of SchemeRecord, so these lines cannot be
// rearranged freely. Without an extern declaration, a const object at namespace scope would be
// local to this source file. Style fields hold numbers from DSourceEntries: 43 is Function
// Definition, 12 Escape Sequence, 13 Format Specifier and 11 String. Comments end at 9, Task
// Marker, and strings span 11 to 19, including escapes and format specifiers, which leaves Number
// at 10 outside both. Counted from the right starting at 0, hex digits 6, 7 and 9 of
// keywordAttributes are 0, matching the empty lists; digit 11, for the assembler words, is A.
extern const SchemeRecord SchemeDSource{
    .lexerId = 79,
    .stringId = 63007,
    .attributes = 0x0140,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 43,
    .escapeChar = '\\',
    .escapeStyle = 12,
    .formatStyle = 13,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 11,
    .noPairAfterStyle = 0,
    .operatorStyles = {21, 0},
    .keywordAttributes = 0x448AA2020022CC22,
    .lastCommentStyle = 9,
    .firstStringStyle = 11,
    .lastStringStyle = 19,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"D Source",
    .defaultExtensions = u"d; di; dd",
    .keywordLists = DSourceKeywords,
    .styles = DSourceEntries,
};

} // namespace Korvelin::Schemes
