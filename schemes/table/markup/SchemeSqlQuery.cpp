// The scheme "SQL Query": lexer "sql", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Describes SQL with words from several dialects, gathered into one vocabulary: AUTOINCREMENT, TOP
// and MINUS-like set words come from different systems, so a listed word need not be valid in a
// given database. All words are lowercase, and SQL keywords ignore case, so additions should be
// lowercase too. Each function in list 2 carries its opening parenthesis, which keeps it distinct
// from a plain column name such as count or rank. Lists 3 and 4 keep their slots so that the
// system names stay at index 5.
constexpr const char *SqlQueryKeywords[6] = {
    // 0: keywords
    "abort absolute action add after aggregate all alter analyze and any as asc attach autoincrement "
    "before begin between by cascade case cast check collate column commit conflict constraint create "
    "cross current current_date current_time current_timestamp database declare default deferrable "
    "deferred delete desc detach distinct do drop each else end escape except exception exclude "
    "exclusive exists exit explain fail fetch filter first following for foreign from full function "
    "generated glob grant group groups having if ignore immediate in index indexed initially inner "
    "insert instead intersect into is isnull join key last left like limit loop match materialized "
    "merge natural no not nothing notnull null nulls of offset on or order others outer over package "
    "partition plan pragma preceding primary procedure query raise "
    "range recursive references regexp reindex release rename replace restrict returning revoke right "
    "rollback row rows savepoint schema select set show table temp temporary then ties to top "
    "transaction trigger truncate unbounded union unique update use using vacuum values view virtual "
    "when where window with without",
    // 1: data types
    "bigint binary bit blob bool boolean char character date datetime datetime2 decimal double enum "
    "float int integer json jsonb longblob longtext mediumint mediumtext money nchar ntext numeric "
    "nvarchar real serial smallint text time timestamp tinyint uniqueidentifier uuid varbinary varchar "
    "xml year",
    // 2: functions
    "abs( avg( ceil( ceiling( char_length( coalesce( concat( count( date_add( date_format( datediff( "
    "dense_rank( first_value( floor( group_concat( ifnull( lag( last_value( lead( length( lower( ltrim( "
    "max( min( now( nullif( nvl( rank( round( row_number( rtrim( substr( substring( sum( trim( upper(",
    // 3: user keywords
    "",
    // 4: SQL*Plus words
    "",
    // 5: system tables and variables
    "dual information_schema sqlite_master sys sysdate sysobjects",
};

// The last three entries, 18 to 20, are named for keyword lists 0 to 2 in the same order; the
// other lists have no entry of their own. Hex String and Bit Field alternate, with 10 and 12 for
// the first and 11 and 13 for the second, so neither can be written as a range. Numbers 15 and 16
// have no entry.
constexpr StyleEntry SqlQueryEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2, 3, 4), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(5), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(6, 7, 8), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(9), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(10, 12), .stringId = 63294, .name = u"Hex String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(11, 13), .stringId = 63295, .name = u"Bit Field", .defaultValue = u"fore:#0A246A"},
    {.styleNumbers = Styles(14), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(17), .stringId = 63264, .name = u"Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(18), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(19), .stringId = 63234, .name = u"Type Keyword", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(20), .stringId = 63296, .name = u"Basic Function", .defaultValue = u"fore:#A46000"},
};

} // namespace

// The string range 6 to 13 is wider than the String entry: it also spans Escape Sequence at 9 and
// the hex and bit literals at 10 to 13, ending just before Operator at 14. lastCommentStyle is 4,
// the highest number in the Comment entry. blockKeywordStyle is 18, Keyword, which fits "begin",
// "case" and "end" being in list 0. keywordAttributes splits the lists in two halves: the low
// digits, for lists 0 to 2, are 2, and those for lists 3 to 5 are 4.
extern const SchemeRecord SchemeSqlQuery{
    .lexerId = 7,
    .stringId = 63028,
    .attributes = 0x0200,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x01,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 9,
    .formatStyle = 0,
    .blockKeywordStyle = 18,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {14, 0},
    .keywordAttributes = 0x0000000000444222,
    .lastCommentStyle = 4,
    .firstStringStyle = 6,
    .lastStringStyle = 13,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"SQL Query",
    .defaultExtensions = u"sql; mysql; hsql",
    .keywordLists = SqlQueryKeywords,
    .styles = SqlQueryEntries,
};

} // namespace Korvelin::Schemes
