// The scheme "Texinfo File": lexer "texi", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Constant data that describes Texinfo to an editor; nothing here runs beyond the Styles calls
// that build the rows. Two tables private to this translation unit, one of words and one of
// styles, are tied together by the record at the end, which is the one object with external
// linkage. The ties are numeric: the record names styles by number, and those numbers have to
// agree with the rows, while its keyword attributes follow the order of the word lists.
constexpr const char *TexinfoFileKeywords[4] = {
    // 0: command names
    "AA AE DH H L LaTeX O OE TH TeX U aa abbr acronym ae afivepaper afourlatex afourpaper afourwide alias "
    "allowcodebreaks ampchar anchor appendix appendixsec appendixsection appendixsubsec appendixsubsubsec "
    "arrow asis atchar author b backslashchar bullet bye c caption center centerchap chapheading chapter "
    "cindex cite clear click clicksequence clickstyle code codequotebacktick codequoteundirected "
    "columnfractions comma command comment contents copyright cropmarks defcodeindex defcvx deffnx defindex "
    "definfoenclose defivarx defline defmacx defmethodx defop defopt defoptx defopx defspec defspecx deftpx "
    "deftypecvx deftypefnnewline deftypefnx deftypefunx deftypeivarx deftypeline deftypemethod "
    "deftypemethodx deftypeop deftypeopx deftypevarx deftypevrx defunx defvarx defvrx dfn dh dircategory dmn "
    "documentencoding documentlanguage dotaccent dotless dots email emph end enddots env equiv error "
    "errormsg euro evenfooting evenfootingmarks evenheading evenheadingmarks everyfooting everyfootingmarks "
    "everyheading everyheadingmarks exampleindent exclamdown exdent expansion file finalout findex "
    "firstparagraphindent fonttextsize footnote footnotestyle frenchspacing geq guillemetleft guillemetright "
    "guillemotleft guillemotright guilsinglleft guilsinglright hashchar heading headings headitem "
    "hyphenation i image include indent indexterm indicateurl inforef inlinefmt inlinefmtifelse "
    "inlineifclear inlineifset inlineraw insertcopying item itemx kbd kbdinputstyle key kindex l lbracechar "
    "leq link listoffloats lowersections lsquo majorheading math minus need node nodedescription noindent "
    "novalidate o oddfooting oddfootingmarks oddheading oddheadingmarks oe ogonek opencorchet option ordf "
    "ordm page pagesizes paragraphindent part pindex point pounds print printindex pxref questiondown "
    "quotedblbase quotedblleft quotedblright quoteleft quoteright quotesinglbase r raisesections rbracechar "
    "ref refill registeredsymbol result ringaccent rquo samp sansserif sc section seealso seeentry set "
    "setchapternewpage setcontentsaftertitlepage setfilename setshortcontentsaftertitlepage settitle "
    "shortcaption shortcontents shorttitlepage slanted smallbook sortas sp ss strong sub subentry subheading "
    "subsection subsubheading subsubsection subtitle summarycontents sup syncodeindex synindex t tab "
    "tableofcontents textdegree th thischapter thischaptername thischapternum thisfile thispage thissection "
    "thistitle tie tieaccent tindex title titlefont today top u ubaraccent udotaccent unmacro unnumbered "
    "unnumberedsec unnumberedsubsec unnumberedsubsubsec uref urefbreakstyle url v value var verb "
    "verbatiminclude vindex vskip w xref xrefautomaticsectiontitle",
    // 1: block commands
    "cartouche copying defblock defcv deffn defivar defmac defmethod deftp deftypecv deftypefn "
    "deftypefun deftypeivar deftypevar deftypevr defun defvar defvr detailmenu direntry display "
    "displaymath docbook documentdescription documentinfo enumerate example float flushleft flushright "
    "format ftable group html ifclear ifcommanddefined ifcommandnotdefined ifdocbook ifhtml ifinfo "
    "iflatex ifnotdocbook ifnothtml ifnotinfo ifnotlatex ifnotplaintext ifnottex ifnotxml ifplaintext "
    "ifset iftex ifxml ignore indentedblock itemize latex lisp macro menu multitable "
    "nodedescriptionblock publication quotation raggedright rmacro smalldisplay smallexample smallformat "
    "smallindentedblock smalllisp smallquotation table tex titlepage verbatim vtable xml",
    // 2: completion-only extras
    "",
    // 3: completion-only extras
    "",
};

// A row gives one default look to one or more lexer style numbers: 5, 6 and 7 all come out as
// Command. Numbers 0 to 15 are covered here without a gap or a repeat. The record below refers to
// 2, 9 and 10 by value, so renumbering Comment, Operator or Special Character means changing both
// places.
constexpr StyleEntry TexinfoFileEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(3, 4), .stringId = 63375, .name = u"Verbatim Segment", .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(5, 6, 7), .stringId = 63325, .name = u"Command", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(8), .stringId = 63253, .name = u"Macro", .defaultValue = u"fore:#0080FF"},
    {.styleNumbers = Styles(9), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(10), .stringId = 63378, .name = u"Special Character", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(11), .stringId = 63380, .name = u"Title", .defaultValue = u"bold; fore:#FF0080"},
    {.styleNumbers = Styles(12), .stringId = 63381, .name = u"Chapter", .defaultValue = u"bold; fore:#FF0080"},
    {.styleNumbers = Styles(13), .stringId = 63336, .name = u"Section", .defaultValue = u"bold; fore:#B000B0"},
    {.styleNumbers = Styles(14), .stringId = 63382, .name = u"Subection", .defaultValue = u"bold; fore:#B000B0"},
    {.styleNumbers = Styles(15), .stringId = 63383, .name = u"Subsubection", .defaultValue = u"bold; fore:#B000B0"},
};

} // namespace

// The extern is needed because a const object at namespace scope otherwise has internal linkage,
// and other translation units could not link to it. Designated initialisers must keep the order in
// which SchemeRecord declares its fields. The escape pair is '@' with style 10, Special Character,
// as Texinfo writes a literal @ as @@. Read from its low end, keywordAttributes 0x4422 gives the
// hex digits 2, 2, 4, 4: one for each list, with 4 on the two completion-only slots.
extern const SchemeRecord SchemeTexinfoFile{
    .lexerId = 202,
    .stringId = 63057,
    .attributes = 0x0400,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x07,
    .definitionStyle = 0,
    .escapeChar = '@',
    .escapeStyle = 10,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {9, 0},
    .keywordAttributes = 0x0000000000004422,
    .lastCommentStyle = 2,
    .firstStringStyle = 0,
    .lastStringStyle = 0,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Texinfo File",
    .defaultExtensions = u"texi; texinfo; txi",
    .keywordLists = TexinfoFileKeywords,
    .styles = TexinfoFileEntries,
};

} // namespace Korvelin::Schemes
