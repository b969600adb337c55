// A file opened in an editor with the real view as the program opens it,
// styled by the C++ lexer, the view set up as the program sets up its edit
// view when asked: the setup the far-move and edit benchmarks share.
#pragma once

#include <string>

#include "BenchEditor.h"
#include "BenchLexedDocument.h"
#include "BenchRegistry.h"
#include "app/core/settings/SettingsSection.h"
#include "app/core/ui/EditViewSetup.h"
#include "tests/commands/CommandFixture.h"

namespace Korvelin::Bench {

// The program's set-up of its edit view, for a view without a scheme engine.
class BenchSetupServices final : public Korvelin::App::EditViewSetupServices {
public:
    void ApplyWrapIndent(int, int) override {}
    void ApplyLongLineMarkerColor() override {}
    void SetControlCharacterRepresentations(bool) override {}
};

// Sets the view up as the program sets up its edit view (margins, caret
// line, edge, indentation guides), with the layout cache applying a scheme
// sets and wrapping on the thread pool.
inline void SetUpAsTheProgram(Tessera::Internal::Testing::ViewedEditor &editor) {
    using namespace Tessera;
    CommandsTest::EditorCaller caller(editor);
    Korvelin::App::SettingsValues settings;
    BenchSetupServices services;
    Korvelin::App::ConfigureEditView(caller, settings, {}, services);
    editor.Call(ECM_SET_LAYOUT_CACHE, 2);
    editor.forceSerialWrap = false;
}

// Reads the file into a document styled by the C++ lexer (with idle styling
// of everything) and opens it in the editor as the program opens a file, with
// word wrap or without; with program, the view set up as the program sets it
// up first. Returns the document; bytes gets the file's size.
inline Tessera::Internal::TextDocument *OpenStyledFile(Tessera::Internal::Testing::ViewedEditor &editor,
                                                       const std::string &path, bool wrap, bool program,
                                                       long long &bytes) {
    Tessera::Internal::TextDocument *document = nullptr;
    {
        const std::string text = ReadWholeFile(path);
        bytes = static_cast<long long>(text.size());
        document = LoadAsAFile(text);
    }
    AttachCppLexer(document);
    if (program)
        SetUpAsTheProgram(editor);
    OpenAsTheProgramDoes(editor, document, wrap);
    return document;
}

} // namespace Korvelin::Bench
