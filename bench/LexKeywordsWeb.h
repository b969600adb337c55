// Keyword lists of the "json" and "css" lexers as their schemes fill them
// (list index, words), for benchmarks and for comparing with other
// highlighters.
#pragma once

#include "LexKeywordsPython.h"

namespace Korvelin::Bench {

// Gives the "json" and "css" lexers their words: a single list for JSON, and five for CSS, divided
// by the kind of name. StoreOwnKeywordLists makes one store call for JSON, with index 0, and five
// for CSS, with 0 to 4. Infinity and NaN are not values in standard JSON, but they share the list
// with false, null and true, so the lexer gets one set for them all. Even with one row this stays
// an array, because the table in LexKeywords.h takes its count with std::size, which does not
// accept a plain pointer.
inline constexpr LexKeywordList JsonKeywordLists[] = {
    {0, "false null true Infinity NaN"},
};

// Words lack the punctuation that introduces them in a style sheet: list 1 holds at-rules without
// the @, lists 2 and 3 pseudo-classes and pseudo-elements without their colons. One name can
// therefore be in two lists, and its place in the source tells which is meant: container is a
// property in list 0 and an at-rule in list 1, while left and right are properties in list 0 and
// page pseudo-classes in list 2. A ( marks the functional form; host and host( are both listed, as
// CSS has both. List 4 holds math functions, each with its (.
inline constexpr LexKeywordList CssKeywordLists[] = {
    {0, "accent-color align-content align-items align-self all animation animation-delay animation-direction "
        "animation-duration animation-fill-mode animation-iteration-count animation-name animation-play-state "
        "animation-timing-function appearance aspect-ratio backdrop-filter backface-visibility background "
        "background-attachment background-blend-mode background-clip background-color background-image "
        "background-origin background-position background-repeat background-size block-size border "
        "border-block border-block-end border-block-start border-bottom border-bottom-color "
        "border-bottom-left-radius border-bottom-right-radius border-bottom-style border-bottom-width "
        "border-collapse border-color border-image border-inline border-inline-end border-inline-start "
        "border-left border-left-color border-left-style border-left-width border-radius border-right "
        "border-right-color border-right-style border-right-width border-spacing border-style border-top "
        "border-top-color border-top-left-radius border-top-right-radius border-top-style border-top-width "
        "border-width bottom box-shadow box-sizing break-after break-before break-inside caption-side "
        "caret-color clear clip clip-path color color-adjust color-scheme column-count column-gap column-rule "
        "column-span column-width columns contain container content content-visibility counter-increment "
        "counter-reset cursor direction display empty-cells fill filter flex flex-basis flex-direction "
        "flex-flow flex-grow flex-shrink flex-wrap float font font-family font-feature-settings font-kerning "
        "font-size font-size-adjust font-stretch font-style font-variant font-variant-numeric font-weight gap "
        "grid grid-area grid-auto-columns grid-auto-flow grid-auto-rows grid-column grid-column-end "
        "grid-column-start grid-row grid-row-end grid-row-start grid-template grid-template-areas "
        "grid-template-columns grid-template-rows height hyphens image-rendering inline-size inset "
        "inset-block inset-inline isolation justify-content justify-items justify-self left letter-spacing "
        "line-break line-height list-style list-style-image list-style-position list-style-type margin "
        "margin-block margin-block-end margin-block-start margin-bottom margin-inline margin-inline-end "
        "margin-inline-start margin-left margin-right margin-top mask max-block-size max-height "
        "max-inline-size max-width min-block-size min-height min-inline-size min-width mix-blend-mode "
        "object-fit object-position opacity order orphans outline outline-color outline-offset "
        "outline-style outline-width overflow overflow-anchor overflow-wrap overflow-x overflow-y "
        "overscroll-behavior padding padding-block padding-bottom padding-inline padding-left padding-right "
        "padding-top page-break-after page-break-before page-break-inside perspective perspective-origin "
        "place-content place-items place-self pointer-events position print-color-adjust quotes resize right "
        "rotate row-gap scale scroll-behavior scroll-margin scroll-padding scroll-snap-align "
        "scroll-snap-type scrollbar-color scrollbar-width speak stroke stroke-width tab-size table-layout "
        "text-align text-align-last text-decoration text-decoration-color text-decoration-line "
        "text-decoration-style text-decoration-thickness text-indent text-justify text-overflow "
        "text-rendering text-shadow text-transform text-underline-offset top touch-action transform "
        "transform-origin transform-style transition transition-delay transition-duration "
        "transition-property transition-timing-function translate unicode-bidi unicode-range user-select "
        "vertical-align visibility white-space widows width will-change word-break word-spacing word-wrap "
        "writing-mode z-index zoom"},
    {1, "charset container counter-style document font-face font-feature-values import keyframes layer media "
        "namespace page property supports viewport"},
    {2, "active any-link checked default defined disabled empty enabled first first-child first-of-type "
        "focus focus-visible focus-within fullscreen has( host host( hover in-range indeterminate invalid "
        "is( lang( last-child last-of-type left link not( nth-child( nth-last-child( nth-last-of-type( "
        "nth-of-type( only-child only-of-type optional out-of-range placeholder-shown read-only read-write "
        "required right root scope target valid visited where("},
    {3, "after backdrop before cue file-selector-button first-letter first-line marker part( placeholder "
        "selection slotted("},
    {4, "abs( acos( asin( atan( atan2( calc( clamp( cos( exp( hypot( log( max( min( mod( pow( rem( round( "
        "sign( sin( sqrt( tan("},
};

} // namespace Korvelin::Bench
