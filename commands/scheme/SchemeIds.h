// The names the commands give the schemes and lexers whose behaviour their
// tables single out: a scheme's string id, a lexer's number and the scheme
// menu commands that refine a scheme. The values are those of the scheme
// table; the application checks that they agree.
#pragma once

namespace Korvelin::Commands {

namespace SchemeId {
// These ids are compared with SchemeFacts::stringId and passed to its ListOf. The default stringId
// of 0 equals none of them, so a record that was not filled in matches no scheme. The numbers have
// gaps, for example at 63006 and 63010, so id minus 63000 is no dense index and a loop over the
// range would meet values without a name.
inline constexpr int TextFile = 63000;
inline constexpr int CppSource = 63001;
inline constexpr int JavaSource = 63002;
inline constexpr int CSharpSource = 63003;
// LexerId has a JavaScript too, with the value 211. Both are plain int, so the compiler accepts
// either one where the other is meant; keep the namespace in view when comparing.
inline constexpr int JavaScript = 63004;
inline constexpr int ResourceScript = 63005;
inline constexpr int DSource = 63007;
inline constexpr int AsymptoteCode = 63008;
inline constexpr int CILAssembly = 63009;
inline constexpr int ActionScript = 63011;
inline constexpr int HaxeScript = 63012;
inline constexpr int GroovyScript = 63013;
inline constexpr int ScalaScript = 63014;
inline constexpr int GoSource = 63015;
inline constexpr int GradleBuildScript = 63016;
inline constexpr int TypstFile = 63017;
inline constexpr int ErlangSource = 63018;
inline constexpr int ElixirSource = 63019;
inline constexpr int PowerBuilderSource = 63020;
// The same name in LexerId has the value 8. This one belongs with stringId, that one with lexerId.
inline constexpr int VisualBasic = 63021;
inline constexpr int FSharpSource = 63022;
inline constexpr int AssemblerSource = 63023;
inline constexpr int PascalSource = 63024;
inline constexpr int XMLDocument = 63025;
inline constexpr int WebSourceCode = 63026;
inline constexpr int CSSStyleSheet = 63027;
inline constexpr int SQLQuery = 63028;
inline constexpr int PHPScript = 63029;
inline constexpr int VBScript = 63030;
inline constexpr int PerlScript = 63031;
inline constexpr int PythonScript = 63032;
inline constexpr int RubyScript = 63033;
inline constexpr int LuaScript = 63034;
inline constexpr int TclScript = 63035;
inline constexpr int BatchFile = 63036;
inline constexpr int ShellScript = 63037;
inline constexpr int PowerShellScript = 63038;
inline constexpr int AutoIt3Script = 63039;
inline constexpr int MATLABCode = 63040;
inline constexpr int FortranSource = 63041;
inline constexpr int LaTeXFile = 63042;
inline constexpr int VHDLSource = 63043;
inline constexpr int VerilogHDLSource = 63044;
inline constexpr int Makefile = 63045;
inline constexpr int CMakeScript = 63046;
inline constexpr int InnoSetupScript = 63047;
inline constexpr int IniConfigFile = 63048;
inline constexpr int ConfigFile = 63049;
inline constexpr int DiffFile = 63050;
inline constexpr int AwkScript = 63051;
inline constexpr int Jamfile = 63052;
inline constexpr int GraphVizDot = 63053;
inline constexpr int JSONDocument = 63054;
inline constexpr int AndroidSmali = 63055;
inline constexpr int NsisSetupScript = 63056;
inline constexpr int TexinfoFile = 63057;
inline constexpr int LispScript = 63058;
inline constexpr int VimScript = 63059;
inline constexpr int LLVMIR = 63060;
inline constexpr int RCode = 63063;
inline constexpr int Mathematica = 63064;
inline constexpr int SASFile = 63065;
inline constexpr int JuliaScript = 63066;
inline constexpr int RustSource = 63067;
inline constexpr int KotlinSource = 63068;
inline constexpr int YAMLDocument = 63069;
inline constexpr int WebAssembly = 63070;
inline constexpr int TOMLFile = 63071;
inline constexpr int GNBuildScript = 63072;
inline constexpr int DartSource = 63073;
inline constexpr int RebolScript = 63074;
inline constexpr int SwiftSource = 63075;
inline constexpr int TypeScript = 63076;
inline constexpr int ANSYSAPDL = 63077;
inline constexpr int ABAQUS = 63078;
inline constexpr int Blockdiag = 63079;
inline constexpr int CSVFile = 63080;
inline constexpr int NimScript = 63081;
inline constexpr int ZigSource = 63082;
inline constexpr int OCamlSource = 63083;
inline constexpr int HaskellSource = 63084;
inline constexpr int CangjieSource = 63085;
inline constexpr int WinHexScript = 63086;
inline constexpr int AviSynthScript = 63087;
inline constexpr int Markdown = 63092;
inline constexpr int CoffeeScript = 63094;
inline constexpr int AutoHotkeyScript = 63095;
// The numbers jump here from 63095 to 63196, so a table sized by the count of names would be too
// small to index by id.
inline constexpr int ANSIArt = 63196;
// This is a separate id from TextFile, so a test for 63000 alone does not match it. Code that
// treats both alike has to name both.
inline constexpr int SecondTextFile = 63197;
} // namespace SchemeId

namespace LexerId {
// These are compared with SchemeFacts::lexerId, whose default of 0 matches none of them. A lexer's
// number says nothing about the scheme id: the two sets of values do not overlap, so a mixed-up
// comparison is simply false and gives no other sign.
inline constexpr int Python = 2;
inline constexpr int Cpp = 3;
inline constexpr int Html = 4;
inline constexpr int VisualBasic = 8;
inline constexpr int Diff = 16;
inline constexpr int Ruby = 22;
inline constexpr int Fortran = 36;
inline constexpr int Css = 38;
inline constexpr int Verilog = 56;
inline constexpr int Vhdl = 64;
inline constexpr int Php = 69;
inline constexpr int Rebol = 71;
inline constexpr int Inno = 76;
inline constexpr int Rust = 111;
inline constexpr int Json = 120;
inline constexpr int Julia = 133;
inline constexpr int Smali = 205;
inline constexpr int JavaScript = 211;
inline constexpr int Csv = 223;
} // namespace LexerId

namespace SubScheme {
// These are values for SchemeFacts::subSchemeCommand, where 0 means no refinement. Each must stay
// positive and nonzero because Fits uses the sign to tell "only this" from "all but this". Negated
// they go below -32768, so a table entry that holds one needs a type wider than 16 bits.
inline constexpr int Scss = 40704;
inline constexpr int Less = 40705;
inline constexpr int Hss = 40706;
inline constexpr int Octave = 40724;
inline constexpr int Scilab = 40725;
inline constexpr int CShell = 40727;
inline constexpr int M4 = 40728;

// Whether a table entry's refinement fits the scheme's: 0 fits any, a
// positive one only itself, a negative one any but the one it negates.
constexpr bool Fits(int wanted, int actual) noexcept {
    // With Scss as 40704, Fits(40704, 40704) is true and Fits(40704, 0) is false. Fits(-40704,
    // 40705) and Fits(-40704, 0) are both true, so a negative entry also accepts a scheme without
    // refinement; only an actual value of 40704 fails it.
    return wanted == 0 || (wanted > 0 ? actual == wanted : actual != -wanted);
}
} // namespace SubScheme

} // namespace Korvelin::Commands
