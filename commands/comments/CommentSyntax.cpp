/*
 * Chooses the comment markers for a scheme. Web pages are decided first, by the language embedded
 * at the position; then come the schemes whose markers hang on a sub-scheme, a setting or the line
 * state; the tables serve the remaining ones. An empty result means that the scheme has no such
 * comment, and the toggle commands take it as the signal to try the other kind. The returned texts
 * are views of literals, so callers may keep them without copying.
 */
#include "commands/comments/CommentSyntax.h"

#include "commands/scheme/PageStyles.h"
#include "commands/scheme/SchemeIds.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <array>
#include <span>

namespace Korvelin::Commands {

namespace {

using namespace SchemeId;

// Line states of Inno Setup Script, Vim Script.
constexpr int InnoPascalCodeState = 0x40;
constexpr int InnoCStyleCommentState = 0x20;
constexpr int VimScriptEmbeddedState = 0x8;

// Places not filled in a row are 0, and the search compares them as well, so a scheme id has to be
// nonzero. An id of 0 would match the first row with spare places.
struct MarkerRow {
    std::string_view marker;
    std::array<int, 32> schemes;
};

// The schemes whose marker depends on nothing else.
constexpr MarkerRow MarkerRows[] = {
    {"//", {CppSource,        JavaSource,        CSharpSource, JavaScript,         ResourceScript, DSource,
            AsymptoteCode,    CILAssembly,       ActionScript, HaxeScript,         GroovyScript,   ScalaScript,
            GoSource,         GradleBuildScript, TypstFile,    PowerBuilderSource, FSharpSource,   PascalSource,
            VerilogHDLSource, GraphVizDot,       JSONDocument, RustSource,         KotlinSource,   DartSource,
            SwiftSource,      TypeScript,        Blockdiag,    ZigSource,          CangjieSource,  WinHexScript}},
    {"#", {ElixirSource, PerlScript,   PythonScript, RubyScript,    TclScript,    PowerShellScript, Makefile,
           CMakeScript,  ConfigFile,   AwkScript,    Jamfile,       AndroidSmali, NsisSetupScript,  RCode,
           JuliaScript,  YAMLDocument, TOMLFile,     GNBuildScript, NimScript,    AviSynthScript,   CoffeeScript}},
    {";", {AutoIt3Script, IniConfigFile, LispScript, LLVMIR, RebolScript, AutoHotkeyScript}},
    {";;", {WebAssembly}},
    {"%", {ErlangSource, LaTeXFile}},
    {"--", {LuaScript, VHDLSource, HaskellSource}},
    {"-- ", {SQLQuery}},
    {"!", {FortranSource, ANSYSAPDL}},
    {"**", {ABAQUS}},
    {"'", {VisualBasic, VBScript}},
    {"@rem ", {BatchFile}},
    {"@c ", {TexinfoFile}},
};

struct PairRow {
    BlockCommentPair pair;
    std::array<int, 32> schemes;
};

constexpr BlockCommentPair CStylePair{"/*", "*/"};
constexpr BlockCommentPair MarkupPair{"<!--", "-->"};

// The first row fills all 32 places, so one more scheme there needs a larger array. Pairs marked
// true go on lines of their own, and removing them deletes those lines whole.
constexpr PairRow PairRows[] = {
    {CStylePair,
     {CppSource,    JavaSource,         CSharpSource,    JavaScript,      ResourceScript, DSource,    AsymptoteCode,
      CILAssembly,  ActionScript,       HaxeScript,      GroovyScript,    ScalaScript,    GoSource,   GradleBuildScript,
      TypstFile,    PowerBuilderSource, AssemblerSource, CSSStyleSheet,   SQLQuery,       VHDLSource, VerilogHDLSource,
      JSONDocument, NsisSetupScript,    SASFile,         RustSource,      KotlinSource,   DartSource, SwiftSource,
      TypeScript,   CangjieSource,      AviSynthScript,  AutoHotkeyScript}},
    {{"{", "}"}, {PascalSource}},
    {{"(*", "*)"}, {FSharpSource, Mathematica, OCamlSource}},
    {MarkupPair, {Markdown}},
    {{"<#", "#>"}, {PowerShellScript}},
    {{"--[[", "--]]"}, {LuaScript}},
    {{"#[", "]#"}, {NimScript}},
    {{"#=", "=#"}, {JuliaScript}},
    {{"{-", "-}"}, {HaskellSource}},
    {{"###", "###"}, {CoffeeScript}},
    {{"#[[", "]]"}, {CMakeScript}},
    {{"(;", ";)"}, {WebAssembly}},
    {{"\\begin{comment}", "\\end{comment}", true}, {LaTeXFile}},
    {{"comment {", "}", true}, {RebolScript}},
    {{"@ignore", "@end ignore", true}, {TexinfoFile}},
    {{"#cs", "#ce", true}, {AutoIt3Script}},
    {{"#|", "|#"}, {Jamfile, LispScript}},
};

// One search serves both tables, as it needs nothing of a row but its list of schemes. The first
// row that names the id wins, so a scheme should stand in one row per table.
template <typename Row>
const Row *RowOf(std::span<const Row> rows, int stringId) noexcept {
    for (const Row &row : rows) {
        for (const int id : row.schemes) {
            if (id == stringId)
                return &row;
        }
    }
    return nullptr;
}

} // namespace

bool IsWebScheme(int stringId) noexcept {
    return stringId == XMLDocument || stringId == WebSourceCode || stringId == PHPScript;
}

// Turns the style number at the position into a language by ranges. The PHP test has no upper
// limit and therefore comes last: a range of higher styles would have to be tested before it. What
// no test claims counts as markup.
int GetEmbeddedLanguageAt(ComponentCaller &view, std::intptr_t position) {
    const int style = Tessera::Ecm::GetStyleAt(view, position);
    if (style == PageStyle::CData)
        return EmbeddedLanguage::CData;
    if (style >= PageStyle::FirstSgml && style <= PageStyle::LastSgml)
        return EmbeddedLanguage::SgmlDeclaration;
    if (style >= PageStyle::FirstVbScript && style <= PageStyle::LastVbScript)
        return EmbeddedLanguage::VbScript;
    if (style >= PageStyle::FirstJavaScript && style <= PageStyle::LastJavaScript)
        return EmbeddedLanguage::JavaScript;
    if (style >= PageStyle::FirstCss && style <= PageStyle::LastCss)
        return EmbeddedLanguage::Css;
    if (style >= PageStyle::FirstPhp)
        return EmbeddedLanguage::Php;
    return EmbeddedLanguage::Markup;
}

std::string_view LineCommentMarker(const SchemeFacts &scheme, const CommentSituation &situation) noexcept {
    const int id = scheme.stringId;
    const int sub = scheme.subSchemeCommand;
    // These schemes are in neither table, so their answer has to come from here. Markup, style
    // sheets and SGML declarations have no line marker, and the empty result sends the line
    // command on to the block comment.
    if (IsWebScheme(id)) {
        switch (situation.embedded) {
        case EmbeddedLanguage::CData:
        case EmbeddedLanguage::JavaScript:
        case EmbeddedLanguage::Php:
            return "//";
        case EmbeddedLanguage::VbScript:
            return "'";
        default:
            return {};
        }
    }
    switch (id) {
    case CSSStyleSheet:
        // Plain style sheets have no line comment, only the listed sub-schemes do.
        return sub == SubScheme::Scss || sub == SubScheme::Less || sub == SubScheme::Hss ? "//" : "";
    case MATLABCode:
        return sub == SubScheme::Scilab ? "//" : "%";
    case AssemblerSource:
        // Values of the setting other than 1 to 3 mean the semicolon. The markers ending in a
        // blank are recognised in a line only when a blank or the line's end follows them.
        switch (situation.asmLineCommentChar) {
        case 1:
            return "# ";
        case 2:
            return "//";
        case 3:
            return "@ ";
        default:
            return ";";
        }
    case InnoSetupScript:
        return (situation.lineState & InnoPascalCodeState) ? "//" : ";";
    case ShellScript:
        return sub == SubScheme::M4 ? "dnl " : "#";
    case VimScript:
        return (situation.lineState & VimScriptEmbeddedState) ? "#" : "\"";
    default:
        break;
    }
    // Schemes such as SASFile have a comment pair but no row here, so they give an empty marker
    // and the line command encloses the lines instead.
    const MarkerRow *row = RowOf(std::span<const MarkerRow>(MarkerRows), id);
    return row ? row->marker : std::string_view();
}

BlockCommentPair BlockComment(const SchemeFacts &scheme, const CommentSituation &situation) noexcept {
    const int id = scheme.stringId;
    if (IsWebScheme(id)) {
        switch (situation.embedded) {
        case EmbeddedLanguage::Markup:
            return MarkupPair;
        case EmbeddedLanguage::SgmlDeclaration:
            return {"--", "--"};
        case EmbeddedLanguage::VbScript:
            // The empty pair makes the block command fall back to the line marker, which is an
            // apostrophe for this language.
            return {};
        default:
            return CStylePair;
        }
    }
    switch (id) {
    case MATLABCode:
        return scheme.subSchemeCommand == SubScheme::Scilab ? CStylePair : BlockCommentPair{"%{", "%}", true};
    case InnoSetupScript:
        // The Pascal state is tested first and wins if both bits are set. With neither bit there
        // is no pair, and the block command falls back to the line marker.
        if (situation.lineState & InnoPascalCodeState)
            return {"{", "}"};
        return (situation.lineState & InnoCStyleCommentState) ? CStylePair : BlockCommentPair{};
    case GraphVizDot:
    case Blockdiag:
        // These two schemes have a row for their line marker but none in the pair table, because
        // their pair changes with the line state: 0 gives the C-style pair, any other value the
        // markup one.
        return situation.lineState == 0 ? CStylePair : MarkupPair;
    default:
        break;
    }
    const PairRow *row = RowOf(std::span<const PairRow>(PairRows), id);
    // Makefile, for example, has a line marker but no pair, so the empty pair leads the block
    // command to comment its lines with "#".
    return row ? row->pair : BlockCommentPair{};
}

} // namespace Korvelin::Commands
