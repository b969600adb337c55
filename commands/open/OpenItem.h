// Opening what the caret names: a link, an e-mail address, a file (in a new
// editor window, at a line and column when the text gives them), a folder,
// or an anchor of the same HTML document. Whatever could run code or reach
// the network without the user meaning it is asked about first.
#pragma once

#include "commands/shell/CommandShell.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Korvelin::Commands {

namespace ItemAttribute {
inline constexpr std::uint32_t Missing = 0xFFFFFFFF;
inline constexpr std::uint32_t Folder = 0x10;
} // namespace ItemAttribute

// An item and what it is: a file system's attributes, 0 for a
// scheme-relative URL, Missing when it names nothing.
struct ResolvedItem {
    std::uint32_t attributes = ItemAttribute::Missing;
    std::u16string fullPath;
    bool Exists() const { return attributes != ItemAttribute::Missing && attributes != 0; }
    bool IsFolder() const { return Exists() && (attributes & ItemAttribute::Folder) != 0; }
};

// A program or document to start. ownProgram: the editor's own executable,
// the only start that may skip the system's zone checks.
struct ProgramStart {
    std::u16string file;
    std::u16string parameters;
    std::u16string folder;
    bool ownProgram = false;
};

// What opening needs of the system and the shell.
class OpenItemHost {
public:
    virtual ~OpenItemHost() = default;
    // The attributes and full path of an existing file or folder; nullopt when there is none.
    virtual std::optional<ResolvedItem> Probe(std::u16string_view path) = 0;
    // The path made full against the current directory.
    virtual std::u16string FullPath(std::u16string_view path) = 0;
    virtual std::u16string ExpandEnvironment(std::u16string_view text) = 0;
    // The current document's folder; empty for an untitled document.
    virtual std::u16string DocumentFolder() = 0;
    // A file this editor has a scheme for.
    virtual bool HasScheme(std::u16string_view path) = 0;
    // A file type that runs code when opened (programs, installers, shortcuts, scripts).
    virtual bool RunsCode(std::u16string_view path) = 0;
    virtual std::u16string OwnProgram() = 0;
    virtual bool IsHotspotStyle(int style) = 0;
    // Starts a program, or opens a document or address with its registered program.
    virtual void Start(const ProgramStart &start) = 0;
    virtual void ShowInFolder(std::u16string_view path, bool selectItem) = 0;
    virtual void BrowseFolder(std::u16string_view folder) = 0;
};

enum class OpenMode {
    Open = 0,
    ContainingFolder = 4
};

// The item's attributes and full form; confirmNetwork is asked before a path
// that reaches another machine or a device is touched.
ResolvedItem ResolveItemPath(std::u16string_view text, OpenItemHost &host,
                             const std::function<bool(std::u16string_view)> &confirmNetwork);

void OpenItemAtCaret(CommandShell &shell, OpenMode mode, OpenItemHost &host);

} // namespace Korvelin::Commands
