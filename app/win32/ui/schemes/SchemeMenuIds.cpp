// The scheme menu's items are numbered twice: in the resource header the menus
// are compiled from, and as the scheme engine's commands, which cannot see the
// resources. This file ties the two at compile time, so that a number changed
// on one side only stops the build.
#include "app/resources/CommandIds.h"
#include "schemes/choose/SchemeCommands.h"

#include <cstddef>
#include <iterator>

namespace Korvelin::App {

namespace {

namespace Cmd = Schemes::SchemeCommand;

struct SchemeMenuTie {
    int menu;
    int engine;
};

constexpr SchemeMenuTie SchemeMenuTies[] = {
    {.menu = CMD_SCHEME_ITEM_TEXT_FILE, .engine = Cmd::TextFile},
    {.menu = CMD_SCHEME_ITEM_SECOND_TEXT_FILE, .engine = Cmd::SecondTextFile},
    {.menu = CMD_SCHEME_ITEM_CSV_FILE, .engine = Cmd::CsvFile},
    {.menu = CMD_SCHEME_ITEM_CSS, .engine = Cmd::Css},
    {.menu = CMD_SCHEME_ITEM_SCSS, .engine = Cmd::Scss},
    {.menu = CMD_SCHEME_ITEM_LESS, .engine = Cmd::Less},
    {.menu = CMD_SCHEME_ITEM_HSS, .engine = Cmd::Hss},
    {.menu = CMD_SCHEME_ITEM_JAVASCRIPT, .engine = Cmd::JavaScript},
    {.menu = CMD_SCHEME_ITEM_JAVASCRIPT_JSX, .engine = Cmd::JavaScriptJsx},
    {.menu = CMD_SCHEME_ITEM_TYPESCRIPT, .engine = Cmd::TypeScript},
    {.menu = CMD_SCHEME_ITEM_TYPESCRIPT_TSX, .engine = Cmd::TypeScriptTsx},
    {.menu = CMD_SCHEME_ITEM_WEB_HTML, .engine = Cmd::WebHtml},
    {.menu = CMD_SCHEME_ITEM_WEB_ASPNET_CSHARP, .engine = Cmd::WebAspNetCSharp},
    {.menu = CMD_SCHEME_ITEM_WEB_ASPNET_VB, .engine = Cmd::WebAspNetVb},
    {.menu = CMD_SCHEME_ITEM_WEB_ASP_VBSCRIPT, .engine = Cmd::WebAspVbScript},
    {.menu = CMD_SCHEME_ITEM_WEB_ASP_JSCRIPT, .engine = Cmd::WebAspJScript},
    {.menu = CMD_SCHEME_ITEM_WEB_JSP, .engine = Cmd::WebJsp},
    {.menu = CMD_SCHEME_ITEM_WEB_JSPX, .engine = Cmd::WebJspx},
    {.menu = CMD_SCHEME_ITEM_PHP, .engine = Cmd::Php},
    {.menu = CMD_SCHEME_ITEM_MARKDOWN, .engine = Cmd::Markdown},
    {.menu = CMD_SCHEME_ITEM_MARKDOWN_GITLAB, .engine = Cmd::MarkdownGitLab},
    {.menu = CMD_SCHEME_ITEM_MARKDOWN_PANDOC, .engine = Cmd::MarkdownPandoc},
    {.menu = CMD_SCHEME_ITEM_MATHEMATICA, .engine = Cmd::Mathematica},
    {.menu = CMD_SCHEME_ITEM_MATLAB, .engine = Cmd::Matlab},
    {.menu = CMD_SCHEME_ITEM_OCTAVE, .engine = Cmd::Octave},
    {.menu = CMD_SCHEME_ITEM_SCILAB, .engine = Cmd::Scilab},
    {.menu = CMD_SCHEME_ITEM_SHELL_SCRIPT, .engine = Cmd::ShellScript},
    {.menu = CMD_SCHEME_ITEM_C_SHELL, .engine = Cmd::CShell},
    {.menu = CMD_SCHEME_ITEM_M4_MACRO, .engine = Cmd::M4Macro},
    {.menu = CMD_SCHEME_ITEM_XML_DOCUMENT, .engine = Cmd::XmlDocument},
    {.menu = CMD_SCHEME_ITEM_XML_SCHEMA, .engine = Cmd::XmlSchema},
    {.menu = CMD_SCHEME_ITEM_XSLT_STYLESHEET, .engine = Cmd::XsltStylesheet},
    {.menu = CMD_SCHEME_ITEM_XML_DTD, .engine = Cmd::XmlDtd},
    {.menu = CMD_SCHEME_ITEM_PROPERTY_LIST, .engine = Cmd::PropertyList},
    {.menu = CMD_SCHEME_ITEM_SVG_DOCUMENT, .engine = Cmd::SvgDocument},
    {.menu = CMD_SCHEME_ITEM_VISUAL_BASIC, .engine = Cmd::VisualBasic},
    {.menu = CMD_SCHEME_ITEM_VBA_VB6, .engine = Cmd::VbaVb6},
    {.menu = CMD_SCHEME_ITEM_VBSCRIPT, .engine = Cmd::VbScript},
    {.menu = CMD_SCHEME_ITEM_APACHE_CONFIG, .engine = Cmd::ApacheConfig},
};

// Every id of the range once, in order, the same on both sides.
constexpr bool SchemeMenuIdsAgree() {
    if (CMD_SCHEME_FIRST != Cmd::First || CMD_SCHEME_LAST != Cmd::Last)
        return false;
    if (std::size(SchemeMenuTies) != static_cast<std::size_t>(Cmd::Last - Cmd::First + 1))
        return false;
    for (std::size_t i = 0; i < std::size(SchemeMenuTies); i++) {
        const SchemeMenuTie &tie = SchemeMenuTies[i];
        if (tie.menu != tie.engine || tie.menu != Cmd::First + static_cast<int>(i))
            return false;
    }
    return true;
}

static_assert(SchemeMenuIdsAgree(), "the scheme menu ids of CommandIds.h and SchemeCommands.h differ");

} // namespace

} // namespace Korvelin::App
