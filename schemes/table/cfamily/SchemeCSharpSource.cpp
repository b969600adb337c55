// The scheme "C# Source": lexer "csharp", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Defines the C# data, which also serves Vala: the record's default extensions include vala and
// vapi, and list 2 holds Vala type names such as int16 and unichar that are not C# keywords. The
// record at the end binds these lists to the style entries. Words may repeat across lists because
// their role differs: "if" and "else" are keywords in 0 and directives in 3, and "value" is a
// keyword in 0 and a doc tag in 10. Case separates others, as with "string" in 1 and "String" in
// 5. List 2 is in character order, so int8 follows int64.
constexpr const char *CSharpSourceKeywords[12] = {
    // 0: keywords
    "abstract add alias and args as ascending async await base break by case catch checked class const "
    "continue default delegate descending do dynamic else enum equals event explicit extern false file "
    "finally fixed for foreach from get global goto group if implicit in init interface internal into is "
    "join let lock managed nameof namespace new not notnull null on operator or orderby out override "
    "params partial private protected public readonly record ref remove required return scoped sealed "
    "select set sizeof stackalloc static struct switch this throw true try typeof unchecked unmanaged "
    "unsafe using value var virtual volatile when where while with yield",
    // 1: built-in types
    "bool byte char decimal double float int long nint nuint object sbyte short string uint ulong ushort "
    "void",
    // 2: further type names
    "int16 int32 int64 int8 size_t ssize_t uchar uint16 uint32 uint64 uint8 unichar",
    // 3: preprocessor directives
    "define elif else endif endregion error if line nullable pragma region undef warning",
    // 4: attribute classes
    "AttributeUsage CallerFilePath CallerLineNumber CallerMemberName Conditional DataContract DataMember "
    "DebuggerDisplay DebuggerStepThrough DllImport Flags LibraryImport MethodImpl NonSerialized NotNull "
    "Obsolete Serializable StructLayout TestMethod ThreadStatic",
    // 5: classes
    "Activator AppDomain ArgumentException ArgumentNullException ArgumentOutOfRangeException Array "
    "Assembly Attribute BitConverter Buffer Console Convert Delegate Dictionary Directory Encoding Enum "
    "Environment EventArgs Exception File FileInfo FileStream GC HashSet HttpClient "
    "InvalidOperationException KeyNotFoundException Lazy LinkedList List Math MemoryStream "
    "NotImplementedException NotSupportedException NullReferenceException Object Path Process Queue "
    "Random Regex SortedDictionary Stack Stopwatch Stream StreamReader StreamWriter String StringBuilder "
    "Task TaskCompletionSource Thread Timer Type Uri",
    // 6: structures
    "ArraySegment Boolean Byte CancellationToken Char DateOnly DateTime DateTimeOffset Decimal Double "
    "Guid Half Int128 Int16 Int32 Int64 IntPtr KeyValuePair Memory Nullable Range ReadOnlyMemory "
    "ReadOnlySpan SByte Single Span TimeOnly TimeSpan UInt128 UInt16 UInt32 UInt64 UIntPtr ValueTask "
    "ValueTuple",
    // 7: interfaces
    "IAsyncDisposable IAsyncEnumerable IAsyncEnumerator ICloneable ICollection IComparable IComparer "
    "IDictionary IDisposable IEnumerable IEnumerator IEqualityComparer IEquatable IFormattable IList "
    "IQueryable IReadOnlyCollection IReadOnlyDictionary IReadOnlyList ISet",
    // 8: enumerations
    "AttributeTargets BindingFlags ConsoleColor ConsoleKey DateTimeKind DayOfWeek FileAccess FileMode "
    "FileShare LayoutKind MidpointRounding RegexOptions SeekOrigin StringComparison StringSplitOptions "
    "TaskStatus",
    // 9: constants
    "",
    // 10: doc-comment tags
    "c code example exception include inheritdoc list para param paramref permission remarks returns see "
    "seealso summary typeparam typeparamref value",
    // 11: completion-only extras
    "",
};

// The order of the type entries differs from that of the keyword lists: the lists go classes,
// structures, interfaces (5, 6, 7), while the style numbers go Class 28, Interface 29, Structure
// 30. A style number therefore cannot be worked out from a list index by adding a constant. String
// covers 10, 11, 12 and also 22, which lies beyond the raw, verbatim, escape, format and
// placeholder numbers. Preprocessor likewise joins 25 with the distant 44. No number is listed
// twice; 24 and 32 to 39 have no entry.
constexpr StyleEntry CSharpSourceEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 3), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(2, 4), .stringId = 63231, .name = u"Doc Comment", .defaultValue = u"fore:#408040"},
    {.styleNumbers = Styles(5), .stringId = 63232, .name = u"Doc Comment Tag", .defaultValue = u"fore:#408080"},
    {.styleNumbers = Styles(6), .stringId = 63255, .name = u"Task Marker", .defaultValue = u"bold; fore:#408080"},
    {.styleNumbers = Styles(7), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(8, 9), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(10, 11, 12, 22), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(13, 14, 15, 16), .stringId = 63239, .name = u"Raw String", .defaultValue = u"fore:#008080"},
    {.styleNumbers = Styles(17, 18), .stringId = 63256, .name = u"Verbatim String", .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(19), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(20), .stringId = 63257, .name = u"Format Specifier", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(21), .stringId = 63258, .name = u"Placeholder", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(23), .stringId = 63249, .name = u"Attribute", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(25, 44), .stringId = 63235, .name = u"Preprocessor", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(26), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(27), .stringId = 63234, .name = u"Type Keyword", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(28), .stringId = 63245, .name = u"Class", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(29), .stringId = 63248, .name = u"Interface", .defaultValue = u"bold; fore:#1E90FF"},
    {.styleNumbers = Styles(30), .stringId = 63246, .name = u"Structure", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(31), .stringId = 63250, .name = u"Enumeration", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(40), .stringId = 63259, .name = u"Record", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(41), .stringId = 63251, .name = u"Constant", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(42), .stringId = 63260, .name = u"Method", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(43),
     .stringId = 63261,
     .name = u"Method Definition",
     .defaultValue = u"bold; fore:#A46000"},
    {.styleNumbers = Styles(45), .stringId = 63242, .name = u"Label", .defaultValue = u"fore:#C80000; back:#F4F4F4"},
};

} // namespace

// The ranges here depend on the numbering above. Comments end at 6, so Task Marker counts among
// them and Number (7) does not. Strings run from 10 to 22 without a gap, taking in Escape Sequence
// (19), Format Specifier (20) and Placeholder (21); ending at 18 would lose those three and the
// last String number. definitionStyle 43 is Method Definition, and charLiteralStyle 10 is part of
// the String entry. The extensions are only the built-in default, since the list in use is kept in
// SchemeState, and editing that one leaves this const record unchanged.
extern const SchemeRecord SchemeCSharpSource{
    .lexerId = 203,
    .stringId = 63003,
    .attributes = 0x0180,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x07,
    .definitionStyle = 43,
    .escapeChar = '\\',
    .escapeStyle = 19,
    .formatStyle = 20,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 10,
    .noPairAfterStyle = 0,
    .operatorStyles = {8, 9},
    .keywordAttributes = 0x00004C022222AA22,
    .lastCommentStyle = 6,
    .firstStringStyle = 10,
    .lastStringStyle = 22,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"C# Source",
    .defaultExtensions = u"cs; csx; vala; vapi; cake",
    .keywordLists = CSharpSourceKeywords,
    .styles = CSharpSourceEntries,
};

} // namespace Korvelin::Schemes
