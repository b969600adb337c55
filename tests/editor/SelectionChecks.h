// Checks shared by the random tests: every caret and anchor inside the
// text and on a character boundary, the display-line map in step with the
// document, the top line within its limits.
#pragma once

#include <gtest/gtest.h>

#include "document/TextDocument.h"
#include "tests/editor/TestHost.h"

namespace Tessera::Internal::Testing {

inline bool OnCharacterBoundary(TextDocument &document, Position position) {
    if (position < 0 || position > document.Length())
        return false;
    if (position == document.Length())
        return true;
    const unsigned char byte = static_cast<unsigned char>(document.ByteAt(position));
    return byte < 0x80 || byte >= 0xC0;
}

inline void CheckEditor(TestEditor &editor, int step) {
    TextDocument &document = *editor.document;
    ASSERT_EQ(editor.displayLines->DocumentLineCount(), document.LineCount()) << "step " << step;
    editor.displayLines->CheckInvariants();
    ASSERT_LT(editor.selection.MainIndex(), editor.selection.RangeCount());
    for (std::size_t i = 0; i < editor.selection.RangeCount(); i++) {
        const CaretRange &range = editor.selection.RangeByIndexConst(i);
        ASSERT_TRUE(OnCharacterBoundary(document, range.caret.position))
            << "step " << step << " range " << i << " caret " << range.caret.position;
        ASSERT_TRUE(OnCharacterBoundary(document, range.anchor.position))
            << "step " << step << " range " << i << " anchor " << range.anchor.position;
        ASSERT_GE(range.caret.virtualSpace, 0);
        ASSERT_GE(range.anchor.virtualSpace, 0);
    }
    const MessageResult caret = editor.Call(ECM_GET_CURRENT_POS);
    ASSERT_TRUE(OnCharacterBoundary(document, caret)) << "step " << step;
    ASSERT_GE(editor.topLine.Value(), 0);
    ASSERT_LE(editor.topLine, editor.MaxTopLine()) << "step " << step;
}

} // namespace Tessera::Internal::Testing
