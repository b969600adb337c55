// The scheme "CSS Style Sheet": lexer "css", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Feeds highlighting and completion for CSS and its relatives with word lists, named styles and a
// record for lexer 38. Names are stored without their leading sign, so @media is media and :hover
// is hover. A trailing "(" is part of the word and marks a function, which keeps the property
// translate in list 0 apart from translate( in list 5. The same word may serve several lists: left
// is a property, a pseudo-class for pages and a value, and min( is in both 4 and 5. List 6 differs
// in form, as its words open with a caret and end in a hyphen, being prefixes.
constexpr const char *CssStyleSheetKeywords[7] = {
    // 0: property names
    "accent-color align-content align-items align-self all animation animation-delay animation-direction "
    "animation-duration animation-fill-mode animation-iteration-count animation-name "
    "animation-play-state animation-timing-function appearance aspect-ratio backdrop-filter "
    "backface-visibility background background-attachment background-blend-mode background-clip "
    "background-color background-image background-origin background-position background-repeat "
    "background-size block-size border border-block border-bottom border-bottom-color "
    "border-bottom-left-radius border-bottom-right-radius border-bottom-style border-bottom-width "
    "border-collapse border-color border-image border-inline border-left border-left-color "
    "border-left-style border-left-width border-radius border-right border-right-color "
    "border-right-style border-right-width border-spacing border-style border-top border-top-color "
    "border-top-left-radius border-top-right-radius border-top-style border-top-width border-width "
    "bottom box-decoration-break box-shadow box-sizing break-after break-before break-inside "
    "caption-side caret-color clear clip clip-path color color-scheme column-count column-gap "
    "column-rule column-span column-width columns contain container container-name container-type "
    "content content-visibility counter-increment counter-reset cursor direction display empty-cells "
    "fill filter flex flex-basis flex-direction flex-flow flex-grow flex-shrink flex-wrap float font "
    "font-family font-feature-settings font-kerning font-size font-stretch font-style font-variant "
    "font-variant-numeric font-weight gap grid grid-area grid-auto-columns grid-auto-flow grid-auto-rows "
    "grid-column grid-column-end grid-column-start grid-row grid-row-end grid-row-start grid-template "
    "grid-template-areas grid-template-columns grid-template-rows height hyphens image-rendering "
    "inline-size inset isolation justify-content justify-items justify-self left letter-spacing "
    "line-height list-style list-style-image list-style-position list-style-type margin margin-block "
    "margin-bottom margin-inline margin-left margin-right margin-top mask max-height max-width "
    "min-height min-width mix-blend-mode object-fit object-position opacity order outline outline-color "
    "outline-offset outline-style outline-width overflow overflow-wrap overflow-x overflow-y "
    "overscroll-behavior padding padding-block padding-bottom padding-inline padding-left padding-right "
    "padding-top page-break-after page-break-before perspective place-content place-items pointer-events "
    "position quotes resize right rotate row-gap scale scroll-behavior scroll-margin scroll-padding "
    "scroll-snap-align scroll-snap-type scrollbar-color scrollbar-gutter scrollbar-width stroke "
    "stroke-width tab-size table-layout text-align text-align-last text-decoration text-decoration-color "
    "text-decoration-line text-decoration-style text-indent text-overflow text-shadow text-transform "
    "text-underline-offset top touch-action transform transform-origin transform-style transition "
    "transition-delay transition-duration transition-property transition-timing-function translate "
    "unicode-bidi user-select vertical-align visibility white-space width will-change word-break "
    "word-spacing word-wrap writing-mode z-index",
    // 1: at-rule names
    "charset container counter-style font-face font-feature-values import keyframes layer media "
    "namespace page property scope starting-style supports",
    // 2: pseudo-class names
    "active any-link checked default defined dir( disabled empty enabled first first-child first-of-type "
    "focus focus-visible focus-within fullscreen has( host( hover in-range indeterminate invalid is( "
    "lang( last-child last-of-type left link not( nth-child( nth-last-child( nth-last-of-type( "
    "nth-of-type( only-child only-of-type optional out-of-range placeholder-shown read-only read-write "
    "required right root scope target user-invalid valid visited where(",
    // 3: pseudo-element names
    "after backdrop before cue( file-selector-button first-letter first-line marker part( placeholder "
    "selection slotted(",
    // 4: math functions
    "abs( acos( asin( atan( atan2( calc( clamp( cos( exp( hypot( log( max( min( mod( pow( rem( round( "
    "sign( sin( sqrt( tan(",
    // 5: values and functions
    "absolute attr( auto block bold bolder both calc( center clamp( color-mix( column conic-gradient( "
    "contents counter( cubic-bezier( dashed dotted double ease ease-in ease-in-out ease-out env( "
    "fit-content( fixed flex flex-end flex-start grid hidden hsl( hsla( hwb( important inherit initial "
    "inline inline-block inline-flex inline-grid italic lab( lch( left lighter linear linear-gradient( "
    "max( min( minmax( none normal nowrap oklab( oklch( pointer radial-gradient( relative repeat( revert "
    "rgb( rgba( right rotate( row scale( scroll solid space-around space-between static sticky stretch "
    "translate( transparent underline unset uppercase url( var( visible wrap",
    // 6: vendor prefixes
    "^-moz- ^-ms- ^-o- ^-webkit-",
};

// Rows are ordered by the first number they cover, not by all of them: Number takes 8, 9 and 16
// and so stands before Escape Sequence at 10. Comment numbers interleave, with 1, 3 and 5 plain
// and 2 and 4 for documentation, so neither kind can be tested as one unbroken range. Of 0 to 31
// only 19 has no row. Known and unknown names have separate rows, such as Property at 23 and
// Unknown Property at 24, and the three unknown rows share the red #C80000. Pseudo classes, pseudo
// elements, tag ids and tag classes all look like operators by default, though each can be changed
// alone.
constexpr StyleEntry CssStyleSheetEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 3, 5), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(2, 4), .stringId = 63231, .name = u"Doc Comment", .defaultValue = u"fore:#408040"},
    {.styleNumbers = Styles(6, 7), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(8, 9, 16), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(10), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(11, 12, 13), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(14), .stringId = 63262, .name = u"Value", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(15), .stringId = 63263, .name = u"Important", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(17), .stringId = 63264, .name = u"Variable", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(18), .stringId = 63265, .name = u"At Rule", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(20), .stringId = 63266, .name = u"Pseudo Class", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(21), .stringId = 63267, .name = u"Pseudo Element", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(22), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(23), .stringId = 63268, .name = u"Property", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(24), .stringId = 63269, .name = u"Unknown Property", .defaultValue = u"fore:#C80000"},
    {.styleNumbers = Styles(25), .stringId = 63270, .name = u"Unknown Pseudo Class", .defaultValue = u"fore:#C80000"},
    {.styleNumbers = Styles(26), .stringId = 63271, .name = u"Unknown Pseudo Element", .defaultValue = u"fore:#C80000"},
    {.styleNumbers = Styles(27), .stringId = 63272, .name = u"HTML Tag", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(28), .stringId = 63273, .name = u"Tag Id", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(29), .stringId = 63274, .name = u"Tag Class", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(30), .stringId = 63275, .name = u"Tag Attribute", .defaultValue = u"fore:#FF4000"},
    {.styleNumbers = Styles(31), .stringId = 63258, .name = u"Placeholder", .defaultValue = u"fore:#7C5AF3"},
};

} // namespace

// One record serves css, scss, less, hss and wxss, so a change here reaches all of them. The
// string range starts at 10, not 11, because Escape Sequence lies just below the three String
// styles; starting at 11 would leave escapes outside the string they belong to. lastCommentStyle 5
// is the highest number in the Comment row. Both operator slots are used, 6 and 7, and tabs and
// indents are 2 wide. Read from the low end, keywordAttributes gives 2 to lists 0 to 4 and 4 to
// lists 5 and 6, the values and the vendor prefixes, so reordering the lists means reordering its
// digits.
extern const SchemeRecord SchemeCssStyleSheet{
    .lexerId = 38,
    .stringId = 63027,
    .attributes = 0x1003,
    .tabWidth = 2,
    .indentWidth = 2,
    .foldLevelMask = 0x03,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 10,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {6, 7},
    .keywordAttributes = 0x0000000004422222,
    .lastCommentStyle = 5,
    .firstStringStyle = 10,
    .lastStringStyle = 13,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"CSS Style Sheet",
    .defaultExtensions = u"css; scss; less; hss; wxss",
    .keywordLists = CssStyleSheetKeywords,
    .styles = CssStyleSheetEntries,
};

} // namespace Korvelin::Schemes
