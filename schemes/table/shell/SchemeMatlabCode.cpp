// The scheme "MATLAB Code": lexer "matlab", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Functions in list 3 carry "()" as part of the word, while command words in list 2 do not, so
// "disp" and "disp()" are two different entries. List 0 reaches past MATLAB itself: words such as
// unwind_protect and end_try_catch belong to GNU Octave. It also spells Inf and NaN in two ways
// each, since the language accepts both forms.
constexpr const char *MatlabCodeKeywords[5] = {
    // 0: keywords and built-in names
    "Inf NaN break case catch classdef continue else elseif end end_try_catch end_unwind_protect "
    "endclassdef endenumeration endevents endfor endfunction endif endmethods endparfor endproperties "
    "endswitch endwhile enumeration eps events false for function global if inf methods nan otherwise "
    "parfor persistent pi properties return spmd switch true try until unwind_protect "
    "unwind_protect_cleanup while",
    // 1: class attributes
    "AbortSet Abstract Access Constant Dependent GetAccess GetObservable Hidden InferiorClasses "
    "ListenAccess NonCopyable NotifyAccess Sealed SetAccess SetObservable Static Transient",
    // 2: command words
    "cd clc clear close demo diary dir disp doc echo edit format help hold load ls more pack pwd save "
    "test tic toc type what which who whos",
    // 3: functions
    "abs() all() any() assert() cat() ceil() cell() cellfun() char() class() cos() cumsum() disp() "
    "double() error() exp() eye() fclose() fieldnames() find() floor() fopen() fprintf() fread() "
    "fwrite() isempty() isfield() isnumeric() length() linspace() log() max() mean() min() mod() "
    "nargin() nargout() num2str() numel() ones() rand() repmat() reshape() round() sin() size() sort() "
    "sprintf() sqrt() str2num() strcmp() strrep() strsplit() sum() warning() zeros()",
    // 4: graphics functions
    "axes axis colorbar figure gca gcf legend plot subplot surf title uicontrol uimenu xlabel ylabel",
};

// Command joins two numbers that are not neighbours, 4 and 12, so its row can't be read as a
// range. Command, Basic Function, Callback and Function all default to #A46000; a wrong number
// among them would not show on screen until one of the colours is changed. Numbers 3, 8 and 15
// have no row.
constexpr StyleEntry MatlabCodeEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(4, 12), .stringId = 63325, .name = u"Command", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(5), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(6), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(7), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(9, 10), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(11), .stringId = 63249, .name = u"Attribute", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(13, 14), .stringId = 63296, .name = u"Basic Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(16), .stringId = 63416, .name = u"Callback", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(17), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
};

} // namespace

// Style 7, Operator, appears in both operatorStyles and noPairAfterStyle, and blockKeywordStyle 6
// is the Keyword row, so a renumbered table has to be carried into all three fields. The string
// range 9 to 10 is just the String row. The extensions sce and sci are those of Scilab, which is
// served by the same lists and styles as m files.
extern const SchemeRecord SchemeMatlabCode{
    .lexerId = 32,
    .stringId = 63040,
    .attributes = 0x0040,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 0,
    .formatStyle = 0,
    .blockKeywordStyle = 6,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 7,
    .operatorStyles = {7, 0},
    .keywordAttributes = 0x0000000000000000,
    .lastCommentStyle = 3,
    .firstStringStyle = 9,
    .lastStringStyle = 10,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"MATLAB Code",
    .defaultExtensions = u"m; sce; sci",
    .keywordLists = MatlabCodeKeywords,
    .styles = MatlabCodeEntries,
};

} // namespace Korvelin::Schemes
