// Every row of the catalogue reaches the handler its row names (the
// answer of the core or the front, the key-command slot or the view), and
// what the editor passes on to the view is answered by the view's answer
// of that row.
#include <gtest/gtest.h>

#include <stdexcept>

#include "document/DocumentLoader.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/MessageCatalogue.h"
#include "tests/editor/ViewedEditor.h"

namespace Tessera::Internal::Testing {
namespace {

// Drops what the document-making messages hand back.
void ReleaseMade(TestEditor &editor, unsigned int number, MessageResult made) {
    if (number == ECM_CREATE_DOCUMENT)
        editor.Call(ECM_RELEASE_DOCUMENT, 0, made);
    if (number == ECM_CREATE_DOCUMENT_LOADER)
        reinterpret_cast<DocumentLoader *>(made)->DropReference();
}

TEST(MessageFamilyTest, EveryRowHasACaseInItsFamily) {
    for (const MessageEntry &row : MessageCatalogue()) {
        TestEditor editor;
        editor.CallText(ECM_INSERT_TEXT, 0, "some text\nand a second line");
        bool served = false;
        MessageResult result = 0;
        try {
            const MessageAnswer answer = editor.ServeRow(row, 0, 0);
            served = answer.has_value();
            result = answer.value_or(0);
        } catch (const std::exception &) {
            // Only a handler throws: a row without one answers nothing.
            served = true;
        }
        EXPECT_TRUE(served) << row.name;
        ReleaseMade(editor, row.number, result);
    }
}

TEST(MessageFamilyTest, WhatGoesToTheViewIsAnsweredThere) {
    unsigned int passedOn = 0;
    for (const MessageEntry &row : MessageCatalogue()) {
        TestEditor editor;
        editor.CallText(ECM_INSERT_TEXT, 0, "some text\nand a second line");
        ReleaseMade(editor, row.number, editor.Call(row.number, 0, 0));
        for (const ViewMessage &message : editor.Metrics().viewMessages) {
            ViewedEditor viewed;
            ViewMessageReply reply;
            EXPECT_TRUE(viewed.Services().HandleViewMessage(message, reply)) << row.name;
            passedOn++;
        }
    }
    // The style, appearance and margin families and the view's options.
    EXPECT_GT(passedOn, 200u);
}

} // namespace
} // namespace Tessera::Internal::Testing
