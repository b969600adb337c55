// The scheme menu's items are numbered twice: in the resource header the menus
// are compiled from, and as the scheme engine's commands, which cannot see the
// resources. This file ties the two at compile time, so that a number changed
// on one side only stops the build.
#include "app/resources/CommandIds.h"
#include "app/win32/base/CommandIdTies.h"
#include "schemes/table/SchemeCommands.h"

#include <cstddef>
#include <iterator>

namespace Korvelin::App {

namespace {

namespace Cmd = Schemes::SchemeCommand;

// One row for each scheme menu item, the resource header's number beside the engine's. The rows
// stand in the order of their ids, because the check below walks them from the first id on. A new
// item therefore needs its number in both headers and a row at the matching place here; if it goes
// at the end, the last id has to be raised on both sides too. The named fields show which number
// comes from which header.
constexpr CommandIdTie SchemeMenuTies[] = {
    {.resource = CMD_SCHEME_ITEM_TEXT_FILE, .own = Cmd::TextFile},
    {.resource = CMD_SCHEME_ITEM_SECOND_TEXT_FILE, .own = Cmd::SecondTextFile},
    {.resource = CMD_SCHEME_ITEM_CSV_FILE, .own = Cmd::CsvFile},
    {.resource = CMD_SCHEME_ITEM_CSS, .own = Cmd::Css},
    {.resource = CMD_SCHEME_ITEM_SCSS, .own = Cmd::Scss},
    {.resource = CMD_SCHEME_ITEM_LESS, .own = Cmd::Less},
    {.resource = CMD_SCHEME_ITEM_HSS, .own = Cmd::Hss},
    {.resource = CMD_SCHEME_ITEM_JAVASCRIPT, .own = Cmd::JavaScript},
    {.resource = CMD_SCHEME_ITEM_JAVASCRIPT_JSX, .own = Cmd::JavaScriptJsx},
    {.resource = CMD_SCHEME_ITEM_TYPESCRIPT, .own = Cmd::TypeScript},
    {.resource = CMD_SCHEME_ITEM_TYPESCRIPT_TSX, .own = Cmd::TypeScriptTsx},
    {.resource = CMD_SCHEME_ITEM_WEB_HTML, .own = Cmd::WebHtml},
    {.resource = CMD_SCHEME_ITEM_WEB_ASPNET_CSHARP, .own = Cmd::WebAspNetCSharp},
    {.resource = CMD_SCHEME_ITEM_WEB_ASPNET_VB, .own = Cmd::WebAspNetVb},
    {.resource = CMD_SCHEME_ITEM_WEB_ASP_VBSCRIPT, .own = Cmd::WebAspVbScript},
    {.resource = CMD_SCHEME_ITEM_WEB_ASP_JSCRIPT, .own = Cmd::WebAspJScript},
    {.resource = CMD_SCHEME_ITEM_WEB_JSP, .own = Cmd::WebJsp},
    {.resource = CMD_SCHEME_ITEM_WEB_JSPX, .own = Cmd::WebJspx},
    {.resource = CMD_SCHEME_ITEM_PHP, .own = Cmd::Php},
    {.resource = CMD_SCHEME_ITEM_MARKDOWN, .own = Cmd::Markdown},
    {.resource = CMD_SCHEME_ITEM_MARKDOWN_GITLAB, .own = Cmd::MarkdownGitLab},
    {.resource = CMD_SCHEME_ITEM_MARKDOWN_PANDOC, .own = Cmd::MarkdownPandoc},
    {.resource = CMD_SCHEME_ITEM_MATHEMATICA, .own = Cmd::Mathematica},
    {.resource = CMD_SCHEME_ITEM_MATLAB, .own = Cmd::Matlab},
    {.resource = CMD_SCHEME_ITEM_OCTAVE, .own = Cmd::Octave},
    {.resource = CMD_SCHEME_ITEM_SCILAB, .own = Cmd::Scilab},
    {.resource = CMD_SCHEME_ITEM_SHELL_SCRIPT, .own = Cmd::ShellScript},
    {.resource = CMD_SCHEME_ITEM_C_SHELL, .own = Cmd::CShell},
    {.resource = CMD_SCHEME_ITEM_M4_MACRO, .own = Cmd::M4Macro},
    {.resource = CMD_SCHEME_ITEM_XML_DOCUMENT, .own = Cmd::XmlDocument},
    {.resource = CMD_SCHEME_ITEM_XML_SCHEMA, .own = Cmd::XmlSchema},
    {.resource = CMD_SCHEME_ITEM_XSLT_STYLESHEET, .own = Cmd::XsltStylesheet},
    {.resource = CMD_SCHEME_ITEM_XML_DTD, .own = Cmd::XmlDtd},
    {.resource = CMD_SCHEME_ITEM_PROPERTY_LIST, .own = Cmd::PropertyList},
    {.resource = CMD_SCHEME_ITEM_SVG_DOCUMENT, .own = Cmd::SvgDocument},
    {.resource = CMD_SCHEME_ITEM_VISUAL_BASIC, .own = Cmd::VisualBasic},
    {.resource = CMD_SCHEME_ITEM_VBA_VB6, .own = Cmd::VbaVb6},
    {.resource = CMD_SCHEME_ITEM_VBSCRIPT, .own = Cmd::VbScript},
    {.resource = CMD_SCHEME_ITEM_APACHE_CONFIG, .own = Cmd::ApacheConfig},
};

// Every id of the range once, in order, the same on both sides.
constexpr bool SchemeMenuIdsAgree() {
    // The ends of the range are compared first, then the number of rows, then the rows themselves.
    // Both ends belong to the range, hence the + 1: the 39 rows above require Cmd::Last to be
    // Cmd::First + 38. Without the count, raising the last id on both sides and forgetting the row
    // would leave an id that no row ties.
    return CMD_SCHEME_FIRST == Cmd::First && CMD_SCHEME_LAST == Cmd::Last &&
           std::size(SchemeMenuTies) == static_cast<std::size_t>(Cmd::Last - Cmd::First + 1) &&
           TiedIdsRunFrom(SchemeMenuTies, Cmd::First);
}

// Evaluated by the compiler alone, so the check costs nothing when the program runs. The message
// names the two headers to compare when the build stops here.
static_assert(SchemeMenuIdsAgree(), "the scheme menu ids of CommandIds.h and SchemeCommands.h differ");

} // namespace

} // namespace Korvelin::App
