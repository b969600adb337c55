// The per-user, per-version data folder and the files the program carries
// as resources (the file browser, language libraries), written out there
// when they are needed.
#pragma once

#include <windows.h>

#include <string>

namespace Korvelin::App {

// The per-user, per-version data folder, made when missing; empty when it cannot be made.
std::wstring GetVersionDataFolder();

// Writes a carried RCDATA resource of the program to a file unless a file of its size is there.
bool WriteResourceToFile(UINT resourceId, const std::wstring &path);

} // namespace Korvelin::App
