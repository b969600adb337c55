// Keyword lists of the "js" lexer as the JavaScript and TypeScript schemes
// fill them (list index, words), for benchmarks and for comparing with other
// highlighters.
#pragma once

#include "LexKeywordsPython.h"

namespace Korvelin::Bench {

#define KORVELIN_BENCH_JS_KEYWORDS                                                                                     \
    "async await break case catch class const continue debugger default delete do else extends false finally for "     \
    "function get if in instanceof let new null of return set static super switch this throw true try typeof var "     \
    "void while with yield"

#define KORVELIN_BENCH_JS_CLASSES                                                                                      \
    "AggregateError Array ArrayBuffer Atomics BigInt BigInt64Array BigUint64Array Boolean DataView Date Error "        \
    "EvalError FinalizationRegistry Float32Array Float64Array Function Int16Array Int32Array Int8Array Intl JSON Map " \
    "Math Number Object Promise Proxy RangeError ReferenceError Reflect RegExp Set SharedArrayBuffer String Symbol "   \
    "SyntaxError TypeError URIError Uint16Array Uint32Array Uint8Array Uint8ClampedArray WeakMap WeakRef WeakSet"

inline constexpr LexKeywordList JavaScriptKeywordLists[] = {
    {0, KORVELIN_BENCH_JS_KEYWORDS},
    {1, "abstract boolean byte char double enum final float goto implements int interface long native package "
        "private protected public short synchronized throws transient volatile"},
    {2, "as export from import require"},
    {3, KORVELIN_BENCH_JS_CLASSES},
    {6, "Infinity NaN globalThis undefined"},
};

inline constexpr LexKeywordList TypeScriptKeywordLists[] = {
    {0, KORVELIN_BENCH_JS_KEYWORDS " abstract accessor asserts declare enum implements infer interface is keyof "
                                   "module namespace override private protected public readonly satisfies type "
                                   "unique"},
    {1, "any bigint boolean never number object string symbol unknown void"},
    {2, "as export from import require"},
    {4, KORVELIN_BENCH_JS_CLASSES " Partial Readonly Record Pick Omit Exclude Extract NonNullable ReturnType "
                                  "Parameters InstanceType Required Awaited Iterable Iterator PromiseLike "
                                  "ReadonlyArray"},
    {6, "Infinity NaN globalThis undefined"},
};

#undef KORVELIN_BENCH_JS_CLASSES
#undef KORVELIN_BENCH_JS_KEYWORDS

} // namespace Korvelin::Bench
