// The scheme "C/C++ Source": lexer "cpp", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Supplies the C and C++ words, with Objective-C and assembler beside them, and ends in a record
// that joins them to the styles. Lists 2 and 3 begin and end with a space, so even their first and
// last words have one on both sides; a search for " if " cannot hit "ifdef". Keep those spaces
// when editing. The marks "()" and "^" are part of the list text, as in "assert()" and "for^()".
// Overlaps are meant to stay apart by list: "int" is a type in 1 and an instruction in 11, and
// "and", "or", "not" and "xor" are in 0 and 11.
constexpr const char *CppSourceKeywords[16] = {
    // 0: keywords
    "_Alignas _Alignof _Atomic _Generic _Noreturn _Pragma _Static_assert _Thread_local __alignof __asm "
    "__asm__ __attribute__ __based __builtin_offsetof __cdecl __declspec __event __except __extension__ "
    "__fastcall __finally __forceinline __hook __inline __inline__ __interface __label__ __leave "
    "__restrict __stdcall __super __thiscall __try __typeof__ __unhook __uuidof __vectorcall "
    "__volatile__ alignas alignof and and_eq asm auto bitand bitor break case catch class co_await "
    "co_return co_yield compl concept const const_cast consteval constexpr constinit continue decltype "
    "default defined delete do dynamic_cast else enum explicit export extern false final for friend goto "
    "if import inline module mutable namespace new noexcept not not_eq nullptr operator or or_eq "
    "override private protected public register reinterpret_cast requires restrict return sizeof static "
    "static_assert static_cast struct switch template this thread_local throw true try typedef typeid "
    "typename typeof typeof_unqual union using virtual volatile while xor xor_eq",
    // 1: type keywords
    "_BitInt _Bool _Complex _Decimal128 _Decimal32 _Decimal64 _Float128 _Float16 _Float32 _Float32x "
    "_Float64 _Float64x _Imaginary __bf16 __float128 __fp16 __int128 __int128_t __int16 __int32 __int64 "
    "__int8 __m128 __m128d __m128i __m256 __m256d __m256i __m512 __m512d __m512i __ptr32 __ptr64 "
    "__uint128_t __wchar_t bool char char16_t char32_t char8_t double float int long short signed "
    "unsigned void wchar_t",
    // 2: preprocessor directives
    " assert define elif elifdef elifndef else embed endif endregion error ident if ifdef ifndef import "
    "include include_next line pragma region sccs unassert undef warning ",
    // 3: Objective-C directives
    " autoreleasepool available catch class compatibility_alias defs dynamic encode end finally "
    "implementation import interface optional package private property protected protocol public "
    "required selector synchronized synthesize throw try ",
    // 4: attributes
    "align aligned allocate allocator always_inline appdomain assign assume atomic carries_dependency "
    "cleanup code_seg cold const constructor copy deprecated destructor dllexport dllimport fallthrough "
    "flatten format format_arg getter hot jitintrinsic likely malloc may_alias maybe_unused mode naked "
    "no_instrument_function no_unique_address noalias noclone nodiscard noinline nonatomic nonnull "
    "noreturn nothrow novtable null_resettable nullable packed process property pure readonly readwrite "
    "reproducible restrict retain safebuffers section selectany sentinel setter spectre strong thread "
    "unavailable unlikely unsafe_unretained unsequenced unused used uuid visibility warn_unused_result "
    "weak",
    // 5: standard classes and types
    "FILE NSArray NSData NSDate NSDictionary NSError NSMutableArray NSMutableDictionary NSMutableString "
    "NSNumber NSObject NSSet NSString NSURL NSValue NSView NSWindow UIView UIViewController any array "
    "atomic atomic_flag atomic_ref basic_filebuf basic_fstream basic_ifstream basic_ios basic_iostream "
    "basic_istream basic_istringstream basic_ofstream basic_ostream basic_ostringstream basic_streambuf "
    "basic_string basic_string_view basic_stringbuf basic_stringstream bitset byte char_traits chrono "
    "clock_t complex condition_variable deque div_t duration errno_t exception expected fenv_t fexcept_t "
    "filesystem forward_list fpos_t fstream function future hash ifstream imaxdiv_t initializer_list "
    "int16_t int32_t int64_t int8_t int_fast16_t int_fast32_t int_fast64_t int_fast8_t int_least16_t "
    "int_least32_t int_least64_t int_least8_t intmax_t intptr_t invalid_argument ios istream "
    "istringstream jmp_buf jthread lconv ldiv_t list lldiv_t lock_guard logic_error map max_align_t "
    "mbstate_t mdspan multimap multiset mutex nullopt_t nullptr_t ofstream optional ostream "
    "ostringstream out_of_range pair path priority_queue promise ptrdiff_t queue range_error ranges "
    "recursive_mutex regex rsize_t runtime_error scoped_lock set shared_future shared_lock shared_mutex "
    "shared_ptr sig_atomic_t size_t source_location span stack stop_token string string_view "
    "stringstream system_error thread time_point time_t timespec tm tuple type_info u16string u32string "
    "u8string uint16_t uint32_t uint64_t uint8_t uint_fast16_t uint_fast32_t uint_fast64_t uint_fast8_t "
    "uint_least16_t uint_least32_t uint_least64_t uint_least8_t uintmax_t uintptr_t unique_lock "
    "unique_ptr unordered_map unordered_multimap unordered_multiset unordered_set va_list valarray "
    "variant vector wctrans_t wctype_t weak_ptr wint_t wstring wstring_view",
    // 6: interfaces
    "IStream IUnknown NSCopying",
    // 7: enumerations
    "align_val_t byte chars_format codecvt_mode copy_options cv_status directory_options endian errc "
    "file_type float_denorm_style float_round_style future_errc future_status io_errc launch "
    "memory_order partial_ordering perms strong_ordering weak_ordering",
    // 8: predefined macros
    "BUFSIZ CHAR_BIT CHAR_MAX CHAR_MIN DBL_EPSILON DBL_MAX DBL_MIN EDOM EILSEQ EOF ERANGE EXIT_FAILURE "
    "EXIT_SUCCESS FILENAME_MAX FLT_EPSILON FLT_MAX FLT_MIN HUGE_VAL INFINITY INT16_MAX INT32_MAX "
    "INT64_MAX INT8_MAX INT_MAX INT_MIN LLONG_MAX LLONG_MIN LONG_MAX LONG_MIN MB_LEN_MAX NAN NDEBUG NULL "
    "RAND_MAX SCHAR_MAX SCHAR_MIN SEEK_CUR SEEK_END SEEK_SET SHRT_MAX SHRT_MIN SIZE_MAX UCHAR_MAX "
    "UINT16_MAX UINT32_MAX UINT64_MAX UINT8_MAX UINT_MAX ULLONG_MAX ULONG_MAX UNICODE USHRT_MAX "
    "WCHAR_MAX WCHAR_MIN WIN32 ^__cpp_lib_ _DEBUG _MSC_FULL_VER _MSC_VER _MSVC_LANG _M_AMD64 _M_ARM "
    "_M_ARM64 _M_IX86 _M_X64 _UNICODE _WIN32 _WIN64 _WINDOWS __APPLE__ __COUNTER__ __DATE__ __FILE__ "
    "__FUNCDNAME__ __FUNCSIG__ __FUNCTION__ __GNUC_MINOR__ __GNUC_PATCHLEVEL__ __GNUC__ __LINE__ "
    "__MINGW32__ __MINGW64__ __OBJC__ __PRETTY_FUNCTION__ __STDCPP_DEFAULT_NEW_ALIGNMENT__ "
    "__STDCPP_THREADS__ __STDC_HOSTED__ __STDC_IEC_559__ __STDC_ISO_10646__ __STDC_NO_ATOMICS__ "
    "__STDC_NO_THREADS__ __STDC_NO_VLA__ __STDC_UTF_16__ __STDC_UTF_32__ __STDC_VERSION__ __STDC__ "
    "__TIMESTAMP__ __TIME__ __VA_ARGS__ __VA_OPT__ __aarch64__ __arm__ __clang__ __cplusplus "
    "__cpp_concepts __cpp_consteval __cpp_constexpr __cpp_coroutines __cpp_exceptions __cpp_modules "
    "__cpp_rtti __func__ __has_attribute() __has_builtin() __has_c_attribute() __has_cpp_attribute() "
    "__has_embed() __has_include() __i386__ __linux__ __x86_64__ assert() errno offsetof() setjmp() "
    "static_assert() stderr stdin stdout va_arg() va_copy() va_end() va_start()",
    // 9: Objective-C keywords
    "BOOL Class IMP NO Nil SEL YES __autoreleasing __block __bridge __bridge_retained __bridge_transfer "
    "__kindof __strong __unsafe_unretained __weak _cmd bycopy byref id in inout instancetype nil nonnull "
    "nullable oneway out self super",
    // 10: member type names
    "align_val_t allocator_type char_type const_iterator const_pointer const_reference "
    "const_reverse_iterator difference_type element_type first_type hasher int_type iterator "
    "iterator_category key_compare key_equal key_type mapped_type node_type off_type pointer pos_type "
    "reference reverse_iterator second_type size_type state_type traits_type value_compare value_type",
    // 11: assembler instructions
    "aaa aad aam aas adc add addps addsd addss and andps bsf bsr bswap bt btc btr bts call cbw cdq cdqe "
    "clc cld cli cmc cmova cmovae cmovb cmovbe cmove cmovg cmovge cmovl cmovle cmovne cmovno cmovnp "
    "cmovns cmovnz cmovo cmovp cmovs cmovz cmp cmpsb cmpsd cmpsw cmpxchg cmpxchg8b cpuid cqo cvtsi2sd "
    "cvttsd2si cwd cwde daa das dec div divsd enter hlt idiv imul in inc int into iret ja jae jb jbe jc "
    "jcxz je jecxz jg jge jl jle jmp jna jnae jnb jnbe jnc jne jng jnge jnl jnle jno jnp jns jnz jo jp "
    "jpe jpo js jz lahf lea leave lock lodsb lodsd lodsw loop loope loopne mov movaps movd movdqa movdqu "
    "movq movsb movsd movss movsw movsx movsxd movups movzx mul mulsd neg nop not or out pause pop popa "
    "popad popf popfd push pusha pushad pushf pushfd pxor rcl rcr rdtsc rep repe repne ret rol ror sahf "
    "sal sar sbb scasb scasd scasw seta setae setb setbe sete setg setge setl setle setne shl shld shr "
    "shrd sqrtsd stc std sti stosb stosd stosw sub subsd test ud2 xadd xchg xlat xor xorps",
    // 12: registers
    "ah al ax bh bl bp bpl bx ch cl cr0 cr2 cr3 cr4 cs cx dh di dil dl dr0 dr1 dr2 dr3 dr6 dr7 ds dx eax "
    "ebp ebx ecx edi edx eflags eip es esi esp fs gs mm0 mm1 mm2 mm3 mm4 mm5 mm6 mm7 r10 r10d r11 r11d "
    "r12 r12d r13 r13d r14 r14d r15 r15d r8 r8d r9 r9d rax rbp rbx rcx rdi rdx rflags rip rsi rsp si sil "
    "sp spl ss st xmm0 xmm1 xmm10 xmm11 xmm12 xmm13 xmm14 xmm15 xmm2 xmm3 xmm4 xmm5 xmm6 xmm7 xmm8 xmm9 "
    "ymm0 ymm1 ymm2 ymm3 ymm4 ymm5 ymm6 ymm7 zmm0 zmm1",
    // 13: C library functions
    "abort() abs() acos() acosh() aligned_alloc() asctime() asin() asinh() at_quick_exit() atan() "
    "atan2() atanh() atexit() atof() atoi() atol() atoll() bsearch() btowc() c16rtomb() c32rtomb() "
    "c8rtomb() calloc() cbrt() ceil() clearerr() clock() copysign() cos() cosh() ctime() difftime() "
    "div() erf() erfc() exit() exp() exp2() expm1() fabs() fclose() fdim() feof() ferror() fflush() "
    "fgetc() fgetpos() fgets() fgetwc() fgetws() floor() fma() fmax() fmin() fmod() fopen() fprintf() "
    "fputc() fputs() fputwc() fputws() fread() free() freopen() frexp() fscanf() fseek() fsetpos() "
    "ftell() fwide() fwprintf() fwrite() fwscanf() getc() getchar() getenv() gets_s() getwc() getwchar() "
    "gmtime() hypot() ilogb() imaxabs() imaxdiv() isalnum() isalpha() isblank() iscntrl() isdigit() "
    "isfinite() isgraph() isinf() islower() isnan() isnormal() isprint() ispunct() isspace() isupper() "
    "iswalnum() iswalpha() iswblank() iswcntrl() iswctype() iswdigit() iswgraph() iswlower() iswprint() "
    "iswpunct() iswspace() iswupper() iswxdigit() isxdigit() labs() ldexp() ldiv() lgamma() llabs() "
    "lldiv() llrint() llround() localeconv() localtime() log() log10() log1p() log2() logb() longjmp() "
    "lrint() lround() malloc() mblen() mbrlen() mbrtoc16() mbrtoc32() mbrtoc8() mbrtowc() mbsinit() "
    "mbsrtowcs() mbstowcs() mbtowc() memccpy() memchr() memcmp() memcpy() memmove() memset() "
    "memset_explicit() mktime() modf() nan() nearbyint() nextafter() nexttoward() perror() pow() "
    "printf() putc() putchar() puts() putwc() putwchar() qsort() quick_exit() raise() rand() realloc() "
    "remainder() remove() remquo() rename() rewind() rint() round() scalbln() scalbn() scanf() setbuf() "
    "setlocale() setvbuf() signal() signbit() sin() sinh() snprintf() sprintf() sqrt() srand() sscanf() "
    "strcat() strchr() strcmp() strcoll() strcpy() strcspn() strdup() strerror() strftime() strlen() "
    "strncat() strncmp() strncpy() strndup() strpbrk() strrchr() strspn() strstr() strtod() strtof() "
    "strtoimax() strtok() strtol() strtold() strtoll() strtoul() strtoull() strtoumax() strxfrm() "
    "swprintf() swscanf() system() tan() tanh() tgamma() thrd_create() thrd_join() time() timespec_get() "
    "tmpfile() tmpnam() tolower() toupper() towlower() towupper() trunc() ungetc() ungetwc() vfprintf() "
    "vfscanf() vprintf() vscanf() vsnprintf() vsprintf() vsscanf() wcscat() wcschr() wcscmp() wcscoll() "
    "wcscpy() wcscspn() wcsftime() wcslen() wcsncat() wcsncmp() wcsncpy() wcspbrk() wcsrchr() wcsspn() "
    "wcsstr() wcstod() wcstof() wcstok() wcstol() wcstold() wcstoll() wcstombs() wcstoul() wcstoull() "
    "wctob() wctomb() wmemchr() wmemcmp() wmemcpy() wmemmove() wmemset() wprintf() wscanf()",
    // 14: C++ library functions
    "accumulate() adjacent_difference() adjacent_find() advance() all_of() any_cast() any_of() "
    "as_const() binary_search() bind() bit_cast() clamp() copy() copy_if() copy_n() count() count_if() "
    "declval() distance() dynamic_pointer_cast() emplace() emplace_back() equal() equal_range() "
    "exchange() fill() fill_n() find() find_end() find_first_of() find_if() find_if_not() for_each() "
    "format() forward() gcd() generate() get() getline() holds_alternative() includes() inclusive_scan() "
    "inplace_merge() invoke() iota() is_partitioned() is_permutation() is_sorted() lcm() "
    "lexicographical_compare() lower_bound() make_heap() make_optional() make_pair() make_shared() "
    "make_tuple() make_unique() max() max_element() merge() midpoint() min() min_element() minmax() "
    "mismatch() move() move_backward() next() next_permutation() none_of() nth_element() partial_sort() "
    "partial_sum() partition() pop_heap() prev() prev_permutation() print() println() push_back() "
    "push_heap() reduce() remove_if() replace() replace_if() reverse() rotate() sample() search() "
    "set_difference() set_intersection() set_union() shuffle() sort() sort_heap() stable_partition() "
    "stable_sort() static_pointer_cast() stod() stof() stoi() stol() stoll() swap() swap_ranges() tie() "
    "to_string() to_wstring() transform() transform_reduce() unique() upper_bound() visit()",
    // 15: completion-only extras
    "_Pragma() _Static_assert() __has_cpp_attribute() __has_embed() __has_include() alignof() catch^() "
    "decltype() defined() for^() if^() noexcept() sizeof() static_assert() switch^() typeid() while^()",
};

// Related styles are not always neighbours: Keyword joins 8 with 50, and Doc Comment takes 3, 4
// and 6 while 5 is its tag. Class and Structure are 22 and 23, but Union is 40 and Interface 42,
// so "is a type name" cannot be tested with one range. String names 14 before 13, unlike the other
// entries, which list their numbers upwards; keep that order unless the code reading the numbers
// is known to ignore it. Each number has one entry at most, and 7, 41 and 49 have none.
constexpr StyleEntry CppSourceEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(3, 4, 6), .stringId = 63231, .name = u"Doc Comment", .defaultValue = u"fore:#408040"},
    {.styleNumbers = Styles(5), .stringId = 63232, .name = u"Doc Comment Tag", .defaultValue = u"fore:#408080"},
    {.styleNumbers = Styles(8, 50), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(9), .stringId = 63234, .name = u"Type Keyword", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(10), .stringId = 63235, .name = u"Preprocessor", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(11), .stringId = 63236, .name = u"Directive", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(12), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(14, 13, 15), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(16), .stringId = 63239, .name = u"Raw String", .defaultValue = u"fore:#008080"},
    {.styleNumbers = Styles(17), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(18), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(19), .stringId = 63242, .name = u"Label", .defaultValue = u"fore:#C80000; back:#F4F4F4"},
    {.styleNumbers = Styles(20), .stringId = 63243, .name = u"Instruction", .defaultValue = u"fore:#0A246A"},
    {.styleNumbers = Styles(21), .stringId = 63244, .name = u"Register", .defaultValue = u"fore:#0A246A"},
    {.styleNumbers = Styles(22), .stringId = 63245, .name = u"Class", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(23), .stringId = 63246, .name = u"Structure", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(40), .stringId = 63247, .name = u"Union", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(42), .stringId = 63248, .name = u"Interface", .defaultValue = u"bold; fore:#1E90FF"},
    {.styleNumbers = Styles(43), .stringId = 63249, .name = u"Attribute", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(44), .stringId = 63250, .name = u"Enumeration", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(45), .stringId = 63251, .name = u"Constant", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(46), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(47, 48), .stringId = 63253, .name = u"Macro", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(51), .stringId = 63254, .name = u"Type", .defaultValue = u"fore:#007F7F"},
};

} // namespace

// The string bounds 13 to 17 cover String (13 to 15), Raw String (16) and Escape Sequence (17),
// and stop before Number (18). That Number style is the value of noPairAfterStyle; in C++ an
// apostrophe after a digit can be a separator, as in 1'000, and then opens no character literal.
// charLiteralStyle 13 belongs to the String entry. The table above has no function definition
// entry, and definitionStyle is 0. The default extensions take 91 characters, within the 255 that
// ExtensionCapacity allows, so there is room to add more. Sorting by name ignores case and applies
// to favourites of equal rank.
extern const SchemeRecord SchemeCppSource{
    .lexerId = 3,
    .stringId = 63001,
    .attributes = 0x03C0,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x0F,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 17,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 13,
    .noPairAfterStyle = 18,
    .operatorStyles = {12, 0},
    .keywordAttributes = 0x4448800000008800,
    .lastCommentStyle = 6,
    .firstStringStyle = 13,
    .lastStringStyle = 17,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"C/C++ Source",
    .defaultExtensions = u"c; cpp; cxx; cc; h; hpp; cppm; hxx; hh; inl; ixx; pch; idl; odl; midl; mm; xpm; cl; cu; cuh",
    .keywordLists = CppSourceKeywords,
    .styles = CppSourceEntries,
};

} // namespace Korvelin::Schemes
