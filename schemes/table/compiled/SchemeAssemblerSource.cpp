// The scheme "Assembler Source": lexer "asm", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Describes assembler source as constant data: which words belong to which group, which named
// styles exist and which settings go with them. The ten keyword lists and the style table are
// private to this file and leave it only through the exported record at the end. The lists have no
// names, only positions, so their order matters as much as their words. A word may stand in
// several lists, one for each role: macro, proc, segment, struc, struct and union are directives
// in list 3 and fold openers in list 6, and endm, endp and ends are directives as well as fold
// closers.
constexpr const char *AssemblerSourceKeywords[10] = {
    // 0: CPU instructions
    "aaa aad aam aas adc add and bound bsf bsr bswap bt btc btr bts call cbw cdq cdqe clc cld cli clts "
    "cmc cmova cmovae cmovb cmovbe cmove cmovg cmovge cmovl cmovle cmovne cmp cmps cmpsb cmpsd cmpsw "
    "cmpxchg cmpxchg16b cmpxchg8b cpuid cqo cwd cwde daa das dec div enter hlt idiv imul in inc ins insb "
    "insd insw int int3 into invd invlpg iret iretd iretq ja jae jb jbe jc jcxz je jecxz jg jge jl jle "
    "jmp jna jnae jnb jnbe jnc jne jng jnge jnl jnle jno jnp jns jnz jo jp jpe jpo jrcxz js jz lahf lar "
    "lds lea leave les lfs lgdt lgs lidt lldt lmsw lock lods lodsb lodsd lodsq lodsw loop loope loopne "
    "loopnz loopz lsl lss ltr mov movs movsb movsd movsq movsw movsx movsxd movzx mul neg nop not or out "
    "outs outsb outsd outsw pause pop popa popad popcnt popf popfd popfq push pusha pushad pushf pushfd "
    "pushfq rcl rcr rdmsr rdpmc rdtsc rdtscp rep repe repne repnz repz ret retf retn rol ror sahf sal "
    "sar sbb scas scasb scasd scasw seta setae setb setbe setc sete setg setge setl setle setna setne "
    "setno setnp setns setnz seto setp sets setz sgdt shl shld shr shrd sidt sldt smsw stc std sti stos "
    "stosb stosd stosq stosw str sub syscall sysenter sysexit sysret test ud2 verr verw wait wbinvd "
    "wrmsr xadd xchg xlat xlatb xor",
    // 1: FPU instructions
    "f2xm1 fabs fadd faddp fbld fbstp fchs fclex fcmovb fcom fcomi fcomip fcomp fcompp fcos fdecstp fdiv "
    "fdivp fdivr fdivrp ffree fiadd ficom ficomp fidiv fidivr fild fimul fincstp finit fist fistp fisttp "
    "fisub fisubr fld fld1 fldcw fldenv fldl2e fldl2t fldlg2 fldln2 fldpi fldz fmul fmulp fnclex fninit "
    "fnop fnsave fnstcw fnstenv fnstsw fpatan fprem fprem1 fptan frndint frstor fsave fscale fsin "
    "fsincos fsqrt fst fstcw fstenv fstp fstsw fsub fsubp fsubr fsubrp ftst fucom fucomi fucomip fucomp "
    "fucompp fwait fxam fxch fxrstor fxsave fxtract fyl2x fyl2xp1",
    // 2: registers
    "ah al ax bh bl bp bpl bx ch cl cr0 cr2 cr3 cr4 cr8 cs cx dh di dil dl dr0 dr1 dr2 dr3 dr6 dr7 ds dx "
    "eax ebp ebx ecx edi edx eip es esi esp fs gs r10 r10b r10d r10w r11 r11b r11d r11w r12 r12b r12d "
    "r12w r13 r13b r13d r13w r14 r14b r14d r14w r15 r15b r15d r15w r8 r8b r8d r8w r9 r9b r9d r9w rax rbp "
    "rbx rcx rdi rdx rip rsi rsp si sil sp spl ss st st0 st1 st2 st3 st4 st5 st6 st7 xmm0 xmm1 xmm10 "
    "xmm11 xmm12 xmm13 xmm14 xmm15 xmm2 xmm3 xmm4 xmm5 xmm6 xmm7 xmm8 xmm9 ymm0 ymm1 ymm2 ymm3 ymm4 ymm5 "
    "ymm6 ymm7 zmm0 zmm1",
    // 3: directives
    ".386 .486 .586 .686 .code .data .data? .model .stack align assume byte comment db dd dq dt dup dw "
    "dword else end endif endm endp ends equ extern extrn fword global if ifdef ifndef include "
    "includelib invoke label local macro near offset org proc ptr public qword record section segment "
    "struc struct tbyte typedef union word",
    // 4: directive operands
    "$ ?? @@ @b @f basic c far flat near pascal stdcall syscall use16 use32",
    // 5: extended instructions
    "addpd addps addsd addss andnpd andnps andpd andps blendps cmpps comisd cvtdq2ps cvtps2pd cvtsd2ss "
    "cvtsi2sd cvtsi2ss cvtss2sd cvttsd2si divpd divps divsd divss maxps minps movapd movaps movd movdqa "
    "movdqu movhlps movhps movlhps movlps movmskps movntdq movq movsd movss movupd movups mulpd mulps "
    "mulsd mulss orps paddb paddd paddq paddw pand pandn pcmpeqb pmovmskb por pshufb pshufd psubb pxor "
    "rcpps rsqrtps shufps sqrtpd sqrtps sqrtsd sqrtss subpd subps subsd subss ucomisd unpckhps unpcklps "
    "vaddps vmovaps vmovups vmulps vpxor vxorps xorpd xorps",
    // 6: fold openers
    "macro proc segment struc struct union",
    // 7: fold closers
    "endm endp ends",
    // 8: dot directives
    "align ascii asciz byte data def endef file globl int long quad scl section size string text type word",
    // 9: preprocessor words
    "define elif else endif error if ifdef ifndef include macro undef warning",
};

// Each entry joins one or more style numbers to a single name and default look. Comment covers 1,
// 3, 4 and 5 and String covers 8, 9 and 10, so the numbers in a group share one setting. Numbers
// 2, 6 and 12 have no entry. The CPU, FPU, register and extended instruction entries start with
// the same colour but stay separate, so each keeps its own name and string id. An id and its name
// belong together: 63241 goes with Number in the other scheme tables too, so a new name needs an
// id of its own.
constexpr StyleEntry AssemblerSourceEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 3, 4, 5), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(7), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(8, 9, 10), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(11), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(13), .stringId = 63332, .name = u"CPU Instruction", .defaultValue = u"fore:#0A246A"},
    {.styleNumbers = Styles(14), .stringId = 63333, .name = u"FPU Instruction", .defaultValue = u"fore:#0A246A"},
    {.styleNumbers = Styles(15), .stringId = 63244, .name = u"Register", .defaultValue = u"fore:#0A246A"},
    {.styleNumbers = Styles(16), .stringId = 63236, .name = u"Directive", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(17), .stringId = 63334, .name = u"Directive Operand", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(18), .stringId = 63335, .name = u"Extended Instruction", .defaultValue = u"fore:#0A246A"},
    {.styleNumbers = Styles(19), .stringId = 63242, .name = u"Label", .defaultValue = u"fore:#C80000; back:#F4F4F4"},
    {.styleNumbers = Styles(20), .stringId = 63235, .name = u"Preprocessor", .defaultValue = u"fore:#FF8000"},
};

} // namespace

// Several fields repeat style numbers from the table above, and the compiler does not compare the
// two, so renumbering a style means changing both. Here 11 is Operator, and the bounds 8 and 10
// enclose exactly the three numbers of String. The lastCommentStyle of 6 is a bound rather than a
// table row: the highest number listed under Comment is 5. Fields left at 0 hold the number of
// Default, as escapeStyle does, since the table has no entry for escapes. The designated
// initializers must follow the order in which SchemeRecord declares its members, or the file does
// not compile.
extern const SchemeRecord SchemeAssemblerSource{
    .lexerId = 34,
    .stringId = 63023,
    .attributes = 0x0000,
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
    .operatorStyles = {11, 0},
    .keywordAttributes = 0x0000000000000000,
    .lastCommentStyle = 6,
    .firstStringStyle = 8,
    .lastStringStyle = 10,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Assembler Source",
    .defaultExtensions = u"asm; s; sx; inc; cod; a51",
    .keywordLists = AssemblerSourceKeywords,
    .styles = AssemblerSourceEntries,
};

} // namespace Korvelin::Schemes
