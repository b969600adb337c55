#include "app/core/ui/SchemeMenuCheck.h"

#include "schemes/table/SchemeCommands.h"

namespace Korvelin::App {

namespace {

namespace Cmd = Schemes::SchemeCommand;

struct SchemeMenuRow {
    int schemeStringId;
    SchemeMenuItem item;
};

// Schemes that more than one item of the Scheme menu can stand for. The plain
// text schemes, CSV and Markdown are checked without being remembered: their
// item adds nothing to the scheme, and remembering it would change how the
// scheme is applied the next time.
constexpr SchemeMenuRow SchemeMenuRows[] = {
    {.schemeStringId = 63000, .item = {.command = Cmd::TextFile, .remember = false}},
    {.schemeStringId = 63004, .item = {.command = Cmd::JavaScript, .remember = true}},
    {.schemeStringId = 63021, .item = {.command = Cmd::VisualBasic, .remember = true}},
    {.schemeStringId = 63025, .item = {.command = Cmd::XmlDocument, .remember = true}},
    {.schemeStringId = 63026, .item = {.command = Cmd::WebHtml, .remember = true}},
    {.schemeStringId = 63027, .item = {.command = Cmd::Css, .remember = true}},
    {.schemeStringId = 63030, .item = {.command = Cmd::VbScript, .remember = true}},
    {.schemeStringId = 63037, .item = {.command = Cmd::ShellScript, .remember = true}},
    {.schemeStringId = 63040, .item = {.command = Cmd::Matlab, .remember = true}},
    {.schemeStringId = 63061, .item = {.command = Cmd::Octave, .remember = true}},
    {.schemeStringId = 63062, .item = {.command = Cmd::Scilab, .remember = true}},
    {.schemeStringId = 63064, .item = {.command = Cmd::Mathematica, .remember = true}},
    {.schemeStringId = 63076, .item = {.command = Cmd::TypeScript, .remember = true}},
    {.schemeStringId = 63080, .item = {.command = Cmd::CsvFile, .remember = false}},
    {.schemeStringId = 63092, .item = {.command = Cmd::Markdown, .remember = false}},
    {.schemeStringId = 63197, .item = {.command = Cmd::SecondTextFile, .remember = false}},
};

} // namespace

SchemeMenuItem SchemeMenuItemForScheme(int schemeStringId) noexcept {
    for (const SchemeMenuRow &row : SchemeMenuRows) {
        if (row.schemeStringId == schemeStringId)
            return row.item;
    }
    return {};
}

int CheckedSchemeMenuCommand(int &remembered, int schemeStringId) noexcept {
    if (remembered == 0) {
        const SchemeMenuItem item = SchemeMenuItemForScheme(schemeStringId);
        if (item.remember)
            remembered = item.command;
        return item.command;
    }
    return remembered >= Cmd::First && remembered <= Cmd::Last ? remembered : 0;
}

} // namespace Korvelin::App
