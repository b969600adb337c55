// The records the undo history keeps per action and hands out per undo or redo.
#pragma once

#include <cstdint>

#include "document/basics/Positions.h"

namespace Tessera::Internal {

// Kind of an undo action. Restored histories may carry any byte here; only these
// three have a meaning to the text storage.
enum class UndoActionType : unsigned char {
    insert = 0,    // text was inserted
    remove = 1,    // text was removed
    container = 2, // a token recorded by the container; changes no text
};

// One stored action: 2 bytes. When mayCoalesce is 1, the next action belongs to
// the same undo step as this one.
struct UndoAction {
    UndoActionType type = UndoActionType::insert;
    unsigned char mayCoalesce = 0;
};
static_assert(sizeof(UndoAction) == 2);

// The type word of an action as read out and restored: type in bits 0-7,
// may-coalesce in bit 8.
constexpr int UndoTypeWord(UndoAction action) noexcept {
    return static_cast<int>(action.type) | (action.mayCoalesce ? 0x100 : 0);
}

// One action handed out for undoing or redoing it. text points into the undo
// history's text pool (valid until the history next changes) and is null when
// length is 0. For a container action, position is the container's token.
struct UndoActionRecord {
    UndoActionType type = UndoActionType::container;
    unsigned char mayCoalesce = 0;
    Position position = 0;
    const char *text = nullptr;
    Position length = 0;
};

} // namespace Tessera::Internal
