// The built-in schemes in their built-in order (before favourites move them).
#include "schemes/table/BuiltinSchemes.h"

namespace Korvelin::Schemes {

// In C++ a const object at namespace scope has internal linkage unless it is declared extern.
// These declarations give the records external linkage, so that Table can take their addresses. A
// record defined with neither extern nor an earlier extern declaration in sight would stay private
// to its own translation unit, and the link would fail. A new scheme needs a declaration here, an
// entry in Table and a higher BuiltinSchemeCount.
extern const SchemeRecord SchemeGlobalStyles;
extern const SchemeRecord SchemeTextFile;
extern const SchemeRecord SchemeSecondTextFile;
extern const SchemeRecord SchemeCppSource;
extern const SchemeRecord SchemeCSharpSource;
extern const SchemeRecord SchemeCssStyleSheet;
extern const SchemeRecord SchemeJavaSource;
extern const SchemeRecord SchemeJavaScript;
extern const SchemeRecord SchemeJsonDocument;
extern const SchemeRecord SchemePythonScript;
extern const SchemeRecord SchemeSqlQuery;
extern const SchemeRecord SchemeWebSourceCode;
extern const SchemeRecord SchemeXmlDocument;
// The names start again at A here, after the shorter run from SchemeCppSource to
// SchemeXmlDocument. The declarations stand in the same order as the entries of Table, which makes
// the two lists easy to compare. Only the order in Table has an effect; moving a declaration
// changes nothing.
extern const SchemeRecord SchemeAbaqus;
extern const SchemeRecord SchemeActionScript;
extern const SchemeRecord SchemeAndroidSmali;
extern const SchemeRecord SchemeAnsiArt;
extern const SchemeRecord SchemeAnsysApdl;
extern const SchemeRecord SchemeAssemblerSource;
extern const SchemeRecord SchemeAsymptoteCode;
extern const SchemeRecord SchemeAutoHotkeyScript;
extern const SchemeRecord SchemeAutoIt3Script;
extern const SchemeRecord SchemeAviSynthScript;
extern const SchemeRecord SchemeAwkScript;
extern const SchemeRecord SchemeBatchFile;
extern const SchemeRecord SchemeBlockdiag;
extern const SchemeRecord SchemeCangjieSource;
extern const SchemeRecord SchemeCilAssembly;
extern const SchemeRecord SchemeCMakeScript;
extern const SchemeRecord SchemeCoffeeScript;
extern const SchemeRecord SchemeConfigFile;
extern const SchemeRecord SchemeCsvFile;
extern const SchemeRecord SchemeDSource;
extern const SchemeRecord SchemeDartSource;
extern const SchemeRecord SchemeDiffFile;
extern const SchemeRecord SchemeElixirSource;
extern const SchemeRecord SchemeErlangSource;
extern const SchemeRecord SchemeFSharpSource;
extern const SchemeRecord SchemeFortranSource;
extern const SchemeRecord SchemeGnBuildScript;
extern const SchemeRecord SchemeGoSource;
extern const SchemeRecord SchemeGradleBuildScript;
extern const SchemeRecord SchemeGraphVizDot;
extern const SchemeRecord SchemeGroovyScript;
extern const SchemeRecord SchemeHaskellSource;
extern const SchemeRecord SchemeHaxeScript;
extern const SchemeRecord SchemeIniConfigFile;
extern const SchemeRecord SchemeInnoSetupScript;
extern const SchemeRecord SchemeJamfile;
extern const SchemeRecord SchemeJuliaScript;
extern const SchemeRecord SchemeKotlinSource;
extern const SchemeRecord SchemeLatexFile;
extern const SchemeRecord SchemeLispScript;
extern const SchemeRecord SchemeLlvmIr;
extern const SchemeRecord SchemeLuaScript;
extern const SchemeRecord SchemeMakefile;
extern const SchemeRecord SchemeMarkdown;
extern const SchemeRecord SchemeMathematica;
extern const SchemeRecord SchemeMatlabCode;
extern const SchemeRecord SchemeNimScript;
extern const SchemeRecord SchemeNsisSetupScript;
extern const SchemeRecord SchemeOCamlSource;
extern const SchemeRecord SchemePascalSource;
extern const SchemeRecord SchemePerlScript;
extern const SchemeRecord SchemePhpScript;
extern const SchemeRecord SchemePowerBuilderSource;
extern const SchemeRecord SchemePowerShellScript;
extern const SchemeRecord SchemeRCode;
extern const SchemeRecord SchemeRebolScript;
extern const SchemeRecord SchemeResourceScript;
extern const SchemeRecord SchemeRubyScript;
extern const SchemeRecord SchemeRustSource;
extern const SchemeRecord SchemeSasFile;
extern const SchemeRecord SchemeScalaScript;
extern const SchemeRecord SchemeShellScript;
extern const SchemeRecord SchemeSwiftSource;
extern const SchemeRecord SchemeTclScript;
extern const SchemeRecord SchemeTexinfoFile;
extern const SchemeRecord SchemeTomlFile;
extern const SchemeRecord SchemeTypeScript;
extern const SchemeRecord SchemeTypstFile;
extern const SchemeRecord SchemeVbScript;
extern const SchemeRecord SchemeVerilogSource;
extern const SchemeRecord SchemeVhdlSource;
extern const SchemeRecord SchemeVimScript;
extern const SchemeRecord SchemeVisualBasic;
extern const SchemeRecord SchemeWebAssembly;
extern const SchemeRecord SchemeWinHexScript;
extern const SchemeRecord SchemeYamlDocument;
extern const SchemeRecord SchemeZigSource;

namespace {

// The position of an entry is its identity in SchemeTable: BuiltinIndexOf returns it, states is
// indexed by it, and Builtin casts a BuiltinScheme value straight to it. Entries and enumerators
// therefore have to change together, or Builtin returns the wrong record. One entry too many does
// not compile, but one too few leaves a null pointer at the end, which the SchemeTable constructor
// would dereference.
constexpr const SchemeRecord *Table[BuiltinSchemeCount] = {
    &SchemeGlobalStyles,     &SchemeTextFile,       &SchemeSecondTextFile,
    &SchemeCppSource,        &SchemeCSharpSource,   &SchemeCssStyleSheet,
    &SchemeJavaSource,       &SchemeJavaScript,     &SchemeJsonDocument,
    &SchemePythonScript,     &SchemeSqlQuery,       &SchemeWebSourceCode,
    &SchemeXmlDocument,      &SchemeAbaqus,         &SchemeActionScript,
    &SchemeAndroidSmali,     &SchemeAnsiArt,        &SchemeAnsysApdl,
    &SchemeAssemblerSource,  &SchemeAsymptoteCode,  &SchemeAutoHotkeyScript,
    &SchemeAutoIt3Script,    &SchemeAviSynthScript, &SchemeAwkScript,
    &SchemeBatchFile,        &SchemeBlockdiag,      &SchemeCangjieSource,
    &SchemeCilAssembly,      &SchemeCMakeScript,    &SchemeCoffeeScript,
    &SchemeConfigFile,       &SchemeCsvFile,        &SchemeDSource,
    &SchemeDartSource,       &SchemeDiffFile,       &SchemeElixirSource,
    &SchemeErlangSource,     &SchemeFSharpSource,   &SchemeFortranSource,
    &SchemeGnBuildScript,    &SchemeGoSource,       &SchemeGradleBuildScript,
    &SchemeGraphVizDot,      &SchemeGroovyScript,   &SchemeHaskellSource,
    &SchemeHaxeScript,       &SchemeIniConfigFile,  &SchemeInnoSetupScript,
    &SchemeJamfile,          &SchemeJuliaScript,    &SchemeKotlinSource,
    &SchemeLatexFile,        &SchemeLispScript,     &SchemeLlvmIr,
    &SchemeLuaScript,        &SchemeMakefile,       &SchemeMarkdown,
    &SchemeMathematica,      &SchemeMatlabCode,     &SchemeNimScript,
    &SchemeNsisSetupScript,  &SchemeOCamlSource,    &SchemePascalSource,
    &SchemePerlScript,       &SchemePhpScript,      &SchemePowerBuilderSource,
    &SchemePowerShellScript, &SchemeRCode,          &SchemeRebolScript,
    &SchemeResourceScript,   &SchemeRubyScript,     &SchemeRustSource,
    &SchemeSasFile,          &SchemeScalaScript,    &SchemeShellScript,
    &SchemeSwiftSource,      &SchemeTclScript,      &SchemeTexinfoFile,
    &SchemeTomlFile,         &SchemeTypeScript,     &SchemeTypstFile,
    &SchemeVbScript,         &SchemeVerilogSource,  &SchemeVhdlSource,
    &SchemeVimScript,        &SchemeVisualBasic,    &SchemeWebAssembly,
    &SchemeWinHexScript,     &SchemeYamlDocument,   &SchemeZigSource,
};

} // namespace

// The span refers to an array with static storage that is initialised at compile time, so it stays
// valid for the whole run and can be used even while other static objects are being constructed.
// Its length is part of the type, so a size mismatch is a compile error. The pointers cannot be
// changed through it; SchemeTable::ResetOrder copies them into an array of its own, which
// favourites and sorting may then rearrange.
std::span<const SchemeRecord *const, BuiltinSchemeCount> BuiltinSchemes() noexcept {
    return Table;
}

} // namespace Korvelin::Schemes
