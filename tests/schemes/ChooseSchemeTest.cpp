// Choosing a scheme by file name, extension, first line, shebang, file
// variables and content, and the scheme menu commands.
#include <gtest/gtest.h>

#include "SchemeTestSupport.h"
#include "schemes/apply/ApplyScheme.h"
#include "schemes/choose/ChooseScheme.h"
#include "schemes/table/SchemeCommands.h"

namespace KorvelinTests {
namespace {

// Each UTF-16 unit becomes one char, so only ASCII text comes through unchanged. That is enough
// for the paths of these cases, which it turns into trace messages.
std::string Narrow(std::u16string_view text) {
    return std::string(text.begin(), text.end());
}

// Choose reads just the path and the text; scheme and subScheme hold what the caller expects
// afterwards. A case without a subScheme expects the command to stay 0.
struct ChooseCase {
    std::u16string_view path;
    std::string_view text;
    std::u16string_view scheme; // empty: the default scheme
    int subScheme = 0;
};

// Opens a file the way the file opener does and reports the scheme applied.
std::u16string Choose(EngineFixture &f, const ChooseCase &c) {
    // Several tests call this repeatedly on one fixture, so the result of the previous call is
    // cleared first. The other settings, such as autoSelect, the favourites and the document's
    // encoding row, stay as the test left them.
    f.engine.subSchemeCommand = 0;
    f.engine.current = nullptr;
    // The variables have to be in the engine before the choice is made, because a mode named in
    // them can decide it. The x.py case with automatic selection off depends on this.
    LoadFileVariables(f.engine, c.text);
    const bool chosen = ChooseSchemeForFile(f.engine, c.path, c.text);
    // With nothing chosen, current may still be the null pointer set above, so its name must not
    // be read. The empty string reports this outcome.
    if (!chosen)
        return u"";
    return std::u16string(f.engine.current->name);
}

TEST(ChooseScheme, ByNameExtensionAndFirstLine) {
    // The a.m rows share one name, so their text alone separates MATLAB, C/C++ and Mathematica.
    // The same holds for the two a.r rows. A row with a fifth-digit command also pins the
    // sub-scheme, as with a.m starting with "#", which gives 40724, while "%" leaves it at 0.
    const ChooseCase cases[] = {
        {u"C:\\src\\CMakeLists.txt", "project(x)\n", u"CMake Script"},
        {u"notes.txt", "hello", u"Text File"},
        {u"config.h.in", "#define X 1\n", u"C/C++ Source"},
        {u"weird.in", "", u"Shell Script"},
        {u"my.ini", "", u"Config File"},
        {u"win.ini", "[boot]\n", u"Ini Config File"},
        {u"C:\\home\\.bashrc", "alias ll='ls -l'\n", u"Shell Script"},
        {u".profile", "", u"Shell Script"},
        {u".gitconfig", "[core]\n\tautocrlf = true\n", u"Ini Config File"},
        {u"run", "#!/usr/bin/env python3\nprint(1)\n", u"Python Script"},
        {u"run", "#!/usr/bin/env -S python3\n", u""},
        {u"run", "#!/bin/tcsh\n", u"Shell Script", 40727},
        {u"run", "#!/usr/bin/pythonw\n", u"Python Script"},
        {u"run", "#!/usr/bin/Rscript\n", u"R Code"},
        {u"script.cgi", "#!/usr/bin/perl -w\n", u"Perl Script"},
        {u"a.m", "% comment\nx = 1;\n", u"MATLAB Code"},
        {u"a.m", "#import <Foundation/Foundation.h>\n", u"C/C++ Source"},
        {u"a.m", "# octave comment\n", u"MATLAB Code", 40724},
        {u"a.m", "(* Mathematica *)\n", u"Mathematica"},
        {u"a.m", "@interface Foo : NSObject\n", u"C/C++ Source"},
        {u"a.r", "REBOL [Title: \"x\"]\n", u"Rebol Script"},
        {u"a.r", "x <- 1\n", u"R Code"},
        {u"a.inc", "", u"Assembler Source"},
        {u"a.mm", "", u"C/C++ Source"},
        {u"a.cls", "", u"LaTeX File"},
        {u"data", "<?xml version=\"1.0\"?>\n<a/>", u"XML Document"},
        {u"page", "<!DOCTYPE html>\n<html>", u"Web Source Code", 40711},
        {u"page", "<?php echo 1; ?>", u"PHP Script"},
        {u"app.jsx", "", u"JavaScript", 40708},
        {u"style.scss", "", u"CSS Style Sheet", 40704},
        {u"schema.xsd", "", u"XML Document", 40730},
        {u"Makefile.am", "", u"Makefile"},
        {u"Makefile", "all:\n", u"Makefile"},
        {u"Rakefile", "", u"Ruby Script"},
        {u"README", "text", u"Text File"},
        {u"x.htaccess", "", u"Config File", 40738},
        {u"page.asp", "<%@ Language=\"JScript\" %>", u"Web Source Code", 40715},
        {u"page.aspx", "", u"Web Source Code", 40712},
    };
    for (const ChooseCase &c : cases) {
        // A new engine for each row keeps a sub-scheme or a setting of one file from reaching the
        // next.
        EngineFixture f;
        SCOPED_TRACE(Narrow(c.path) + " / " + std::string(c.text));
        EXPECT_EQ(Choose(f, c), c.scheme);
        // The command is a side effect of Choose, so this check has to follow the one above.
        EXPECT_EQ(f.engine.subSchemeCommand, c.subScheme);
    }
}

// The file name is what follows the last separator of either kind or a
// drive's colon; a drive-relative name used to keep its "C:".
TEST(ChooseScheme, NameAfterAnySeparatorOrDrive) {
    for (const std::u16string_view path :
         {u"C:Makefile", u"C:\\src\\Makefile", u"C:/src/Makefile", u"\\\\srv\\sh\\Makefile"}) {
        EngineFixture f;
        SCOPED_TRACE(Narrow(path));
        // The name in the braces only fills the case and is not read by Choose. The comparison is
        // with the last argument.
        EXPECT_EQ(Choose(f, {path, "all:\n", u"Makefile"}), u"Makefile");
    }
}

TEST(ChooseScheme, ContentScanWithoutAName) {
    // The name "data" has no extension, so the text has to decide. Near pairs show what tips the
    // scan: "{" with a quoted key is JSON but an empty pair of braces followed by an assignment is
    // C/C++, and "#" comments give Config File until lines such as "if true" and "fi" follow.
    const ChooseCase cases[] = {
        {u"data", "{\n  \"a\": 1\n}\n", u"JSON Document"},
        {u"data", "{\n}\nx = 1\n", u"C/C++ Source"},
        {u"data", "// hello\n", u"C/C++ Source"},
        {u"data", "#include <stdio.h>\n#define X\nint x;\n", u"C/C++ Source"},
        {u"data", "# a comment\nkey value\n", u"Config File"},
        {u"data", "# a comment\nif true\nthen x\nfi\n", u"Shell Script"},
        {u"data", "---\nkey: value\n", u"YAML Document"},
        {u"data", "[section]\nkey=value\n", u"Ini Config File"},
        {u"data", "just some words\n", u""},
        {u"data", "", u""},
    };
    for (const ChooseCase &c : cases) {
        EngineFixture f;
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(Choose(f, c), c.scheme);
    }
}

TEST(ChooseScheme, FileVariablesNameTheMode) {
    EngineFixture f;
    // The mode is a short name, not the scheme's own: python, cpp and lua lead to Python Script,
    // C/C++ Source and Lua Script. The last of the three lines has no comment sign around the
    // marker.
    EXPECT_EQ(Choose(f, {u"data", "# -*- mode: python -*-\nx = 1\n", u""}), u"Python Script");
    EXPECT_EQ(Choose(f, {u"data", "/* vim: set ts=4 : */ -*- mode: cpp -*-\n", u""}), u"C/C++ Source");
    EXPECT_EQ(Choose(f, {u"data", "-*- mode: lua -*-\n", u""}), u"Lua Script");
}

TEST(ChooseScheme, AutoSelectOffIgnoresNamesAndExtensions) {
    EngineFixture f;
    f.engine.autoSelect = false;
    EXPECT_EQ(Choose(f, {u"x.py", "print(1)\n", u""}), u"");
    // The path is the same as above, so the mode in the text accounts for the different result.
    // Switching off the automatic choice does not switch off file variables.
    EXPECT_EQ(Choose(f, {u"x.py", "# -*- mode: python -*-\n", u""}), u"Python Script");
}

TEST(ChooseScheme, OemDocumentsAreAnsiArt) {
    EngineFixture f;
    // The row has to be set before Choose runs. Neither the name nor the text points to ANSI Art,
    // so the encoding decides.
    f.engine.document.encodingRow = f.host.OemRow();
    EXPECT_EQ(Choose(f, {u"x", "text", u""}), u"ANSI Art");
}

TEST(ChooseScheme, CsvDelimiterFromExtensionOrDetection) {
    EngineFixture f;
    EXPECT_EQ(Choose(f, {u"a.tsv", "a,b,c\n1,2,3\n", u""}), u"CSV File");
    // The text is separated by commas, yet the word says tab: the tsv extension takes precedence
    // over detection.
    EXPECT_EQ(f.engine.csvOptions, CsvOption::TabSeparated);
    EXPECT_EQ(Choose(f, {u"a.csv", "a;b;c\n1;2;3\n", u""}), u"CSV File");
    // The low byte 0x3B is ';', found in the text, and the byte above it, 0x22, is the double
    // quote.
    EXPECT_EQ(f.engine.csvOptions, 0x223Bu);
    // The property carries the option word as four raw bytes, lowest first, so 0x223B becomes 3B
    // 22 00 00. The length 4 is needed because a string built from the bare literal would stop at
    // the first zero byte.
    EXPECT_EQ(f.sink.state.properties["lexer.lang"], std::string("\x3B\x22\0\0", 4));
}

TEST(ChooseScheme, FavouritesDecideSharedExtensions) {
    EngineFixture f;
    EXPECT_EQ(Choose(f, {u"a.inc", "", u""}), u"Assembler Source");
    f.engine.table.LoadFavoriteSchemes(u"24"); // Pascal Source
    // Path and text are those of the first call, so the favourites loaded in between are what
    // moves the result.
    EXPECT_EQ(Choose(f, {u"a.inc", "", u""}), u"Pascal Source");
}

TEST(ChooseScheme, FindSchemeByNamePrefixAndExtension) {
    EngineFixture f;
    // With true the text is matched against scheme names, not extensions: "py" finds nothing
    // although it is an extension of Python Script, while "pyt" is found. With false the extension
    // lists are searched, without regard to case.
    EXPECT_EQ(FindScheme(f.engine, u"py", true, ""), nullptr);
    EXPECT_EQ(FindScheme(f.engine, u"pyt", true, "")->name, u"Python Script");
    EXPECT_EQ(FindScheme(f.engine, u"PY", false, "")->name, u"Python Script");
    EXPECT_EQ(FindScheme(f.engine, u"p", false, ""), nullptr);
    EXPECT_EQ(FindScheme(f.engine, u"c", false, "")->name, u"C/C++ Source");
    EXPECT_EQ(FindScheme(f.engine, u"cp", false, ""), nullptr); // only whole items count
}

TEST(ChooseScheme, WebPageSniffingStaysInsideItsWindow) {
    EXPECT_EQ(SniffWebPageScheme("<%@ Page Language=\"C#\" %>"), 40712);
    EXPECT_EQ(SniffWebPageScheme("<%@ Language = VBScript %>"), 40714);
    EXPECT_EQ(SniffWebPageScheme("<%@ Page Language=\"VB\" %>"), 40713);
    EXPECT_EQ(SniffWebPageScheme("<%@ page language=\"java\" %>"), 40716);
    EXPECT_EQ(SniffWebPageScheme("<%@ Language=JavaScript %>"), 40715);
    EXPECT_EQ(SniffWebPageScheme("<!DOCTYPE schema>"), 40730);
    EXPECT_EQ(SniffWebPageScheme("<html>"), 0);
    // The word ends the window: nothing past it is read.
    const std::string text = "<%@ Language";
    EXPECT_EQ(SniffWebPageScheme(std::string_view(text)), 0);
    // "<%@ Language" is 12 characters long, so after SniffLength - 12 spaces it ends exactly at
    // the limit. The value "C#" lies beyond it and must not lead to 40712.
    const std::string padded = std::string(SniffLength - 12, ' ') + "<%@ Language" + "=\"C#\"";
    EXPECT_EQ(SniffWebPageScheme(padded), 0);
}

TEST(ChooseScheme, ShebangRules) {
    struct Case {
        std::string_view line;
        std::u16string_view scheme;
    };
    // The program name is taken without its path, with either kind of slash, and without ".exe" or
    // a version such as 5.4. After env or winpty the next word counts, so env alone names nothing.
    const Case cases[] = {
        {"#!/bin/sh", u"Shell Script"},
        {"#!/usr/bin/env node", u"JavaScript"},
        {"#! /usr/local/bin/lua5.4", u"Lua Script"},
        {"#!/usr/bin/winpty python", u"Python Script"},
        {"#!/usr/bin/env", u""},
        {"#!/bin/x", u""},
        {"#!C:\\Perl\\bin\\perl.exe", u"Perl Script"},
        {"#!/usr/bin/escript", u"Erlang Source"},
        {"#!/usr/bin/gawk -f", u"Awk Script"},
        {"# not a shebang", u""},
    };
    for (const Case &c : cases) {
        EngineFixture f;
        const SchemeRecord *scheme = FindSchemeForShebang(f.engine, c.line);
        // A null result stands for no match and is compared as an empty name.
        EXPECT_EQ(scheme ? scheme->name : u"", c.scheme) << c.line;
    }
}

TEST(ChooseScheme, SchemesNamedOnTheCommandLineOrById) {
    EngineFixture f;
    // The name given by the caller outranks the path, whose txt extension would lead elsewhere.
    ApplySchemeByName(f.engine, u"data.txt", u"csv", "a|b|c\n1|2|3\n");
    EXPECT_EQ(f.engine.current->name, u"CSV File");
    EXPECT_EQ(f.engine.csvOptions, 0x227Cu); // detected before applying
    ApplySchemeByName(f.engine, u"data.txt", u"Perl", "");
    EXPECT_EQ(f.engine.current->name, u"Perl Script");
    ApplySchemeByName(f.engine, u"data.py", u"nothing-like-this", "");
    EXPECT_EQ(f.engine.current->name, u"Python Script"); // falls back to the file's own rules
    // The id selects the scheme and the text then refines it: the HTML doctype sets the sub-scheme
    // command to 40711.
    ApplySchemeById(f.engine, 63026, "<!DOCTYPE html>");
    EXPECT_EQ(f.engine.current->name, u"Web Source Code");
    EXPECT_EQ(f.engine.subSchemeCommand, 40711);
    // No scheme answers to this id, so the text scheme is applied.
    ApplySchemeById(f.engine, 63999, "");
    EXPECT_EQ(f.engine.current->name, u"Text File");
}

TEST(ChooseScheme, MenuCommandsApplyAndRefine) {
    EngineFixture f;
    ApplySchemeMenuCommand(f.engine, SchemeCommand::TypeScriptTsx, "");
    EXPECT_EQ(f.engine.current->name, u"TypeScript");
    // TypeScript and its TSX variant share one scheme record and differ in this property, "3" here
    // and "2" below.
    EXPECT_EQ(f.sink.state.properties["lexer.lang"], "3");
    EXPECT_EQ(f.sink.clearDocumentStyleCalls, 1);
    ApplySchemeMenuCommand(f.engine, SchemeCommand::TypeScript, "");
    EXPECT_EQ(f.sink.state.properties["lexer.lang"], "2");
    EXPECT_EQ(f.sink.clearDocumentStyleCalls, 1); // same scheme, new sub-scheme: chosen again
    ApplySchemeMenuCommand(f.engine, SchemeCommand::CShell, "");
    // The host is shown the name of the sub-scheme, while the scheme record behind it is Shell
    // Script.
    EXPECT_EQ(f.host.schemeName, u"C Shell");

    // The fake dialog's answer has to be in place before the command, which asks for it. With an
    // empty text the '|' in the result can only come from the dialog's word 0x227C.
    f.host.csvDialogResult = true;
    f.host.csvDialogWord = 0x227C;
    ApplySchemeMenuCommand(f.engine, SchemeCommand::CsvFile, "");
    EXPECT_EQ(f.engine.current->name, u"CSV File");
    EXPECT_EQ(f.sink.state.properties["lexer.lang"], std::string("\x7C\x22\0\0", 4));
}

} // namespace
} // namespace KorvelinTests
