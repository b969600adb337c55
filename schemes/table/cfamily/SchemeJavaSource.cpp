// The scheme "Java Source": lexer "java", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Holds the word lists, style names and default looks used to colour and complete Java text, and
// binds them into one exported record. Both arrays are constant and local to the file, so other
// files reach them through that record. Three numberings have to agree: a list's index in the
// array, the style numbers in the table, and the style fields of the record. Adjacent literals are
// joined with nothing between them, so a continued line must end in a space: without it "final"
// and "finally" would merge into the single word "finalfinally".
constexpr const char *JavaSourceKeywords[11] = {
    // 0: keywords
    "abstract assert break case catch class const continue default do else enum extends false final "
    "finally for goto if implements import instanceof interface native new non-sealed null package "
    "permits private protected public record return sealed static strictfp super switch synchronized "
    "this throw throws transient true try var volatile when while yield",
    // 1: type keywords
    "boolean byte char double float int long short void",
    // 2: module directives
    "exports module open opens provides requires to transitive uses with",
    // 3: classes
    "ArrayDeque ArrayList Arrays BigDecimal BigInteger Boolean Byte Character Class ClassLoader "
    "Collections Double Enum Error Exception File Files Float HashMap HashSet IllegalArgumentException "
    "IllegalStateException IndexOutOfBoundsException Integer LinkedHashMap LinkedList Locale Long Math "
    "NullPointerException Number Object Objects Optional Paths Pattern Process Random Record Runtime "
    "RuntimeException Scanner Short StackTraceElement StackWalker String StringBuffer StringBuilder "
    "System Thread ThreadLocal Throwable TreeMap TreeSet UnsupportedOperationException",
    // 4: interfaces
    "Appendable AutoCloseable BiConsumer BiFunction CharSequence Cloneable Closeable Collection "
    "Comparable Comparator Consumer Deque Function Iterable Iterator List Map Path Predicate Queue "
    "Runnable Serializable Set SortedMap Stream Supplier",
    // 5: enumerations
    "DayOfWeek ElementType Month RetentionPolicy RoundingMode StandardCharsets Thread.State TimeUnit",
    // 6: constants
    "",
    // 7: annotations
    "Deprecated Documented FunctionalInterface Inherited Override Repeatable Retention SafeVarargs "
    "SuppressWarnings Target",
    // 8: empty
    "",
    // 9: doc-comment tags, completed after "@" in comments
    "author code deprecated docRoot exception hidden index inheritDoc link linkplain literal param "
    "return see serial serialData serialField since snippet summary systemProperty throws value version",
    // 10: completion-only extras
    "",
};

// An entry may cover numbers that are not neighbours: String takes 10, 11 and 17, and 17 is also
// the record's charLiteralStyle, so character literals share the look of strings. Text Block keeps
// 12 and 13 for itself, and 20 has no entry. No number occurs twice; a repeat would give one style
// two competing looks. The stringId and name form a pair that other schemes reuse, for example
// 63233 with Keyword, so change them together. A defaultValue joins its parts with semicolons, as
// in the bold and coloured look that Class and Record share.
constexpr StyleEntry JavaSourceEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 3), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(2, 4), .stringId = 63231, .name = u"Doc Comment", .defaultValue = u"fore:#408040"},
    {.styleNumbers = Styles(5, 6), .stringId = 63232, .name = u"Doc Comment Tag", .defaultValue = u"fore:#408080"},
    {.styleNumbers = Styles(7), .stringId = 63255, .name = u"Task Marker", .defaultValue = u"bold; fore:#408080"},
    {.styleNumbers = Styles(8, 9), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(10, 11, 17), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(12, 13), .stringId = 63276, .name = u"Text Block", .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(14), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(15), .stringId = 63257, .name = u"Format Specifier", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(16), .stringId = 63258, .name = u"Placeholder", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(18), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(19), .stringId = 63277, .name = u"Annotation", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(21), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(22), .stringId = 63259, .name = u"Record", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(23), .stringId = 63234, .name = u"Type Keyword", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(24), .stringId = 63236, .name = u"Directive", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(25), .stringId = 63245, .name = u"Class", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(26), .stringId = 63248, .name = u"Interface", .defaultValue = u"bold; fore:#1E90FF"},
    {.styleNumbers = Styles(27), .stringId = 63250, .name = u"Enumeration", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(28), .stringId = 63260, .name = u"Method", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(29), .stringId = 63251, .name = u"Constant", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(30),
     .stringId = 63261,
     .name = u"Method Definition",
     .defaultValue = u"bold; fore:#A46000"},
    {.styleNumbers = Styles(31), .stringId = 63242, .name = u"Label", .defaultValue = u"fore:#C80000; back:#F4F4F4"},
};

} // namespace

// The string range 10 to 17 has no gaps: String 10 and 11, Text Block 12 and 13, Escape Sequence
// 14, Format Specifier 15, Placeholder 16, and String again at 17. Number starts just outside it
// at 18. In the same way the comment limit 7 is Task Marker, and Operator follows at 8. A style
// added between these bounds would count as a string or comment, so check both when renumbering.
// The escapeChar literal is one backslash. Extensions are written without a dot and separated by a
// semicolon and a space.
extern const SchemeRecord SchemeJavaSource{
    .lexerId = 208,
    .stringId = 63002,
    .attributes = 0x00C0,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x07,
    .definitionStyle = 30,
    .escapeChar = '\\',
    .escapeStyle = 14,
    .formatStyle = 15,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 17,
    .noPairAfterStyle = 0,
    .operatorStyles = {8, 9},
    .keywordAttributes = 0x000004C0C0222222,
    .lastCommentStyle = 7,
    .firstStringStyle = 10,
    .lastStringStyle = 17,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Java Source",
    .defaultExtensions = u"java; jad; aidl; bsh",
    .keywordLists = JavaSourceKeywords,
    .styles = JavaSourceEntries,
};

} // namespace Korvelin::Schemes
