// What the program and its evaluation child send each other through their
// pipes: the request is the expression's UTF-16 units; the reply opens with
// one byte that tells whether the engine started the script, sent as it
// starts it (the parent counts the time limit from then), followed by a
// header of the outcome's kind, error line and column and the two text
// lengths, then those texts. Both ends are the same program, so the units
// are the machine's own order; a reply that does not add up is refused.
#pragma once

#include "platform/ScriptEvaluator.h"

#include <optional>
#include <string>
#include <string_view>

namespace Tessera::Platform {

std::string EncodeScriptRequest(std::u16string_view text);
std::optional<std::u16string> DecodeScriptRequest(std::string_view bytes);

// The reply's first byte, and back: nullopt for a byte that is neither.
char EncodeScriptStart(bool started);
std::optional<bool> DecodeScriptStart(char byte);

// The rest of the reply.
std::string EncodeScriptOutcome(const ScriptOutcome &outcome);
std::optional<ScriptOutcome> DecodeScriptOutcome(std::string_view bytes);

} // namespace Tessera::Platform
