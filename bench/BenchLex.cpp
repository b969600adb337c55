// korvelin-bench lex NAME FILE [--dialect N]: loads a whole file into a
// document and styles it with the named catalogue lexer (the keyword lists of
// its scheme) through the document's styling pass.
#include <array>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "BenchLexedDocument.h"
#include "BenchRegistry.h"
#include "LexKeywords.h"
#include "LexStyleDump.h"
#include "document/TextDocument.h"
#include "document/lexing/LexerHostBase.h"
#include "document/lexing/LexerInterface.h"
#include "lexers/framework/LexerCatalogue.h"

namespace Korvelin::Bench {

namespace {

using namespace Tessera::Internal;

// Keyword lists 0-14 as a scheme sends them to a lexer, each list in the role
// the lexer gives it, so that the benchmark measures the lookups a real
// scheme causes.
using SchemeLists = std::array<const char *, 15>;

// The lists of the C/C++ scheme: keywords, type keywords, preprocessor
// directives, Objective-C directives, attributes, classes, interfaces,
// enumerations, predefined macros, Objective-C words, member type names,
// assembler instructions and registers, then two completion-only lists.
constexpr SchemeLists CppSchemeLists = {
    "alignas alignof and and_eq asm auto bitand bitor break case catch class co_await co_return co_yield compl "
    "concept const consteval constexpr constinit const_cast continue decltype default delete do dynamic_cast else "
    "enum explicit export extern false final for friend goto if import inline module mutable namespace new "
    "noexcept not not_eq nullptr operator or or_eq override private protected public register reinterpret_cast "
    "requires return sizeof static static_assert static_cast struct switch template this thread_local throw true "
    "try typedef typeid typename union using virtual volatile while xor xor_eq _Alignas _Alignof _Atomic "
    "_Generic _Noreturn _Static_assert _Thread_local restrict __asm __asm__ __attribute__ __cdecl __declspec "
    "__fastcall __forceinline __inline __label__ __restrict __stdcall __thiscall __vectorcall __based __except "
    "__finally __leave __try __typeof__ __extension__ __builtin_expect __event __hook __unhook __interface "
    "__uuidof __alignof __noop __pragma _Pragma uuid",
    "bool char char8_t char16_t char32_t double float int long short signed unsigned void wchar_t _Bool _Complex "
    "_Imaginary __int8 __int16 __int32 __int64 __int128 __m64 __m128 __m128d __m128i __m256 __m256d __m256i "
    "__wchar_t",
    " assert define elif elifdef elifndef else embed endif endregion error ident if ifdef ifndef import include "
    "include_next line pragma region sccs unassert undef using warning ",
    " autoreleasepool catch class compatibility_alias defs dynamic encode end finally implementation interface "
    "optional package private property protected protocol public required selector synchronized synthesize "
    "throw try ",
    "assign atomic copy getter nonatomic nonnull nullable null_resettable readonly readwrite retain setter strong "
    "unsafe_unretained weak align allocate appdomain code_seg deprecated dllexport dllimport jitintrinsic naked "
    "noalias noinline noreturn nothrow novtable process property restrict safebuffers selectany spectre thread "
    "carries_dependency fallthrough likely maybe_unused no_unique_address nodiscard unlikely always_inline "
    "aligned cold const constructor destructor format hot malloc may_alias nonnull packed pure section unused "
    "used visibility warn_unused_result weakref",
    "any array atomic atomic_flag bad_alloc bad_cast bad_function_call bad_optional_access bad_variant_access "
    "basic_fstream basic_ifstream basic_ios basic_iostream basic_istream basic_istringstream basic_ofstream "
    "basic_ostream basic_ostringstream basic_regex basic_streambuf basic_string basic_string_view "
    "basic_stringstream bitset chrono condition_variable deque domain_error duration error_code error_category "
    "exception forward_list fstream function future hash ifstream initializer_list invalid_argument ios_base "
    "istream istringstream jthread length_error list lock_guard locale logic_error map match_results multimap "
    "multiset mutex numeric_limits ofstream optional ostream ostringstream out_of_range overflow_error pair "
    "priority_queue promise queue range_error ratio recursive_mutex reference_wrapper regex runtime_error "
    "scoped_lock set shared_future shared_lock shared_mutex shared_ptr smatch span stack string string_view "
    "stringstream system_error thread time_point tuple type_info type_index u16string u32string u8string "
    "underflow_error unique_lock unique_ptr unordered_map unordered_multimap unordered_multiset unordered_set "
    "valarray variant vector weak_ptr wstring wstring_view",
    "IUnknown IStream NSCopying",
    "align_val_t byte chars_format codecvt_mode cv_status endian errc float_denorm_style float_round_style "
    "future_errc future_status io_errc launch memory_order partial_ordering pointer_safety strong_ordering "
    "weak_ordering",
    "BUFSIZ CHAR_BIT CHAR_MAX CHAR_MIN EOF EXIT_FAILURE EXIT_SUCCESS FALSE FILENAME_MAX INFINITY INT_MAX INT_MIN "
    "LLONG_MAX LLONG_MIN LONG_MAX LONG_MIN MAX_PATH NAN NULL RAND_MAX SEEK_CUR SEEK_END SEEK_SET SIZE_MAX TRUE "
    "UINT_MAX ULLONG_MAX ULONG_MAX WCHAR_MAX WCHAR_MIN __COUNTER__ __DATE__ __FILE__ __FUNCTION__ __LINE__ "
    "__PRETTY_FUNCTION__ __STDC_VERSION__ __STDC__ __TIME__ __TIMESTAMP__ __cplusplus __func__ _MSC_VER _WIN32 "
    "_WIN64 __GNUC__ __clang__ __has_include() __has_cpp_attribute() __has_builtin() assert() errno offsetof() "
    "va_arg() va_copy() va_end() va_start() ^__cpp_lib_",
    "BOOL Class IMP NO Nil Protocol SEL YES _cmd id instancetype nil self super",
    "align_val_t allocator_type char_type const_iterator const_pointer const_reference const_reverse_iterator "
    "difference_type element_type first_type hasher int_type iterator iterator_category key_compare key_equal "
    "key_type mapped_type off_type pointer pos_type reference reverse_iterator second_type size_type state_type "
    "traits_type value_compare value_type",
    "aaa aad aam aas adc add and call cbw cdq clc cld cli cmc cmp cmps cmpsb cmpsd cmpsw cmpxchg cwd cwde daa das "
    "dec div enter hlt idiv imul in inc int into iret ja jae jb jbe jc je jecxz jg jge jl jle jmp jna jnae jnb jnbe "
    "jnc jne jng jnge jnl jnle jno jnp jns jnz jo jp jpe jpo js jz lahf lea leave lods lodsb lodsd lodsw loop loope "
    "loopne mov movs movsb movsd movsw movsx movzx mul neg nop not or out pop popa popad popf popfd push pusha "
    "pushad pushf pushfd rcl rcr rdtsc rep repe repne ret rol ror sahf sal sar sbb scas scasb scasd scasw seta "
    "setb sete setg setl setne shl shld shr shrd stc std sti stos stosb stosd stosw sub test xadd xchg xlat xor",
    "ah al ax bh bl bp bx ch cl cs cx dh di dl ds dx eax ebp ebx ecx edi edx es esi esp fs gs rax rbp rbx rcx rdi "
    "rdx rsi rsp r8 r9 r10 r11 r12 r13 r14 r15 ss st xmm0 xmm1 xmm2 xmm3 xmm4 xmm5 xmm6 xmm7",
    "abort() abs() atof() atoi() calloc() exit() fclose() fgets() fopen() fprintf() fread() free() fwrite() "
    "getenv() malloc() memcmp() memcpy() memmove() memset() printf() qsort() realloc() snprintf() sprintf() "
    "strcat() strchr() strcmp() strcpy() strlen() strncmp() strncpy() strstr() strtol()",
    "accumulate() all_of() any_of() begin() copy() count() end() equal() fill() find() find_if() for_each() "
    "make_shared() make_unique() max() min() move() remove_if() reverse() sort() swap() transform()",
};

// For the other lexers: C-family words in the first lists, a reasonable load
// for their lookups until they have scheme lists of their own here.
constexpr SchemeLists GenericLists = {
    CppSchemeLists[0], CppSchemeLists[1], "", "", "", CppSchemeLists[5], "", "", "", "", "", "", "", "", "",
};

const SchemeLists &ListsFor(const std::string &lexerName) {
    return lexerName == "cpp" ? CppSchemeLists : GenericLists;
}

int RunLex(const std::vector<std::string> &args) {
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: korvelin-bench lex NAME FILE [--dialect N] [--styles OUT]\n");
        return 2;
    }
    const LexerRecord *record = FindLexerRecordByName(args[0].c_str());
    if (record == nullptr) {
        std::fprintf(stderr, "no lexer named %s\n", args[0].c_str());
        return 2;
    }
    std::string dialect;
    std::string stylesPath;
    for (std::size_t i = 2; i + 1 < args.size(); i++) {
        if (args[i] == "--dialect")
            dialect = args[i + 1];
        if (args[i] == "--styles")
            stylesPath = args[i + 1];
    }
    const std::string text = ReadWholeFile(args[1]);
    const LexedDocument loaded = LoadWithLexer(text, *record);
    TextDocument *document = loaded.document;
    LexerInterface *lexer = loaded.lexer;
    if (!dialect.empty())
        lexer->StoreProperty("lexer.lang", dialect.c_str());
    const auto store = [&](int i, const char *words) { lexer->StoreKeywords(i, 0, words); };
    if (!StoreOwnKeywordLists(args[0].c_str(), dialect.c_str(), store)) {
        const SchemeLists &lists = ListsFor(args[0]);
        for (int i = 0; i < static_cast<int>(lists.size()); i++)
            store(i, lists[i]);
    }
    AttachLexer(loaded);

    const Position length = document->TextLength();
    const double start = Now();
    document->StyleUpTo(length);
    const double seconds = Now() - start;
    const Line lines = document->LineCount();
    if (!stylesPath.empty() && !WriteStyleBytes(*document, stylesPath))
        std::fprintf(stderr, "cannot write %s\n", stylesPath.c_str());
    document->DropReference();
    PrintResult("lex-" + args[0], static_cast<long long>(length), seconds, "lines=" + std::to_string(lines));
    return 0;
}

const BenchCommand lexCommand("lex", "NAME FILE [--dialect N]", RunLex);

} // namespace

} // namespace Korvelin::Bench
