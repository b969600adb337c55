// The bits of the "SelectOption" setting: how selections are made and where
// the find text comes from. The Settings menu toggles them with four commands
// in the order of the bits.
#pragma once

namespace Korvelin::Commands::SelectOption {

// Several selections may be made with the mouse.
inline constexpr int MultipleSelection = 0x1;
// The selection becomes the find text.
inline constexpr int SelectionAsFindText = 0x2;
// The find dialog opens with the clipboard's text when nothing is selected.
inline constexpr int PasteBufferAsFindText = 0x4;
// Undo and redo bring back the selections of their step.
inline constexpr int UndoRemembersSelection = 0x8;
// How many bits the menu toggles.
inline constexpr int BitCount = 4;

} // namespace Korvelin::Commands::SelectOption
