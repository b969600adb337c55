// The scheme "Web Source Code": lexer "html", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Describes web pages to an editor as constant data, covering HTML together with the script
// languages embedded in it. One lexer handles the mixture, so its word lists sit side by side in
// one array and the styles of each language occupy their own numbers in one table. The exported
// record joins the two and carries one attribute digit for each list. Order is therefore part of
// the data: moving a list means moving its digit too, and the XML Document scheme uses the same
// lexer with the same list positions.
constexpr const char *WebSourceCodeKeywords[9] = {
    // 0: HTML tags
    "a abbr acronym address applet area article aside audio b base basefont bdi bdo big blockquote body "
    "br button canvas caption center cite code col colgroup data datalist dd del details dfn dialog dir "
    "div dl dt em embed fieldset figcaption figure font footer form frame frameset h1 h2 h3 h4 h5 h6 "
    "head header hgroup hr html i iframe img input ins kbd label legend li link main map mark marquee "
    "math menu meta meter nav noframes noscript object ol optgroup option output p param picture pre "
    "progress q rp rt ruby s samp script search section select slot small source span strike strong "
    "style sub summary sup svg table tbody td template textarea tfoot th thead time title tr track tt u "
    "ul var video wbr",
    // 1: void tags
    "area base br col embed hr img input link meta p param source track wbr",
    // 2: JavaScript keywords
    "async await break case catch class const continue debugger default delete do else extends false "
    "finally for function get if in instanceof let new null of return set static super switch this throw "
    "true try typeof undefined var void while with yield",
    // 3: JavaScript module words
    "as export from import require",
    // 4: JavaScript globals
    "AbortController AggregateError Array ArrayBuffer Atomics BigInt BigInt64Array BigUint64Array Blob "
    "Boolean DataView Date Error EvalError FinalizationRegistry Float32Array Float64Array Function "
    "Headers Infinity Int16Array Int32Array Int8Array Intl Iterator JSON Map Math NaN Number Object "
    "Promise Proxy RangeError ReferenceError Reflect RegExp Request Response Set SharedArrayBuffer "
    "String Symbol SyntaxError TextDecoder TextEncoder TypeError URIError URL URLSearchParams "
    "Uint16Array Uint32Array Uint8Array Uint8ClampedArray WeakMap WeakRef WeakSet WebAssembly Worker "
    "console document globalThis window",
    // 5: VBScript keywords
    "and boolean byref byte byval call case class const currency date default dim do double each else "
    "elseif empty end eqv erase error exit explicit false for function get goto if imp in integer is let "
    "like long loop me mod new next not nothing null object on option or preserve private property "
    "public randomize redim rem resume select set single step string sub then to true until variant wend "
    "while with xor",
    // 6: SGML words
    "ANY ATTLIST CDATA DOCTYPE ELEMENT EMPTY ENTITIES ENTITY FIXED ID IDREF IDREFS IGNORE IMPLIED "
    "INCLUDE NDATA NMTOKEN NMTOKENS NOTATION PCDATA PUBLIC REQUIRED SYSTEM",
    // 7: attributes
    "^aria- ^data- ^on accept accept-charset accesskey action align allow allowfullscreen alt as async "
    "autocapitalize autocomplete autofocus autoplay background bgcolor border charset checked cite class "
    "color cols colspan content contenteditable controls coords crossorigin datetime decoding default "
    "defer dir dirname disabled download draggable enctype enterkeyhint fetchpriority for form "
    "formaction formenctype formmethod formnovalidate formtarget headers height hidden high href "
    "hreflang http-equiv id inert inputmode integrity is itemid itemprop itemref itemscope itemtype kind "
    "label lang list loading loop low max maxlength media method min minlength multiple muted name "
    "nomodule nonce novalidate open optimum pattern ping placeholder playsinline popover popovertarget "
    "popovertargetaction poster preload readonly referrerpolicy rel required reversed role rows rowspan "
    "sandbox scope selected shape size sizes slot span spellcheck src srcdoc srclang srcset start step "
    "style tabindex target title translate type usemap value width wrap xmlns",
    // 8: attribute values
    "_blank _parent _self _top anonymous async auto button checkbox color date datetime-local eager "
    "email file hidden image lazy month no-referrer noopener noreferrer number off on password post "
    "radio range reset search stylesheet submit tel text text/css text/javascript time url "
    "use-credentials week",
};

// HTML styles use the numbers up to 31 and VBScript ones start at 40. Number 0 is listed twice, as
// Default and as HTML Element Text, so these two rows speak for the same lexer style and should be
// changed together. Unknown tags and attributes, 2 and 4, have their own red rows, which makes a
// name absent from the lists stand out. Where several numbers share a row, such as 6, 7, 24 and 25
// for HTML String, they get one look.
constexpr StyleEntry WebSourceCodeEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(0), .stringId = 63297, .name = u"HTML Element Text", .defaultValue = u""},
    {.styleNumbers = Styles(1, 11, 14), .stringId = 63272, .name = u"HTML Tag", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(2), .stringId = 63298, .name = u"HTML Unknown Tag", .defaultValue = u"fore:#C80000"},
    {.styleNumbers = Styles(3), .stringId = 63299, .name = u"HTML Attribute", .defaultValue = u"fore:#FF4000"},
    {.styleNumbers = Styles(4), .stringId = 63300, .name = u"HTML Unknown Attribute", .defaultValue = u"fore:#C80000"},
    {.styleNumbers = Styles(6, 7, 24, 25), .stringId = 63301, .name = u"HTML String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(8, 23), .stringId = 63302, .name = u"HTML Other Tag", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(9, 20, 29), .stringId = 63303, .name = u"HTML Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(10, 26, 28), .stringId = 63304, .name = u"HTML Entity", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(12, 22), .stringId = 63305, .name = u"XML Identifier", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(15), .stringId = 63306, .name = u"CDATA", .defaultValue = u"back:#C5C5C5; eolfilled"},
    {.styleNumbers = Styles(16), .stringId = 63307, .name = u"PHP Tag", .defaultValue = u"bold; fore:#C80000"},
    {.styleNumbers = Styles(17, 27), .stringId = 63308, .name = u"HTML Value", .defaultValue = u"fore:#1A1AA6"},
    {.styleNumbers = Styles(18, 19), .stringId = 63309, .name = u"ASP Tag", .defaultValue = u"bold; fore:#C80000"},
    {.styleNumbers = Styles(21, 31), .stringId = 63310, .name = u"SGML", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(40), .stringId = 63311, .name = u"VBS Default", .defaultValue = u""},
    {.styleNumbers = Styles(41), .stringId = 63312, .name = u"VBS Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(42), .stringId = 63313, .name = u"VBS Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(44), .stringId = 63314, .name = u"VBS Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(45), .stringId = 63315, .name = u"VBS String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(46), .stringId = 63316, .name = u"VBS Operator", .defaultValue = u"fore:#B000B0"},
};

} // namespace

// Nine hex digits in keywordAttributes match the nine lists. From the low end 0x422BAAAA2 reads 2,
// A, A, A, A, B, 2, 2, 4, so list 5, VBScript, has B and list 8, attribute values, has 4. Comments
// are styles 9, 20, 29 and 41, with unrelated styles between them, so no single range could
// describe them; the comment and string bounds stay 0. Operator style 46 is the VBS Operator row,
// while 100 and 104 lie above the highest number in the table. The space that ends the first
// extension literal keeps jspx and rhtml apart.
extern const SchemeRecord SchemeWebSourceCode{
    .lexerId = 4,
    .stringId = 63026,
    .attributes = 0x0003,
    .tabWidth = 2,
    .indentWidth = 2,
    .foldLevelMask = 0x0F,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 104,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {100, 46},
    .keywordAttributes = 0x0000000422BAAAA2,
    .lastCommentStyle = 0,
    .firstStringStyle = 0,
    .lastStringStyle = 0,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Web Source Code",
    .defaultExtensions = u"html; htm; shtml; xhtml; asp; aspx; asax; ascx; cshtml; vbhtml; razor; jsp; jspf; jspx; "
                         u"rhtml; vue; hbs; svelte; mht; htd; htt; hta; htc; cfm; tpl; jd",
    .keywordLists = WebSourceCodeKeywords,
    .styles = WebSourceCodeEntries,
};

} // namespace Korvelin::Schemes
