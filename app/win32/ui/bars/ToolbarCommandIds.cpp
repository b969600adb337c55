// The toolbar's commands are numbered twice: in the resource header the
// button texts are compiled from, and in the button table, which cannot see
// the resources. This file ties the two at compile time, so that a number
// changed on one side only stops the build.
#include "app/core/shell/ToolbarLayout.h"
#include "app/resources/CommandIds.h"
#include "app/win32/base/CommandIdTies.h"

#include <cstddef>
#include <iterator>

namespace Korvelin::App {

namespace {

namespace Cmd = ToolbarCommand;

constexpr CommandIdTie ToolbarCommandTies[] = {
    {.resource = CMD_TOOLBAR_NEW, .own = Cmd::New},
    {.resource = CMD_TOOLBAR_OPEN, .own = Cmd::Open},
    {.resource = CMD_TOOLBAR_BROWSE, .own = Cmd::Browse},
    {.resource = CMD_TOOLBAR_SAVE, .own = Cmd::Save},
    {.resource = CMD_TOOLBAR_UNDO, .own = Cmd::Undo},
    {.resource = CMD_TOOLBAR_REDO, .own = Cmd::Redo},
    {.resource = CMD_TOOLBAR_CUT, .own = Cmd::Cut},
    {.resource = CMD_TOOLBAR_COPY, .own = Cmd::Copy},
    {.resource = CMD_TOOLBAR_PASTE, .own = Cmd::Paste},
    {.resource = CMD_TOOLBAR_FIND, .own = Cmd::Find},
    {.resource = CMD_TOOLBAR_REPLACE, .own = Cmd::Replace},
    {.resource = CMD_TOOLBAR_WORD_WRAP, .own = Cmd::WordWrap},
    {.resource = CMD_TOOLBAR_ZOOM_IN, .own = Cmd::ZoomIn},
    {.resource = CMD_TOOLBAR_ZOOM_OUT, .own = Cmd::ZoomOut},
    {.resource = CMD_TOOLBAR_SELECT_SCHEME, .own = Cmd::SelectScheme},
    {.resource = CMD_TOOLBAR_CUSTOMIZE_SCHEMES, .own = Cmd::CustomizeSchemes},
    {.resource = CMD_TOOLBAR_EXIT, .own = Cmd::Exit},
    {.resource = CMD_TOOLBAR_SAVE_AS, .own = Cmd::SaveAs},
    {.resource = CMD_TOOLBAR_SAVE_COPY, .own = Cmd::SaveCopy},
    {.resource = CMD_TOOLBAR_DELETE, .own = Cmd::Delete},
    {.resource = CMD_TOOLBAR_PRINT, .own = Cmd::Print},
    {.resource = CMD_TOOLBAR_FAVORITES, .own = Cmd::Favorites},
    {.resource = CMD_TOOLBAR_ADD_TO_FAVORITES, .own = Cmd::AddToFavorites},
    {.resource = CMD_TOOLBAR_TOGGLE_FOLDS, .own = Cmd::ToggleFolds},
    {.resource = CMD_TOOLBAR_EXECUTE_DOCUMENT, .own = Cmd::ExecuteDocument},
    {.resource = CMD_TOOLBAR_ALWAYS_ON_TOP, .own = Cmd::AlwaysOnTop},
    {.resource = CMD_TOOLBAR_NEW_WINDOW, .own = Cmd::NewWindow},
};

// Every button row's command once, in row order, the same on both sides.
constexpr bool ToolbarCommandIdsAgree() {
    return std::size(ToolbarCommandTies) == static_cast<std::size_t>(ToolbarRowCount - 1) &&
           TiedIdsRunFrom(ToolbarCommandTies, FirstToolbarCommand);
}

static_assert(ToolbarCommandIdsAgree(), "the toolbar command ids of CommandIds.h and ToolbarLayout.h differ");

} // namespace

} // namespace Korvelin::App
