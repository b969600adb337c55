// The shared entry of Copy as RTF, compress and pretty-print: what reaches the
// clipboard, schemes without the commands, and ranges that do not fit in
// memory, which leave clipboard and document as they were.

#include "commands/format/CopyAsRtfOrReformatCode.h"
#include "tests/commands/format/FormatSchemeFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace Korvelin::CommandsTest {
namespace {

using namespace Tessera;
using Commands::CopyAsRtfOrReformatCode;
using Commands::FormatCommand;

// Keeps a copy of each text before answering, so a test can tell a put that was refused from one
// that was never made. `opens` sets only the answer; a refused text is still recorded.
class RecordingClipboard : public Commands::RtfClipboard {
public:
    bool PutRtf(std::string_view rtf) override {
        puts.emplace_back(rtf);
        return opens;
    }
    std::vector<std::string> puts;
    bool opens = true;
};

// The fixture's editor, failing as a command running out of memory would:
// an allocation failure at one message, or a selection claimed longer than
// any buffer can be.
class FailingCaller : public ComponentCaller {
public:
    // Holds a reference to the wrapped editor, so that editor has to outlive this object.
    FailingCaller(ComponentCaller &editor, unsigned failingMessage, bool hugeSelection)
        : editor(editor), failingMessage(failingMessage), hugeSelection(hugeSelection) {}
    // The throw is checked first, so the failing message never reaches the editor. What is not
    // matched here goes on to the real editor.
    std::intptr_t Call(unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) override {
        if (message == failingMessage)
            throw std::bad_alloc();
        // Both ends are faked together: from 0 to INTPTR_MAX the claimed range is INTPTR_MAX bytes
        // long, while the document itself keeps its few real bytes.
        if (hugeSelection && message == ECM_GET_SELECTION_START)
            return 0;
        if (hugeSelection && message == ECM_GET_SELECTION_END)
            return INTPTR_MAX;
        return editor.Call(message, wParam, lParam);
    }

private:
    ComponentCaller &editor;
    unsigned failingMessage;
    bool hugeSelection;
};

// Has spaces and a comment for compress to drop and several statements on one line for
// pretty-print to split, so either command must change it.
constexpr const char *Script = "if ( a ) { b ( 1 , 2 ) ; } // done\nc = 'x' ;\n";

TEST(CopyAsRtfOrReformatCode, OnlyTheWritersRtfGoesOnTheClipboard) {
    FormatSchemeFixture view(Schemes::BuiltinJavaScript, Script);
    RecordingClipboard clipboard;
    EXPECT_TRUE(CopyAsRtfOrReformatCode(view, FormatCommand::CopyAsRtf, &view.language, {}, clipboard));
    // An assertion that ends the test, because the next lines index the first element.
    ASSERT_EQ(clipboard.puts.size(), 1u);
    EXPECT_EQ(clipboard.puts[0], Commands::SelectionAsRtf(view, {}));
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check.
    EXPECT_EQ(clipboard.puts[0].rfind("{\\rtf1", 0), 0u);
    EXPECT_EQ(view.Text(), Script);

    // A clipboard that cannot be opened, and an empty document.
    clipboard.opens = false;
    EXPECT_FALSE(CopyAsRtfOrReformatCode(view, FormatCommand::CopyAsRtf, nullptr, {}, clipboard));
    FormatSchemeFixture empty(Schemes::BuiltinJavaScript, "");
    // A fresh recorder that accepts puts: a false result then comes from the empty document, not
    // from a refusing clipboard.
    RecordingClipboard untouched;
    EXPECT_FALSE(CopyAsRtfOrReformatCode(empty, FormatCommand::CopyAsRtf, &empty.language, {}, untouched));
    EXPECT_TRUE(untouched.puts.empty());
}

TEST(CopyAsRtfOrReformatCode, CompressAndPrettyPrintNeedASchemeThatOffersThem) {
    // TypeScript and ActionScript share the JavaScript lexer but not the commands.
    for (const auto which : {Schemes::BuiltinTypeScript, Schemes::BuiltinActionScript, Schemes::BuiltinCppSource})
        EXPECT_FALSE(App::CodeFormatLanguageOf(*Schemes::BuiltinSchemes()[which]).has_value()) << which;
    for (const FormatCommand command : {FormatCommand::Compress, FormatCommand::PrettyPrint}) {
        FormatSchemeFixture without(Schemes::BuiltinJavaScript, Script);
        RecordingClipboard clipboard;
        // The document is JavaScript here too; the null language alone makes the command decline.
        EXPECT_FALSE(CopyAsRtfOrReformatCode(without, command, nullptr, {}, clipboard));
        EXPECT_EQ(without.Text(), Script);
        EXPECT_FALSE(without.Call(ECM_CAN_UNDO));

        FormatSchemeFixture with(Schemes::BuiltinJavaScript, Script);
        EXPECT_TRUE(CopyAsRtfOrReformatCode(with, command, &with.language, {}, clipboard));
        EXPECT_NE(with.Text(), Script);
        // The recorder served both calls, so this covers the declined command and the successful
        // one.
        EXPECT_TRUE(clipboard.puts.empty());
    }
}

TEST(CopyAsRtfOrReformatCode, RunningOutOfMemoryLeavesClipboardAndDocumentUntouched) {
    struct Failure {
        const char *what;
        unsigned message;
        bool hugeSelection;
        // Lists the commands the failure is expected to stop; one that never sent the failing
        // message would succeed and break the expectations below.
        std::vector<FormatCommand> commands;
    };
    const std::vector<FormatCommand> all = {FormatCommand::CopyAsRtf, FormatCommand::Compress,
                                            FormatCommand::PrettyPrint};
    const Failure failures[] = {
        {"the styled range cannot be fetched", ECM_GET_STYLED_TEXT_RANGE, false, all},
        {"the RTF tables cannot grow", ECM_STYLE_GET_FONT, false, {FormatCommand::CopyAsRtf}},
        {"a range longer than any buffer", 0, true, all},
    };
    for (const Failure &failure : failures) {
        for (const FormatCommand command : failure.commands) {
            SCOPED_TRACE(failure.what);
            SCOPED_TRACE(static_cast<int>(command));
            FormatSchemeFixture view(Schemes::BuiltinJavaScript, Script);
            FailingCaller failing(view, failure.message, failure.hugeSelection);
            RecordingClipboard clipboard;
            // Starts as true so that a call that throws, and so assigns nothing, also fails the
            // check for false.
            bool changed = true;
            EXPECT_NO_THROW(changed = CopyAsRtfOrReformatCode(failing, command, &view.language, {}, clipboard));
            EXPECT_FALSE(changed);
            EXPECT_TRUE(clipboard.puts.empty());
            // Asks the fixture directly, since going through the failing wrapper could throw or
            // report the faked selection.
            EXPECT_EQ(view.Text(), Script);
            EXPECT_FALSE(view.Call(ECM_CAN_UNDO));
        }
    }
}

} // namespace
} // namespace Korvelin::CommandsTest
