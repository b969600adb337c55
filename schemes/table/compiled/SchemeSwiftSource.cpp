// The scheme "Swift Source": lexer "swift", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Directive names are stored without the leading "#", which is why "if" and "else" are in both
// list 0 and list 1: one is the statement, the other the #if form. Attributes likewise drop the
// "@". "available" is in lists 1 and 2, since Swift has both #available and @available, and
// "Sendable" is in 2 and 5 as an attribute and a protocol. Removing such a word from one list
// leaves its other role untouched. Case separates "Type" in list 0 from "type" in list 7, and
// "Set" in list 4 from "set" in list 0.
constexpr const char *SwiftSourceKeywords[8] = {
    // 0: keywords
    "Any Protocol Self Type actor any as associatedtype async await borrowing break case catch class "
    "consume consuming continue convenience default defer deinit didSet do dynamic else enum extension "
    "fallthrough false fileprivate final for func get guard if import in indirect infix init inout "
    "internal is isolated lazy let mutating nil nonisolated nonmutating open operator optional override "
    "package postfix precedencegroup prefix private protocol public repeat required rethrows return self "
    "set some static struct subscript super switch throw throws true try typealias unowned var weak "
    "where while willSet",
    // 1: directive names
    "available canImport colorLiteral column compiler dsohandle else elseif endif error externalMacro "
    "file fileID fileLiteral filePath function if imageLiteral keyPath line selector sourceLocation "
    "targetEnvironment unavailable warning",
    // 2: attributes
    "MainActor Sendable autoclosure available backDeployed discardableResult dynamicCallable "
    "dynamicMemberLookup escaping frozen inlinable inline main nonobjc objc objcMembers propertyWrapper "
    "resultBuilder testable unchecked unknown usableFromInline",
    // 3: classes
    "DispatchQueue JSONDecoder JSONEncoder NSObject NotificationCenter OperationQueue ProcessInfo Thread "
    "URLSession UserDefaults",
    // 4: structures
    "Array Bool Character Data Date Dictionary Double Float Int Int16 Int32 Int64 Int8 Set String "
    "Substring UInt UInt16 UInt32 UInt64 UInt8 URL UUID",
    // 5: protocols
    "AnyObject Codable Collection Comparable CustomStringConvertible Decodable Encodable Equatable Error "
    "Hashable Identifiable Sendable Sequence",
    // 6: enumerations
    "Never Optional Result",
    // 7: function names
    "abs assert assertionFailure debugPrint fatalError max min precondition print readLine stride swap "
    "type zip",
};

// Escape Sequence has number 10, below String at 11, so the string-like styles begin with the
// escape here; the record's lower string bound depends on that. Delimited String takes 12 and 14
// with Triple Quoted String at 13 between them, and the two share a default colour while keeping
// separate names. Numbers 18 and 19 have no entry. Regex and Label set both a foreground and a
// background, so changing the text colour alone leaves their shaded box in place.
constexpr StyleEntry SwiftSourceEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 3), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(2, 4), .stringId = 63231, .name = u"Doc Comment", .defaultValue = u"fore:#408040"},
    {.styleNumbers = Styles(5), .stringId = 63255, .name = u"Task Marker", .defaultValue = u"bold; fore:#408080"},
    {.styleNumbers = Styles(6, 7, 8), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(9), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(10), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(11), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(12, 14), .stringId = 63358, .name = u"Delimited String", .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(13), .stringId = 63289, .name = u"Triple Quoted String", .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(15, 16),
     .stringId = 63279,
     .name = u"Regex",
     .defaultValue = u"fore:#006633; back:#FFF1A8"},
    {.styleNumbers = Styles(17), .stringId = 63236, .name = u"Directive", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(20), .stringId = 63249, .name = u"Attribute", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(21), .stringId = 63264, .name = u"Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(22), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(23), .stringId = 63245, .name = u"Class", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(24), .stringId = 63246, .name = u"Structure", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(25), .stringId = 63453, .name = u"Protocol", .defaultValue = u"bold; fore:#1E90FF"},
    {.styleNumbers = Styles(26), .stringId = 63250, .name = u"Enumeration", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(27), .stringId = 63253, .name = u"Macro", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(28),
     .stringId = 63283,
     .name = u"Function Definition",
     .defaultValue = u"bold; fore:#A46000"},
    {.styleNumbers = Styles(29), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(30), .stringId = 63288, .name = u"Key", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(31), .stringId = 63242, .name = u"Label", .defaultValue = u"fore:#C80000; back:#F4F4F4"},
};

} // namespace

// firstStringStyle is 10 and not 11 because Escape Sequence precedes String in the numbering;
// starting at 11 would put escapes outside the bounds. The upper bound 16 is the second Regex
// number, so regular expressions count within the range and Directive, 17, does not.
// charLiteralStyle is 0, in keeping with Swift writing characters in double quotes like strings,
// and formatStyle is 0 with no format specifier entry in the table. operatorStyles gives 6 and 7,
// leaving out 8, the third Operator number. lastCommentStyle 5 includes Task Marker.
extern const SchemeRecord SchemeSwiftSource{
    .lexerId = 218,
    .stringId = 63075,
    .attributes = 0x0180,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 28,
    .escapeChar = '\\',
    .escapeStyle = 10,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {6, 7},
    .keywordAttributes = 0x0000000042222AA2,
    .lastCommentStyle = 5,
    .firstStringStyle = 10,
    .lastStringStyle = 16,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Swift Source",
    .defaultExtensions = u"swift",
    .keywordLists = SwiftSourceKeywords,
    .styles = SwiftSourceEntries,
};

} // namespace Korvelin::Schemes
