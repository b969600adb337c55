// Keyword lists of the "js", "haxe", "groovy", "cj" and "asymptote" lexers
// as their schemes fill them (list index, words), for benchmarks and for
// comparing with other highlighters.
#pragma once

#include "LexKeywordsPython.h"

namespace Korvelin::Bench {

// Feeds five lexers with constant word lists, which StoreOwnKeywordLists picks by name and, for
// "js", by dialect. JavaScript and TypeScript share two word macros, this one and the class names
// below, and TypeScript adds its own words to both. They are macros because the compiler joins
// adjacent string literals, but not a constant pointer and a literal. Both are undefined after the
// last table, so they don't reach files that include this header, while the arrays keep the
// expanded text.
#define KORVELIN_BENCH_JS_KEYWORDS                                                                                     \
    "async await break case catch class const continue debugger default delete do else extends false finally for "     \
    "function get if in instanceof let new null of return set static super switch this throw true try typeof var "     \
    "void while with yield"

// Ends without a space, as the macro above does, so text added to it must start with one: "
// Partial" gives "WeakSet Partial", while "Partial" would fuse into "WeakSetPartial" and lose both
// words.
#define KORVELIN_BENCH_JS_CLASSES                                                                                      \
    "AggregateError Array ArrayBuffer Atomics BigInt BigInt64Array BigUint64Array Boolean DataView Date Error "        \
    "EvalError FinalizationRegistry Float32Array Float64Array Function Int16Array Int32Array Int8Array Intl JSON Map " \
    "Math Number Object Promise Proxy RangeError ReferenceError Reflect RegExp Set SharedArrayBuffer String Symbol "   \
    "SyntaxError TypeError URIError Uint16Array Uint32Array Uint8Array Uint8ClampedArray WeakMap WeakRef WeakSet"

// Serves "js" for dialects other than 2 and 3, the empty one included. Its rows go to lists 0, 1,
// 2, 3 and 6, so lists 4 and 5 get no store call. List 1 holds words that older ECMAScript
// editions reserved, such as goto and transient.
inline constexpr LexKeywordList JavaScriptKeywordLists[] = {
    {0, KORVELIN_BENCH_JS_KEYWORDS},
    {1, "abstract boolean byte char double enum final float goto implements int interface long native package "
        "private protected public short synchronized throws transient volatile"},
    {2, "as export from import require"},
    {3, KORVELIN_BENCH_JS_CLASSES},
    {6, "Infinity NaN globalThis undefined"},
};

// Serves dialects 2 and 3, whose table rows must stay ahead of the null "js" row, as the first
// match wins. The shared class names go to list 4 here, not to 3 as for JavaScript, and void is in
// both list 0, through the macro, and list 1.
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

// List 1 holds the conditional compilation words without their # sign, so else and if stand there
// as well as in list 0. Case alone separates dynamic in list 0 from Dynamic in list 2.
inline constexpr LexKeywordList HaxeKeywordLists[] = {
    {0, "abstract break case cast catch class continue default do dynamic else enum extends extern false final for "
        "function if implements import in inline interface macro new null operator overload override package private "
        "public return static super switch this throw true try typedef untyped using var while"},
    {1, "else elseif end error if"},
    {2, "Any Array Bool Class Date Dynamic EReg Enum Float Int IntIterator Lambda List Map Math Null Reflect Std "
        "String StringBuf StringTools Sys Type UInt Void Xml"},
    {3, "Iterable Iterator KeyValueIterable KeyValueIterator"},
    {4, "ValueType XmlType"},
};

// An index has meaning only within its own lexer: list 3 holds classes here, but Iterable and
// Iterator for Haxe, which Groovy keeps in list 4 with other interfaces. The space is the
// separator, so non-sealed is one word.
inline constexpr LexKeywordList GroovyKeywordLists[] = {
    {0, "abstract as assert break case catch class const continue def default do else enum extends false final "
        "finally for goto if implements import in instanceof interface it native new non-sealed null package "
        "permits private protected public record return sealed static strictfp super switch synchronized this "
        "threadsafe throw throws trait transient true try var void volatile while yield"},
    {1, "boolean byte char double float int long short void"},
    {3, "ArrayList BigDecimal BigInteger Boolean Byte Character Class Closure Date Double Exception File Float "
        "GString HashMap HashSet Integer LinkedHashMap LinkedList Long Math Number Object Pattern Short String "
        "StringBuilder System Thread"},
    {4, "Collection Comparable Comparator Iterable Iterator List Map Runnable Set"},
    {5, "ElementType RetentionPolicy TimeUnit"},
};

// A row's position is not its list index: list 2 is skipped, so the third row is stored as 3 and
// the seventh as 7. The type This is in list 1, the keyword this in list 0.
inline constexpr LexKeywordList CangjieKeywordLists[] = {
    {0, "abstract as break case catch class const continue do else enum extend false finally for foreign from func "
        "if import in init inout interface is let macro main match mut open operator override package private "
        "prop protected public quote redef return sealed spawn static struct super synchronized this throw true try "
        "type unsafe var where while"},
    {1, "Bool Float16 Float32 Float64 Int16 Int32 Int64 Int8 IntNative Nothing Rune This UInt16 UInt32 UInt64 UInt8 "
        "UIntNative Unit VArray"},
    {3, "Annotation"},
    {4, "ArrayList Exception HashMap HashSet Object String StringBuilder"},
    {5, "Array Duration Range"},
    {6, "Collection Comparable Equatable Hashable Iterable ToString"},
    {7, "Option Ordering"},
};

// Path-building words such as controls, cycle and tension count as keywords in list 0, and list 3
// mixes constants like pi with the predefined currentpen and currentpicture.
inline constexpr LexKeywordList AsymptoteKeywordLists[] = {
    {0, "and as access break controls continue cycle default delete do else explicit for from if import include "
        "new operator private public quote return static struct tension this typedef unravel while"},
    {1, "bool bool3 bounds file frame guide int marginT pair path path3 pen picture real string transform triple "
        "void"},
    {2, "arrowbar filltype label position projection revolution surface"},
    {3, "black blue currentpen currentpicture cyan false green infinity magenta nullpath pi red true white yellow"},
};

#undef KORVELIN_BENCH_JS_CLASSES
#undef KORVELIN_BENCH_JS_KEYWORDS

} // namespace Korvelin::Bench
