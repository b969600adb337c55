// The handlers of the text conversion commands (Edit > Convert and Special,
// Tools > Web, Base64 and Transliterate, the number keys), in the dispatch
// table's form.
#pragma once

#include <windows.h>

namespace Korvelin::App {

// The twenty conversions of the component's case mapping, under the busy cursor.
void ConvertTextCommand(HWND window, int command, LPARAM lParam);
// URL Encode, URL Component Encode and URL Decode.
void UrlCommand(HWND window, int command, LPARAM lParam);
// Show Hex Code, under the busy cursor.
void ShowHexCodeCommand(HWND window, int command, LPARAM lParam);
void ShowCharacterInfoCommand(HWND window, int command, LPARAM lParam);
// The three Base64 encodings and the two decodings, under the busy cursor.
void Base64Command(HWND window, int command, LPARAM lParam);
// To Binary, To Decimal, To Octet and To Hexadecimal.
void NumberBaseCommand(HWND window, int command, LPARAM lParam);
// Increase and Decrease of a selected number.
void StepNumberCommand(HWND window, int command, LPARAM lParam);

} // namespace Korvelin::App
