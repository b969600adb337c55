// The scheme "XML Document": lexer "html", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Describes XML to an editor as constant data, using the same lexer as the Web Source Code scheme.
// That lexer's list positions are fixed, so slots 0 to 5 are kept to hold the SGML words at 6,
// attributes at 7 and values at 8. XML names are case-sensitive, so a word such as
// xsi:schemaLocation must keep its exact capitals.
constexpr const char *XmlDocumentKeywords[9] = {
    // 0: empty
    "",
    // 1: empty
    "",
    // 2: empty
    "",
    // 3: empty
    "",
    // 4: empty
    "",
    // 5: empty
    "",
    // 6: SGML words
    "ANY ATTLIST CDATA DOCTYPE ELEMENT EMPTY ENTITIES ENTITY FIXED ID IDREF IDREFS IGNORE IMPLIED "
    "INCLUDE NDATA NMTOKEN NMTOKENS NOTATION PCDATA PUBLIC REQUIRED SYSTEM",
    // 7: XML attributes
    "encoding standalone version xlink:href xml:base xml:id xml:lang xml:space xmlns xmlns:xlink "
    "xmlns:xs xmlns:xsi xsi:noNamespaceSchemaLocation xsi:schemaLocation xsi:type",
    // 8: attribute values
    "UTF-8 default no preserve yes",
};

// Numbers 2 and 4, the unknown tag and unknown attribute of the web scheme, are merged here into
// the normal rows, because XML documents define their own names. An element called invoice thus
// looks like any other tag instead of turning red. Numbers 24 and 25 go to DTD rather than to the
// strings.
constexpr StyleEntry XmlDocumentEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2, 11, 14), .stringId = 63280, .name = u"XML Tag", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(3, 4), .stringId = 63281, .name = u"XML Attribute", .defaultValue = u"fore:#FF4000"},
    {.styleNumbers = Styles(6, 7), .stringId = 63317, .name = u"XML String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(8, 23), .stringId = 63318, .name = u"XML Other Tag", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(9, 20, 29), .stringId = 63319, .name = u"XML Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(10, 26, 28), .stringId = 63320, .name = u"XML Entity", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(12), .stringId = 63321, .name = u"Processing Instruction", .defaultValue = u"fore:#0A246A"},
    {.styleNumbers = Styles(22), .stringId = 63322, .name = u"SGML Keyword", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(15), .stringId = 63306, .name = u"CDATA", .defaultValue = u"back:#C5C5C5; eolfilled"},
    {.styleNumbers = Styles(17, 27), .stringId = 63323, .name = u"XML Value", .defaultValue = u"fore:#1A1AA6"},
    {.styleNumbers = Styles(21, 31, 24, 25), .stringId = 63324, .name = u"DTD", .defaultValue = u"fore:#A46000"},
};

} // namespace

// escapeChar is 0 because XML has no escape character: it writes special characters as entities
// such as &amp;. In keywordAttributes 0x442000000 the six low zeros match lists 0 to 5, followed
// by 2, 4, 4 for lists 6, 7 and 8.
extern const SchemeRecord SchemeXmlDocument{
    .lexerId = 4,
    .stringId = 63025,
    .attributes = 0x0000,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x0F,
    .definitionStyle = 0,
    .escapeChar = 0,
    .escapeStyle = 104,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {100, 46},
    .keywordAttributes = 0x0000000442000000,
    .lastCommentStyle = 0,
    .firstStringStyle = 0,
    .lastStringStyle = 0,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"XML Document",
    .defaultExtensions =
        u"xml; xsl; xslt; xsd; dtd; rss; svg; xul; axl; rdf; xaml; resx; plist; pom; mm; xrc; fbp; wxml",
    .keywordLists = XmlDocumentKeywords,
    .styles = XmlDocumentEntries,
};

} // namespace Korvelin::Schemes
