// The scheme menu commands (40700-40738) that choose a scheme and refine it
// with a sub-scheme (a dialect the lexer is told through "lexer.lang").
#pragma once

namespace Korvelin::Schemes::SchemeCommand {

// First and Last bound the commands for range tests. The numbers between them have no gaps, so
// subtracting First turns a command into an index from 0 to 38: Css, 40703, gives 3. First shares
// its value with TextFile and is not a command of its own.
inline constexpr int First = 40700;
inline constexpr int TextFile = 40700;
inline constexpr int SecondTextFile = 40701;
inline constexpr int CsvFile = 40702;
inline constexpr int Css = 40703;
inline constexpr int Scss = 40704;
inline constexpr int Less = 40705;
inline constexpr int Hss = 40706;
inline constexpr int JavaScript = 40707;
inline constexpr int JavaScriptJsx = 40708;
inline constexpr int TypeScript = 40709;
inline constexpr int TypeScriptTsx = 40710;
inline constexpr int WebHtml = 40711;
inline constexpr int WebAspNetCSharp = 40712;
inline constexpr int WebAspNetVb = 40713;
inline constexpr int WebAspVbScript = 40714;
inline constexpr int WebAspJScript = 40715;
inline constexpr int WebJsp = 40716;
inline constexpr int WebJspx = 40717;
inline constexpr int Php = 40718;
inline constexpr int Markdown = 40719;
inline constexpr int MarkdownGitLab = 40720;
inline constexpr int MarkdownPandoc = 40721;
inline constexpr int Mathematica = 40722;
inline constexpr int Matlab = 40723;
inline constexpr int Octave = 40724;
inline constexpr int Scilab = 40725;
inline constexpr int ShellScript = 40726;
inline constexpr int CShell = 40727;
inline constexpr int M4Macro = 40728;
inline constexpr int XmlDocument = 40729;
inline constexpr int XmlSchema = 40730;
inline constexpr int XsltStylesheet = 40731;
inline constexpr int XmlDtd = 40732;
inline constexpr int PropertyList = 40733;
inline constexpr int SvgDocument = 40734;
inline constexpr int VisualBasic = 40735;
inline constexpr int VbaVb6 = 40736;
inline constexpr int VbScript = 40737;
inline constexpr int ApacheConfig = 40738;
// Last is written out rather than derived from ApacheConfig. A command added as 40739 stays
// outside the range until Last is raised with it, and a number left unused in between would break
// the unbroken run.
inline constexpr int Last = 40738;

} // namespace Korvelin::Schemes::SchemeCommand
