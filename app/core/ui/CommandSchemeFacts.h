// The plain record of the current scheme that the completion, auto-insert
// and comment commands take, filled from the scheme table and class sets.
#pragma once

#include "commands/format/CodeFormatLanguage.h"
#include "commands/scheme/SchemeFacts.h"
#include "schemes/classes/StyleClassSets.h"
#include "schemes/table/SchemeRecord.h"

#include <optional>

namespace Korvelin::App {

// The tab settings in force for the document (its file variables or the scheme's).
struct CommandTabSettings {
    int tabWidth = 4;
    int indentWidth = 4;
    bool tabsAsSpaces = false;
    bool tabIndents = true;
};

Commands::SchemeFacts CommandSchemeFacts(const Schemes::SchemeRecord &scheme, const Schemes::StyleClassSets &sets,
                                         int subSchemeCommand, const CommandTabSettings &tabs);

// The record of a built-in scheme with its own class sets.
Commands::SchemeFacts BuiltinCommandSchemeFacts(int builtinIndex, int subSchemeCommand = 0,
                                                const CommandTabSettings &tabs = {});

// What compress and pretty-print read of a scheme; nullopt for a scheme that
// does not offer them.
std::optional<Commands::CodeFormatLanguage> CodeFormatLanguageOf(const Schemes::SchemeRecord &scheme);

} // namespace Korvelin::App
