// The style ranges of the page lexer (web pages, XML, PHP): each language a
// page embeds has its styles in a range of its own, in this order.
#pragma once

namespace Korvelin::Commands::PageStyle {

inline constexpr int CData = 15;
inline constexpr int FirstSgml = 21;
inline constexpr int LastSgml = 39;
inline constexpr int FirstVbScript = 40; // the VBScript default style
inline constexpr int LastVbScript = 46;
inline constexpr int FirstJavaScript = 47;
inline constexpr int LastJavaScript = 93;
inline constexpr int FirstCss = 94;
inline constexpr int LastCss = 125;
inline constexpr int FirstPhp = 126; // to the last style

} // namespace Korvelin::Commands::PageStyle
