// The scheme "Rust Source": lexer "rust", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Macro names are stored without their exclamation mark and attributes without brackets, so
// "println" and "derive" are the forms to add. A word may belong to two lists when Rust uses it in
// two roles: "cfg" is a macro in list 8 and an attribute in list 9, and "path" is an attribute in
// 9 and a module in 10. Order within a list is by character, not by numeric size: "f128" precedes
// "f16" because 2 sorts before 6, and "c_void" precedes "char" because the underscore sorts before
// lowercase letters. Case matters too, with "Fn" a trait and "fn" a keyword.
constexpr const char *RustSourceKeywords[12] = {
    // 0: keywords
    "Self as async await break const continue crate dyn else enum extern false fn for if impl in let "
    "loop match mod move mut pub ref return self static struct super trait true type union unsafe use "
    "where while",
    // 1: reserved words
    "abstract become box do final gen macro macro_rules override priv try typeof unsized virtual yield",
    // 2: primitive and C types
    "bool c_char c_double c_float c_int c_long c_longlong c_schar c_short c_uchar c_uint c_ulong "
    "c_ulonglong c_ushort c_void char f128 f16 f32 f64 i128 i16 i32 i64 i8 isize str u128 u16 u32 u64 u8 "
    "usize",
    // 3: standard structures
    "Arc BTreeMap BTreeSet BinaryHeap Box CStr CString Cell Cow Duration File HashMap HashSet Instant "
    "LinkedList Mutex OsStr OsString Path PathBuf PhantomData Pin Rc RefCell RwLock String Vec VecDeque "
    "Weak",
    // 4: standard traits
    "AsMut AsRef Borrow Clone Copy Debug Default Deref DerefMut Display Drop Eq Error Extend Fn FnMut "
    "FnOnce From FromIterator FromStr Future Hash Into IntoIterator Iterator Ord PartialEq PartialOrd "
    "Read Send Sized Sync ToOwned ToString TryFrom TryInto Unpin Write",
    // 5: standard enumerations and variants
    "Err None Ok Option Ordering Result Some",
    // 6: standard unions
    "ManuallyDrop MaybeUninit",
    // 7: standard constants
    "EPSILON INFINITY MAX MIN NAN",
    // 8: macros
    "assert assert_eq assert_ne cfg compile_error concat dbg debug_assert env eprint eprintln file "
    "format format_args include include_bytes include_str line matches module_path panic print println "
    "stringify todo unimplemented unreachable vec write writeln",
    // 9: attributes
    "allow cfg cfg_attr cold deny deprecated derive doc forbid inline link macro_export must_use "
    "no_mangle no_std non_exhaustive path proc_macro repr test track_caller warn",
    // 10: modules
    "alloc collections core fmt fs io iter mem net ops path process ptr std sync thread time",
    // 11: completion-only extras
    "",
};

// Equal colours do not mean a shared entry. Bytes has the same default as String, and Raw Bytes
// the same as Raw String, yet they stay apart so that they keep their own names and can be given
// different looks. The same holds for Keyword and Reserved Word, and for Structure, Trait and
// Union. String and Bytes numbers interleave: 9 and 11 are String, 10 and 12 are Bytes. Between 0
// and 31, number 18 is the one with no entry.
constexpr StyleEntry RustSourceEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 3), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(2, 4), .stringId = 63231, .name = u"Doc Comment", .defaultValue = u"fore:#408040"},
    {.styleNumbers = Styles(5), .stringId = 63255, .name = u"Task Marker", .defaultValue = u"bold; fore:#408080"},
    {.styleNumbers = Styles(6), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(7), .stringId = 63249, .name = u"Attribute", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(8), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(9, 11), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(10, 12), .stringId = 63292, .name = u"Bytes", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(13), .stringId = 63239, .name = u"Raw String", .defaultValue = u"fore:#008080"},
    {.styleNumbers = Styles(14), .stringId = 63448, .name = u"Raw Bytes", .defaultValue = u"fore:#008080"},
    {.styleNumbers = Styles(15), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(16), .stringId = 63257, .name = u"Format Specifier", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(17), .stringId = 63258, .name = u"Placeholder", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(19), .stringId = 63264, .name = u"Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(20), .stringId = 63449, .name = u"Lifetime", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(21), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(22), .stringId = 63284, .name = u"Reserved Word", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(23), .stringId = 63254, .name = u"Type", .defaultValue = u"fore:#007F7F"},
    {.styleNumbers = Styles(24), .stringId = 63246, .name = u"Structure", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(25), .stringId = 63359, .name = u"Trait", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(26), .stringId = 63250, .name = u"Enumeration", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(27), .stringId = 63247, .name = u"Union", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(28), .stringId = 63253, .name = u"Macro", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(29), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(30),
     .stringId = 63283,
     .name = u"Function Definition",
     .defaultValue = u"bold; fore:#A46000"},
    {.styleNumbers = Styles(31), .stringId = 63251, .name = u"Constant", .defaultValue = u"fore:#B000B0"},
};

} // namespace

// lastCommentStyle 5 is Task Marker, so the comment numbers end after the plain and doc comments
// and the marker found inside them. The string bounds 9 to 16 cover String, Bytes, both raw forms,
// Escape Sequence and Format Specifier; Placeholder, 17, lies just past the end. noPairAfterStyle
// 20 is Lifetime, and a Rust lifetime such as 'a opens with an apostrophe that has no closing
// partner. charLiteralStyle 9 is the first String number, and definitionStyle 30 is Function
// Definition, not the plain Function at 29. Renumbering an entry above requires the same change
// here.
extern const SchemeRecord SchemeRustSource{
    .lexerId = 111,
    .stringId = 63067,
    .attributes = 0x0280,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 30,
    .escapeChar = '\\',
    .escapeStyle = 15,
    .formatStyle = 16,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 9,
    .noPairAfterStyle = 20,
    .operatorStyles = {6, 0},
    .keywordAttributes = 0x00004444222222A2,
    .lastCommentStyle = 5,
    .firstStringStyle = 9,
    .lastStringStyle = 16,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Rust Source",
    .defaultExtensions = u"rs",
    .keywordLists = RustSourceKeywords,
    .styles = RustSourceEntries,
};

} // namespace Korvelin::Schemes
