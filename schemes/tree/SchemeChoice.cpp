/*
 * Brings the engine in line with a scheme dialog's result; the default is held as a table index,
 * so a re-sort can leave it pointing at another scheme.
 */
#include "schemes/tree/SchemeChoice.h"

#include "schemes/apply/ApplyScheme.h"

namespace Korvelin::Schemes {

void TakeDefaultScheme(SchemeEngine &engine, int defaultStringId) {
    if (engine.DefaultScheme().stringId == defaultStringId)
        return;
    const SchemeRecord *scheme = engine.table.FindByStringId(defaultStringId);
    engine.defaultSchemeIndex = scheme ? engine.table.IndexOf(*scheme) : BuiltinTextFile;
}

void ApplyChosenScheme(SchemeEngine &engine, const SchemeRecord *previous, int previousSubScheme) {
    const SchemeRecord *scheme = engine.current;
    if (!scheme)
        return;
    if (scheme != previous) {
        // Compares lexers, not records, so every scheme sharing the CSV lexer asks for the options
        // before it is applied.
        if (scheme->lexerId == engine.table.Builtin(BuiltinCsvFile).lexerId)
            engine.host.RunCsvOptionsDialog(engine.csvOptions);
        ApplyScheme(engine, scheme, ApplyMode::Switched);
    } else if (engine.subSchemeCommand != previousSubScheme) {
        ApplyScheme(engine, scheme, ApplyMode::Chosen);
    }
}

} // namespace Korvelin::Schemes
