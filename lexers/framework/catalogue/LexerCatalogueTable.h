// The built-in lexers in catalogue order. Each line names the static
// LexerRecord that the lexer's own file defines (LexerRecord + the record's
// name with a capital first letter, e.g. LexerRecordGo in LexGo.cpp). A lexer
// joins the catalogue by enabling its one line here; the order of the lines is
// the catalogue order and must not change.
//
// The record itself, in the lexer's file, inside namespace Tessera::Internal
// (extern, because a namespace-scope const would otherwise be private to it):
//     extern const LexerRecord LexerRecordGo{216, LexGo, FoldGo, nullptr, "go"};
//
// This file is included with KORVELIN_LEXER_RECORD defined by the includer.

KORVELIN_LEXER_RECORD(LexerRecordApdl)         // "apdl" 61
KORVELIN_LEXER_RECORD(LexerRecordAsm)          // "asm" 34
KORVELIN_LEXER_RECORD(LexerRecordAsymptote)    // "asymptote" 85
KORVELIN_LEXER_RECORD(LexerRecordAhk)          // "ahk" 200
KORVELIN_LEXER_RECORD(LexerRecordAu3)          // "au3" 60
KORVELIN_LEXER_RECORD(LexerRecordAvs)          // "avs" 104
KORVELIN_LEXER_RECORD(LexerRecordAwk)          // "awk" 222
KORVELIN_LEXER_RECORD(LexerRecordBash)         // "bash" 62
KORVELIN_LEXER_RECORD(LexerRecordBatch)        // "batch" 12
KORVELIN_LEXER_RECORD(LexerRecordCj)           // "cj" 227
KORVELIN_LEXER_RECORD(LexerRecordCil)          // "cil" 127
KORVELIN_LEXER_RECORD(LexerRecordCmake)        // "cmake" 80
KORVELIN_LEXER_RECORD(LexerRecordCoffeescript) // "coffeescript" 102
KORVELIN_LEXER_RECORD(LexerRecordConf)         // "conf" 17
KORVELIN_LEXER_RECORD(LexerRecordCpp)          // "cpp" 3
KORVELIN_LEXER_RECORD(LexerRecordCsharp)       // "csharp" 203
KORVELIN_LEXER_RECORD(LexerRecordCss)          // "css" 38
KORVELIN_LEXER_RECORD(LexerRecordCsv)          // "csv" 223
KORVELIN_LEXER_RECORD(LexerRecordDart)         // "dart" 138
KORVELIN_LEXER_RECORD(LexerRecordDiff)         // "diff" 16
KORVELIN_LEXER_RECORD(LexerRecordD)            // "d" 79
KORVELIN_LEXER_RECORD(LexerRecordErlang)       // "erlang" 53
KORVELIN_LEXER_RECORD(LexerRecordFortran)      // "fortran" 36
KORVELIN_LEXER_RECORD(LexerRecordFsharp)       // "fsharp" 132
KORVELIN_LEXER_RECORD(LexerRecordGn)           // "gn" 215
KORVELIN_LEXER_RECORD(LexerRecordGo)           // "go" 216
KORVELIN_LEXER_RECORD(LexerRecordGv)           // "gv" 206
KORVELIN_LEXER_RECORD(LexerRecordGroovy)       // "groovy" 220
KORVELIN_LEXER_RECORD(LexerRecordHaskell)      // "haskell" 68
KORVELIN_LEXER_RECORD(LexerRecordHaxe)         // "haxe" 219
KORVELIN_LEXER_RECORD(LexerRecordHtml)         // "html" 4
KORVELIN_LEXER_RECORD(LexerRecordInno)         // "inno" 76
KORVELIN_LEXER_RECORD(LexerRecordJam)          // "jam" 221
KORVELIN_LEXER_RECORD(LexerRecordJava)         // "java" 208
KORVELIN_LEXER_RECORD(LexerRecordJs)           // "js" 211
KORVELIN_LEXER_RECORD(LexerRecordJson)         // "json" 120
KORVELIN_LEXER_RECORD(LexerRecordJulia)        // "julia" 133
KORVELIN_LEXER_RECORD(LexerRecordKotlin)       // "kotlin" 210
KORVELIN_LEXER_RECORD(LexerRecordLatex)        // "latex" 14
KORVELIN_LEXER_RECORD(LexerRecordLisp)         // "lisp" 21
KORVELIN_LEXER_RECORD(LexerRecordLlvm)         // "llvm" 209
KORVELIN_LEXER_RECORD(LexerRecordLua)          // "lua" 15
KORVELIN_LEXER_RECORD(LexerRecordMakefile)     // "makefile" 11
KORVELIN_LEXER_RECORD(LexerRecordMarkdown)     // "markdown" 98
KORVELIN_LEXER_RECORD(LexerRecordMathematica)  // "mathematica" 225
KORVELIN_LEXER_RECORD(LexerRecordMatlab)       // "matlab" 32
KORVELIN_LEXER_RECORD(LexerRecordNim)          // "nim" 126
KORVELIN_LEXER_RECORD(LexerRecordNsis)         // "nsis" 43
KORVELIN_LEXER_RECORD(LexerRecordNull)         // "null" 1
KORVELIN_LEXER_RECORD(LexerRecordOcaml)        // "ocaml" 65
KORVELIN_LEXER_RECORD(LexerRecordPascal)       // "pascal" 18
KORVELIN_LEXER_RECORD(LexerRecordPerl)         // "perl" 6
KORVELIN_LEXER_RECORD(LexerRecordPhp)          // "php" 69
KORVELIN_LEXER_RECORD(LexerRecordPowerbuilder) // "powerbuilder" 214
KORVELIN_LEXER_RECORD(LexerRecordPowershell)   // "powershell" 88
KORVELIN_LEXER_RECORD(LexerRecordProps)        // "props" 9
KORVELIN_LEXER_RECORD(LexerRecordPython)       // "python" 2
KORVELIN_LEXER_RECORD(LexerRecordRebol)        // "rebol" 71
KORVELIN_LEXER_RECORD(LexerRecordR)            // "r" 86
KORVELIN_LEXER_RECORD(LexerRecordRuby)         // "ruby" 22
KORVELIN_LEXER_RECORD(LexerRecordRust)         // "rust" 111
KORVELIN_LEXER_RECORD(LexerRecordSas)          // "sas" 125
KORVELIN_LEXER_RECORD(LexerRecordScala)        // "scala" 212
KORVELIN_LEXER_RECORD(LexerRecordSmali)        // "smali" 205
KORVELIN_LEXER_RECORD(LexerRecordSql)          // "sql" 7
KORVELIN_LEXER_RECORD(LexerRecordSwift)        // "swift" 218
KORVELIN_LEXER_RECORD(LexerRecordTcl)          // "tcl" 25
KORVELIN_LEXER_RECORD(LexerRecordTexi)         // "texi" 202
KORVELIN_LEXER_RECORD(LexerRecordToml)         // "toml" 136
KORVELIN_LEXER_RECORD(LexerRecordTypst)        // "typst" 217
KORVELIN_LEXER_RECORD(LexerRecordVerilog)      // "verilog" 56
KORVELIN_LEXER_RECORD(LexerRecordVhdl)         // "vhdl" 64
KORVELIN_LEXER_RECORD(LexerRecordVim)          // "vim" 207
KORVELIN_LEXER_RECORD(LexerRecordVb)           // "vb" 8
KORVELIN_LEXER_RECORD(LexerRecordWasm)         // "wasm" 213
KORVELIN_LEXER_RECORD(LexerRecordWinhex)       // "winhex" 226
KORVELIN_LEXER_RECORD(LexerRecordYaml)         // "yaml" 48
KORVELIN_LEXER_RECORD(LexerRecordZig)          // "zig" 139
