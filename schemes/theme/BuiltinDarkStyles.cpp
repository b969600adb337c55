// The built-in dark style set: the values that differ from the light defaults
// for the dark theme, in ini form. This constant is the only copy: the program
// carries no resource of it, and every build reads the text from here.
#include "schemes/theme/BuiltinDarkStyles.h"

namespace Korvelin::Schemes {

namespace {

// In this raw literal a backslash, quote or parenthesis is plain text, so names such as "Here-doc
// (Delimiter)" need no escaping; only the sequence )ini" ends it. Anything typed inside becomes
// data, so C++ notes must stay outside. The text starts directly at "[Custom Colors]" with no
// blank line before it, and its line breaks are single \n characters. Each entry is a name, "=",
// then attributes split by "; ", either name:value pairs or bare words: "Selected Text" has
// back:#264F78, eolfilled, alpha:128 and outline:50. $(Code) and $(Text) are stored literally, and
// some sections, such as [Text File], have no entries.
constexpr char16_t Text[] = uR"ini([Custom Colors]
01=#FF80FF
02=#FFB060
03=#7FD67F
04=#A0C0A0
05=#DCB070
06=#6CB6FF
07=#5A5030
08=#C89040
09=#1E90FF
10=#B5CEA8
11=#4EC9B0
12=#80B0B0
13=#60C0C0
14=#FF79C6
15=#6A9955
16=#7FC8E8

[Global Styles]
Default Code Style=font:$(Code); fore:#D4D4D4; back:#1E1E1E
Default Text Style=font:$(Text); fore:#D4D4D4; back:#1E1E1E
Margin and Line Number=size:-2; fore:#858585; back:#252526
Control Character=size:-1; fore:#D4D4D4; back:#3C3C3C
Indentation Guide=fore:#404040
Selected Text=back:#264F78; eolfilled; alpha:128; outline:50
Current Line=size:2; fore:#606060; back:#303030; alpha:90; outline:90
Caret=fore:#FFFFFF; back:#FF8080
IME Indicator=fore:#7FD67F
Long Line Marker=fore:#505050
Folding Marker=fore:#808080; back:#606060
Fold Ellipsis=font:$(Code); size:-2; bold; fore:#A0A0A0
Bookmark=fore:#70C070; back:#00FF00; alpha:40
Change History Marker=fore:#40A040; back:#4090FF
CallTip=fore:#D4D4D4; back:#333333
Link=fore:#6CB6FF

[Text File]

[2nd Text File]

[C/C++ Source]
Doc Comment=fore:#6A9955
Doc Comment Tag=fore:#4EC9B0
Keyword=fore:#00B050
Type Keyword=fore:#569CD6
Preprocessor=fore:#E0A050
Directive=fore:#E0A050
Operator=fore:#D4D4D4
String=fore:#CE9178
Raw String=fore:#D7BA7D
Escape Sequence=fore:#D7BA7D
Number=fore:#B5CEA8
Label=fore:#FF8080; back:#303030
Instruction=fore:#569CD6
Register=fore:#569CD6
Class=bold; fore:#4EC9B0
Structure=bold; fore:#4EC9B0
Union=bold; fore:#4EC9B0
Interface=bold; fore:#6CB6FF
Attribute=fore:#E0A050
Enumeration=fore:#FFB86C
Constant=fore:#D69CFF
Function=fore:#DCDCAA
Macro=fore:#9CDCFE
Type=fore:#4EC9B0

[C# Source]
Doc Comment=fore:#6A9955
Doc Comment Tag=fore:#4EC9B0
Task Marker=bold; fore:#4EC9B0
Number=fore:#B5CEA8
Operator=fore:#D4D4D4
String=fore:#CE9178
Raw String=fore:#D7BA7D
Verbatim String=fore:#E0A060
Escape Sequence=fore:#D7BA7D
Format Specifier=fore:#C586C0
Placeholder=fore:#C586C0
Attribute=fore:#E0A050
Preprocessor=fore:#E0A050
Keyword=fore:#00B050
Type Keyword=fore:#569CD6
Class=bold; fore:#4EC9B0
Interface=bold; fore:#6CB6FF
Structure=bold; fore:#4EC9B0
Enumeration=fore:#FFB86C
Record=bold; fore:#4EC9B0
Constant=fore:#D69CFF
Method=fore:#DCDCAA
Method Definition=bold; fore:#DCDCAA
Label=fore:#FF8080; back:#303030

[CSS Style Sheet]
Doc Comment=fore:#6A9955
Operator=fore:#D4D4D4
Number=fore:#B5CEA8
Escape Sequence=fore:#D7BA7D
String=fore:#CE9178
Value=fore:#9CDCFE
Important=fore:#E0A050
Variable=fore:#9CDCFE
At Rule=fore:#E0A050
Pseudo Class=fore:#D69CFF
Pseudo Element=fore:#D69CFF
Function=fore:#DCDCAA
Property=fore:#9CDCFE
Unknown Property=fore:#FF6060
Unknown Pseudo Class=fore:#FF6060
Unknown Pseudo Element=fore:#FF6060
HTML Tag=fore:#569CD6
Tag Id=fore:#D69CFF
Tag Class=fore:#D69CFF
Tag Attribute=fore:#9CDCFE
Placeholder=fore:#C586C0

[Java Source]
Doc Comment=fore:#6A9955
Doc Comment Tag=fore:#4EC9B0
Task Marker=bold; fore:#4EC9B0
Operator=fore:#D4D4D4
String=fore:#CE9178
Text Block=fore:#E0A060
Escape Sequence=fore:#D7BA7D
Format Specifier=fore:#C586C0
Placeholder=fore:#C586C0
Number=fore:#B5CEA8
Annotation=fore:#E0A050
Keyword=fore:#00B050
Record=bold; fore:#4EC9B0
Type Keyword=fore:#569CD6
Directive=fore:#E0A050
Class=bold; fore:#4EC9B0
Interface=bold; fore:#6CB6FF
Enumeration=fore:#FFB86C
Method=fore:#DCDCAA
Constant=fore:#D69CFF
Method Definition=bold; fore:#DCDCAA
Label=fore:#FF8080; back:#303030

[JavaScript]
Doc Comment=fore:#6A9955
Doc Comment Tag=fore:#4EC9B0
Task Marker=bold; fore:#4EC9B0
Number=fore:#B5CEA8
Template Literal=fore:#E0A060
Regex=fore:#D16969
String=fore:#CE9178
Escape Sequence=fore:#D7BA7D
Operator=fore:#D4D4D4
XML Tag=fore:#569CD6
XML Attribute=fore:#9CDCFE
Decorator=fore:#E0A050
Function Definition=bold; fore:#DCDCAA
Function=fore:#DCDCAA
Keyword=fore:#00B050
Reserved Word=fore:#00B050
Directive=fore:#E0A050
Class=bold; fore:#4EC9B0
Constant=fore:#D69CFF
Property=fore:#9CDCFE
Label=fore:#FF8080; back:#303030

[JSON Document]
Operator=fore:#D4D4D4
Number=fore:#B5CEA8
String=fore:#CE9178
Escape Sequence=fore:#D7BA7D
Property=fore:#9CDCFE
Keyword=fore:#00B050

[Python Script]
Doc Comment Tag=fore:#4EC9B0
Task Marker=bold; fore:#4EC9B0
Number=fore:#B5CEA8
Keyword=fore:#00B050
Type=fore:#4EC9B0
Class=bold; fore:#4EC9B0
Function Definition=bold; fore:#DCDCAA
Operator=fore:#D4D4D4
Decorator=fore:#E0A050
Built-in Function=fore:#DCDCAA
Built-in Constant=fore:#D69CFF
Attribute=fore:#E0A050
Magic Method=fore:#DCDCAA
Function=fore:#DCDCAA
Escape Sequence=fore:#D7BA7D
Format Specifier=fore:#C586C0
Placeholder=fore:#C586C0
Key=fore:#9CDCFE
String=fore:#CE9178
Triple Quoted String=fore:#E0A060
Raw String=fore:#D7BA7D
Formatted String=fore:#CE9178
Triple Quoted Formatted String=fore:#E0A060
Bytes=fore:#CE9178
Triple Quoted Bytes=fore:#E0A060

[SQL Query]
Number=fore:#B5CEA8
String=fore:#CE9178
Escape Sequence=fore:#D7BA7D
Hex String=fore:#CE9178
Bit Field=fore:#569CD6
Operator=fore:#D4D4D4
Variable=fore:#9CDCFE
Keyword=fore:#00B050
Type Keyword=fore:#569CD6
Basic Function=fore:#DCDCAA

[Web Source Code]
HTML Tag=fore:#569CD6
HTML Unknown Tag=fore:#FF6060
HTML Attribute=fore:#9CDCFE
HTML Unknown Attribute=fore:#FF6060
HTML String=fore:#CE9178
HTML Other Tag=fore:#C8A060
HTML Entity=fore:#D69CFF
XML Identifier=fore:#C8A060
CDATA=back:#383838; eolfilled
PHP Tag=bold; fore:#FF8080
HTML Value=fore:#CE9178
ASP Tag=bold; fore:#FF8080
SGML=fore:#C8A060
VBS Number=fore:#B5CEA8
VBS Keyword=fore:#00B050
VBS String=fore:#CE9178
VBS Operator=fore:#D4D4D4

[XML Document]
XML Tag=fore:#569CD6
XML Attribute=fore:#9CDCFE
XML String=fore:#CE9178
XML Other Tag=fore:#C8A060
XML Entity=fore:#D69CFF
Processing Instruction=fore:#569CD6
SGML Keyword=fore:#C8A060
CDATA=back:#383838; eolfilled
XML Value=fore:#CE9178
DTD=fore:#C8A060

[ABAQUS]
Keyword=fore:#00B050
Number=fore:#B5CEA8
String=fore:#CE9178
Operator=fore:#D4D4D4
Command=fore:#DCDCAA
Parameter=fore:#9CDCFE
Function=fore:#DCDCAA

[ActionScript]
Doc Comment=fore:#6A9955
Doc Comment Tag=fore:#4EC9B0
Task Marker=bold; fore:#4EC9B0
Number=fore:#B5CEA8
Regex=fore:#D16969
String=fore:#CE9178
Escape Sequence=fore:#D7BA7D
Operator=fore:#D4D4D4
XML Tag=fore:#569CD6
XML Attribute=fore:#9CDCFE
Metadata=fore:#E0A050
Function Definition=bold; fore:#DCDCAA
Function=fore:#DCDCAA
Keyword=fore:#00B050
Type Keyword=fore:#569CD6
Class=bold; fore:#4EC9B0
Interface=bold; fore:#6CB6FF
Constant=fore:#D69CFF
Property=fore:#9CDCFE

[Android Smali]
Field=fore:#9CDCFE
Method=fore:#DCDCAA
Label=fore:#FF8080; back:#303030
Keyword=fore:#00B050
Type=fore:#4EC9B0
Directive=fore:#E0A050
Operator=fore:#D4D4D4
String=fore:#CE9178
Number=fore:#B5CEA8
Instruction=fore:#569CD6
Register=fore:#569CD6

[ANSI Art]

[ANSYS APDL]
Keyword=fore:#00B050
Number=fore:#B5CEA8
String=fore:#CE9178
Operator=fore:#D4D4D4
Command=fore:#DCDCAA
Parameter=fore:#9CDCFE
Function=fore:#DCDCAA

[Assembler Source]
Number=fore:#B5CEA8
String=fore:#CE9178
Operator=fore:#D4D4D4
CPU Instruction=fore:#569CD6
FPU Instruction=fore:#569CD6
Register=fore:#569CD6
Directive=fore:#E0A050
Directive Operand=fore:#E0A050
Extended Instruction=fore:#569CD6
Label=fore:#FF8080; back:#303030
Preprocessor=fore:#E0A050

[Asymptote Code]
Operator=fore:#D4D4D4
Number=fore:#B5CEA8
String=fore:#CE9178
Escape Sequence=fore:#D7BA7D
Keyword=fore:#00B050
Type=fore:#4EC9B0
Structure=bold; fore:#4EC9B0
Constant=fore:#D69CFF
Function=fore:#DCDCAA
Function Definition=bold; fore:#DCDCAA

[AutoHotkey Script]
Directive=fore:#E0A050
Operator=fore:#D4D4D4
Number=fore:#B5CEA8
Variable=fore:#9CDCFE
Section=bold; fore:#D69CFF
String=fore:#CE9178
Escape Sequence=fore:#D7BA7D
Format Specifier=fore:#C586C0
Send Key=fore:#E0A050
HotKey=fore:#E0A050
HotString=fore:#CE9178
Label=fore:#FF8080; back:#303030
Keyword=fore:#00B050
Class=bold; fore:#4EC9B0
Predefined Variable=fore:#9CDCFE
Built-in Function=fore:#DCDCAA
Function=fore:#DCDCAA
Key=fore:#9CDCFE

[AutoIt3 Script]
Number=fore:#B5CEA8
Function=fore:#DCDCAA
Keyword=fore:#00B050
Macro=fore:#9CDCFE
String=fore:#CE9178
Operator=fore:#D4D4D4
Variable=fore:#9CDCFE
Send Key=fore:#E0A050
Directive=fore:#E0A050

[AviSynth Script]
Task Marker=bold; fore:#4EC9B0
Number=fore:#B5CEA8
Operator=fore:#D4D4D4
String=fore:#CE9178
Triple Quoted String=fore:#E0A060
Escape Sequence=fore:#D7BA7D
Keyword=fore:#00B050
Internal Filter=fore:#DCDCAA
External Filter=fore:#DCDCAA
Built-in Function=fore:#DCDCAA
Property=fore:#9CDCFE
Function=fore:#DCDCAA

[Awk Script]
Operator=fore:#D4D4D4
Number=fore:#B5CEA8
String=fore:#CE9178
Escape Sequence=fore:#D7BA7D
Format Specifier=fore:#C586C0
Regex=fore:#D16969
Variable=fore:#9CDCFE
Keyword=fore:#00B050
Predefined Variable=fore:#9CDCFE
Built-in Function=fore:#DCDCAA
Function Definition=bold; fore:#DCDCAA
Function=fore:#DCDCAA

[Batch File]
Keyword=fore:#00B050
Command=fore:#DCDCAA
Variable=fore:#9CDCFE
Label=fore:#FF8080; back:#303030
Operator=fore:#D4D4D4
Escape Sequence=fore:#D7BA7D
Double Quoted String=fore:#CE9178
Single Quoted String=fore:#CE9178
Backticks=fore:#CE9178

[blockdiag]
Keyword=fore:#00B050
Attribute=fore:#E0A050
Value=fore:#9CDCFE
Label=fore:#FF8080; back:#303030
String=fore:#CE9178
Escape Sequence=fore:#D7BA7D
Number=fore:#B5CEA8
Operator=fore:#D4D4D4

[Cangjie Source]
Doc Comment=fore:#6A9955
Task Marker=bold; fore:#4EC9B0
Number=fore:#B5CEA8
Macro=fore:#9CDCFE
Variable=fore:#9CDCFE
String=fore:#CE9178
Triple Quoted String=fore:#E0A060
Raw String=fore:#D7BA7D
Escape Sequence=fore:#D7BA7D
Operator=fore:#D4D4D4
Keyword=fore:#00B050
Type Keyword=fore:#569CD6
Type=fore:#4EC9B0
Annotation=fore:#E0A050
Class=bold; fore:#4EC9B0
Structure=bold; fore:#4EC9B0
Interface=bold; fore:#6CB6FF
Enumeration=fore:#FFB86C
Function Definition=bold; fore:#DCDCAA
Function=fore:#DCDCAA

[CIL Assembly]
Number=fore:#B5CEA8
Operator=fore:#D4D4D4
String=fore:#CE9178
Directive=fore:#E0A050
Instruction=fore:#569CD6
Keyword=fore:#00B050
Type Keyword=fore:#569CD6
Label=fore:#FF8080; back:#303030

[CMake Script]
Keyword=fore:#00B050
Command=fore:#DCDCAA
Operator=fore:#D4D4D4
String=fore:#CE9178
Bracket Argument=fore:#7FC8E8
Variable=fore:#9CDCFE
Parameter=fore:#9CDCFE
Function=fore:#DCDCAA
Macro=fore:#9CDCFE
Number=fore:#B5CEA8
Escape Sequence=fore:#D7BA7D
Property=fore:#9CDCFE
Value=fore:#9CDCFE

[CoffeeScript]
Operator=fore:#D4D4D4
Number=fore:#B5CEA8
Property=fore:#9CDCFE
XML Tag=fore:#569CD6
XML Attribute=fore:#9CDCFE
String=fore:#CE9178
Triple Quoted String=fore:#E0A060
Backticks=fore:#CE9178
Escape Sequence=fore:#D7BA7D
Regex=fore:#D16969
Keyword=fore:#00B050
Reserved Word=fore:#00B050
Directive=fore:#E0A050
Class=bold; fore:#4EC9B0

[Config File]
Number=fore:#B5CEA8
String=fore:#CE9178
Operator=fore:#D4D4D4
Directive=fore:#E0A050
Section=bold; fore:#D69CFF

[CSV File]
Column 1=fore:#FF8040
Column 2=fore:#6CB6FF
Column 3=fore:#7FD67F
Column 4=fore:#D69CFF
Column 5=fore:#DCDCAA
Column 6=fore:#7FC8E8
Column 7=fore:#FF8080
Column 8=fore:#B5CEA8
Column 9=fore:#C586C0
Column 10=fore:#4EC9B0
Delimiter=fore:#D4D4D4

[D Source]
Doc Comment=fore:#6A9955
Doc Comment Tag=fore:#4EC9B0
Task Marker=bold; fore:#4EC9B0
Number=fore:#B5CEA8
String=fore:#CE9178
Escape Sequence=fore:#D7BA7D
Format Specifier=fore:#C586C0
Delimited String=fore:#E0A060
Hex String=fore:#CE9178
Raw String=fore:#D7BA7D
Operator=fore:#D4D4D4
Preprocessor=fore:#E0A050
Attribute=fore:#E0A050
Keyword=fore:#00B050
Type Keyword=fore:#569CD6
Class=bold; fore:#4EC9B0
Structure=bold; fore:#4EC9B0
Union=bold; fore:#4EC9B0
Interface=bold; fore:#6CB6FF
Trait=bold; fore:#4EC9B0
Enumeration=fore:#FFB86C
Constant=fore:#D69CFF
Function=fore:#DCDCAA
Function Definition=bold; fore:#DCDCAA
Label=fore:#FF8080; back:#303030
Instruction=fore:#569CD6
Register=fore:#569CD6

[Dart Source]
Doc Comment=fore:#6A9955
Task Marker=bold; fore:#4EC9B0
Number=fore:#B5CEA8
Symbol=fore:#9CDCFE
Metadata=fore:#E0A050
String=fore:#CE9178
Triple Quoted String=fore:#E0A060
Raw String=fore:#D7BA7D
Escape Sequence=fore:#D7BA7D
Operator=fore:#D4D4D4
Label=fore:#FF8080; back:#303030
Function=fore:#DCDCAA
Function Definition=bold; fore:#DCDCAA
Keyword=fore:#00B050
Type Keyword=fore:#569CD6
Class=bold; fore:#4EC9B0
Enumeration=fore:#FFB86C
Property=fore:#9CDCFE

[Diff File]
Command=fore:#DCDCAA
Source and Destination=fore:#7FC8E8; back:#202838; eolfilled
Position Setting=fore:#7FC8E8; back:#202838; eolfilled
Line Removal=fore:#FF8080; back:#402020; eolfilled
Line Addition=fore:#7FD67F; back:#203820; eolfilled
Line Change=fore:#7FC8E8; back:#202838; eolfilled

[Elixir Source]
Operator=fore:#D4D4D4
Number=fore:#B5CEA8
String=fore:#CE9178
Triple Quoted String=fore:#E0A060
Delimited String=fore:#E0A060
Escape Sequence=fore:#D7BA7D
Annotation=fore:#E0A050
Symbol=fore:#9CDCFE
Keyword=fore:#00B050
Structure=bold; fore:#4EC9B0
Function=fore:#DCDCAA

[Erlang Source]
Operator=fore:#D4D4D4
Number=fore:#B5CEA8
String=fore:#CE9178
Triple Quoted String=fore:#E0A060
Delimited String=fore:#E0A060
Escape Sequence=fore:#D7BA7D
Preprocessor=fore:#E0A050
Keyword=fore:#00B050
Macro=fore:#9CDCFE
Record=bold; fore:#4EC9B0
Function=fore:#DCDCAA

[F# Source]
Doc Comment=fore:#6A9955
Number=fore:#B5CEA8
Operator=fore:#D4D4D4
Preprocessor=fore:#E0A050
String=fore:#CE9178
Verbatim String=fore:#E0A060
Triple Quoted String=fore:#E0A060
Escape Sequence=fore:#D7BA7D
Format Specifier=fore:#C586C0
Code Quotation=fore:#9CC09C; back:#2A2A2A; eolfilled
Keyword=fore:#00B050
Type=fore:#4EC9B0
Attribute=fore:#E0A050

[Fortran Source]
Number=fore:#B5CEA8
String=fore:#CE9178
Escape Sequence=fore:#D7BA7D
Operator=fore:#D4D4D4
Keyword=fore:#00B050
Type Keyword=fore:#569CD6
Attribute=fore:#E0A050
Basic Function=fore:#DCDCAA
Function Definition=bold; fore:#DCDCAA
Function=fore:#DCDCAA
Preprocessor=fore:#E0A050

[GN Build Script]
Number=fore:#B5CEA8
Operator=fore:#D4D4D4
String=fore:#CE9178
Escape Sequence=fore:#D7BA7D
Variable=fore:#9CDCFE
Placeholder=fore:#C586C0
Keyword=fore:#00B050
Predefined Variable=fore:#9CDCFE
Built-in Function=fore:#DCDCAA
Function=fore:#DCDCAA

[Go Source]
Task Marker=bold; fore:#4EC9B0
String=fore:#CE9178
Raw String=fore:#D7BA7D
Escape Sequence=fore:#D7BA7D
Format Specifier=fore:#C586C0
Number=fore:#B5CEA8
Operator=fore:#D4D4D4
Label=fore:#FF8080; back:#303030
Keyword=fore:#00B050
Type Keyword=fore:#569CD6
Built-in Function=fore:#DCDCAA
Type=fore:#4EC9B0
Structure=bold; fore:#4EC9B0
Interface=bold; fore:#6CB6FF
Constant=fore:#D69CFF
Function=fore:#DCDCAA
Function Definition=bold; fore:#DCDCAA
Property=fore:#9CDCFE

[Gradle Build Script]
Doc Comment=fore:#6A9955
Doc Comment Tag=fore:#4EC9B0
Task Marker=bold; fore:#4EC9B0
Operator=fore:#D4D4D4
String=fore:#CE9178
Triple Quoted String=fore:#E0A060
Regex=fore:#D16969
Escape Sequence=fore:#D7BA7D
Annotation=fore:#E0A050
Attribute=fore:#E0A050
Number=fore:#B5CEA8
Keyword=fore:#00B050
Type Keyword=fore:#569CD6
Action=fore:#DCDCAA
Property=fore:#9CDCFE
Class=bold; fore:#4EC9B0
Interface=bold; fore:#6CB6FF
Trait=bold; fore:#4EC9B0
Enumeration=fore:#FFB86C
Constant=fore:#D69CFF
Method=fore:#DCDCAA
Method Definition=bold; fore:#DCDCAA
Label=fore:#FF8080; back:#303030

[GraphViz Dot]
Keyword=fore:#00B050
Attribute=fore:#E0A050
Value=fore:#9CDCFE
Label=fore:#FF8080; back:#303030
String=fore:#CE9178
Escape Sequence=fore:#D7BA7D
Number=fore:#B5CEA8
Operator=fore:#D4D4D4

[Groovy Script]
Doc Comment=fore:#6A9955
Doc Comment Tag=fore:#4EC9B0
Task Marker=bold; fore:#4EC9B0
Operator=fore:#D4D4D4
String=fore:#CE9178
Triple Quoted String=fore:#E0A060
Regex=fore:#D16969
Escape Sequence=fore:#D7BA7D
Annotation=fore:#E0A050
Attribute=fore:#E0A050
Number=fore:#B5CEA8
Keyword=fore:#00B050
Type Keyword=fore:#569CD6
Property=fore:#9CDCFE
Class=bold; fore:#4EC9B0
Interface=bold; fore:#6CB6FF
Trait=bold; fore:#4EC9B0
Enumeration=fore:#FFB86C
Constant=fore:#D69CFF
Method=fore:#DCDCAA
Method Definition=bold; fore:#DCDCAA
Label=fore:#FF8080; back:#303030

[Haskell Source]
Number=fore:#B5CEA8
Operator=fore:#D4D4D4
Pragma=fore:#E0A050
String=fore:#CE9178
Escape Sequence=fore:#D7BA7D
Preprocessor=fore:#E0A050
Keyword=fore:#00B050
Module=bold; fore:#4EC9B0
Class=bold; fore:#4EC9B0

[Haxe Script]
Doc Comment=fore:#6A9955
Doc Comment Tag=fore:#4EC9B0
Task Marker=bold; fore:#4EC9B0
Number=fore:#B5CEA8
Operator=fore:#D4D4D4
String=fore:#CE9178
Escape Sequence=fore:#D7BA7D
Regex=fore:#D16969
Variable=fore:#9CDCFE
Metadata=fore:#E0A050
Preprocessor=fore:#E0A050
Keyword=fore:#00B050
Class=bold; fore:#4EC9B0
Interface=bold; fore:#6CB6FF
Enumeration=fore:#FFB86C
Constant=fore:#D69CFF
Function Definition=bold; fore:#DCDCAA
Function=fore:#DCDCAA

[Ini Config File]
Section=bold; fore:#D69CFF
Assignment=fore:#7FC8E8
Default Value=fore:#9CDCFE
Property=fore:#9CDCFE

[Inno Setup Script]
Section=bold; fore:#D69CFF
Parameter=fore:#9CDCFE
Constant=fore:#D69CFF
Inline Expansion=fore:#C586C0
Preprocessor=fore:#E0A050
Number=fore:#B5CEA8
Keyword=fore:#00B050
Type=fore:#4EC9B0
Function=fore:#DCDCAA
String=fore:#CE9178
Operator=fore:#D4D4D4

[Jamfile]
Operator=fore:#D4D4D4
Number=fore:#B5CEA8
String=fore:#CE9178
Escape Sequence=fore:#D7BA7D
Feature=fore:#9CDCFE
Keyword=fore:#00B050
Module=bold; fore:#4EC9B0
Class=bold; fore:#4EC9B0
Rule=fore:#DCDCAA
Constant=fore:#D69CFF

[Julia Script]
Task Marker=bold; fore:#4EC9B0
Number=fore:#B5CEA8
Macro=fore:#9CDCFE
Symbol=fore:#9CDCFE
Variable=fore:#9CDCFE
String=fore:#CE9178
Backticks=fore:#CE9178
Triple Quoted String=fore:#E0A060
Raw String=fore:#D7BA7D
Bytes=fore:#CE9178
Escape Sequence=fore:#D7BA7D
Format Specifier=fore:#C586C0
Regex=fore:#D16969
Operator=fore:#D4D4D4
Function=fore:#DCDCAA
Keyword=fore:#00B050
Type=fore:#4EC9B0
Constant=fore:#D69CFF
Basic Function=fore:#DCDCAA
Function Definition=bold; fore:#DCDCAA

[Kotlin Source]
Doc Comment=fore:#6A9955
Doc Comment Tag=fore:#4EC9B0
Task Marker=bold; fore:#4EC9B0
Number=fore:#B5CEA8
Operator=fore:#D4D4D4
String=fore:#CE9178
Raw String=fore:#D7BA7D
Escape Sequence=fore:#D7BA7D
Label=fore:#FF8080; back:#303030
Annotation=fore:#E0A050
Backticks=fore:#CE9178
Keyword=fore:#00B050
Class=bold; fore:#4EC9B0
Interface=bold; fore:#6CB6FF
Enumeration=fore:#FFB86C
Function=fore:#DCDCAA
Function Definition=bold; fore:#DCDCAA

[LaTeX File]
Verbatim Segment=fore:#E0A060
List Code=fore:#9CC09C; back:#2A2A2A; eolfilled
Command=fore:#DCDCAA
Macro=fore:#9CDCFE
Tag=fore:#9CDCFE
Operator=fore:#D4D4D4
Special Character=fore:#CE9178
Math=fore:#7FC8E8
Parameter=fore:#9CDCFE
Title=bold; fore:#FF79C6
Chapter=bold; fore:#FF79C6
Section=bold; fore:#D69CFF
Subection=bold; fore:#D69CFF
Subsubection=bold; fore:#D69CFF

[Lisp Script]
Number=fore:#B5CEA8
Operator=fore:#D4D4D4
String=fore:#CE9178
Keyword=fore:#00B050

[LLVM IR]
Number=fore:#B5CEA8
Operator=fore:#D4D4D4
String=fore:#CE9178
Escape Sequence=fore:#D7BA7D
COMDAT=fore:#569CD6
Metadata=fore:#E0A050
Attribute=fore:#E0A050
Variable=fore:#9CDCFE
Global Variable=fore:#9CDCFE
Instruction=fore:#569CD6
Intrinsic=fore:#DCDCAA
Function=fore:#DCDCAA
Keyword=fore:#00B050
Type Keyword=fore:#569CD6
Type=fore:#4EC9B0
Label=fore:#FF8080; back:#303030

[Lua Script]
Number=fore:#B5CEA8
Operator=fore:#D4D4D4
String=fore:#CE9178
Escape Sequence=fore:#D7BA7D
Format Specifier=fore:#C586C0
Attribute=fore:#E0A050
Keyword=fore:#00B050
Basic Function=fore:#DCDCAA
Metamethod=fore:#DCDCAA
Function Definition=bold; fore:#DCDCAA
Function=fore:#DCDCAA
Label=fore:#FF8080; back:#303030

[Makefile]
Preprocessor=fore:#E0A050
Operator=fore:#D4D4D4
Target=fore:#DCDCAA
Function=fore:#DCDCAA
Variable=fore:#9CDCFE

[Markdown]
Header 1=bold; fore:#FF79C6
Header 2=bold; fore:#FF79C6
Header 3=bold; fore:#D69CFF
Header 4=bold; fore:#D69CFF
Header 5=bold; fore:#D69CFF
Header 6=bold; fore:#D69CFF
Horizontal Rule=fore:#7FC8E8
Delimiter Row=fore:#7FC8E8
Code Block=fore:#9CC09C; back:#2A2A2A; eolfilled
Display Math=fore:#7FC8E8
Block Quote=fore:#7FC8E8
Unordered List=fore:#7FC8E8
Ordered List=fore:#7FC8E8
Definition List=fore:#7FC8E8
Metadata=fore:#E0A050
Emphasis=italic; fore:#C8C860
Strong=bold; fore:#C8C860
Link Text=underline; fore:#6CB6FF
Inline Code=fore:#9CC09C; back:#2A2A2A; eolfilled
Inline Math=fore:#7FC8E8
Escape Sequence=fore:#D7BA7D
Delimiter=fore:#D4D4D4
Task List=fore:#7FC8E8
Emoji=fore:#D69CFF
Example List=fore:#7FC8E8
Citation=underline; fore:#6CB6FF
Superscript=fore:#D69CFF
Subscript=fore:#D69CFF
Line Addition=fore:#7FD67F; back:#203820; eolfilled
Line Removal=fore:#FF8080; back:#402020; eolfilled
Hard Line Break=fore:#D69CFF

[Mathematica]
Number=fore:#B5CEA8
Operator=fore:#D4D4D4
String=fore:#CE9178
Placeholder=fore:#C586C0
Keyword=fore:#00B050

[MATLAB Code]
Command=fore:#DCDCAA
Number=fore:#B5CEA8
Keyword=fore:#00B050
Operator=fore:#D4D4D4
String=fore:#CE9178
Attribute=fore:#E0A050
Basic Function=fore:#DCDCAA
Callback=fore:#DCDCAA
Function=fore:#DCDCAA

[Nim Script]
Doc Comment=fore:#6A9955
Number=fore:#B5CEA8
Operator=fore:#D4D4D4
String=fore:#CE9178
Raw String=fore:#D7BA7D
Triple Quoted String=fore:#E0A060
Escape Sequence=fore:#D7BA7D
Format Specifier=fore:#C586C0
Placeholder=fore:#C586C0
Backticks=fore:#CE9178
Pragma=fore:#E0A050
Keyword=fore:#00B050
Type=fore:#4EC9B0
Function=fore:#DCDCAA
Function Definition=bold; fore:#DCDCAA

[Nsis Setup Script]
Keyword=fore:#00B050
Preprocessor=fore:#E0A050
Operator=fore:#D4D4D4
Number=fore:#B5CEA8
String=fore:#CE9178
Escape Sequence=fore:#D7BA7D
Variable=fore:#9CDCFE
Label=fore:#FF8080; back:#303030
Instruction=fore:#569CD6

[OCaml Source]
Tag=fore:#9CDCFE
Attribute=fore:#E0A050
Operator=fore:#D4D4D4
Number=fore:#B5CEA8
String=fore:#CE9178
Raw String=fore:#D7BA7D
Escape Sequence=fore:#D7BA7D
Format Specifier=fore:#C586C0
Keyword=fore:#00B050
Type=fore:#4EC9B0

[Pascal Source]
Preprocessor=fore:#E0A050
Number=fore:#B5CEA8
Keyword=fore:#00B050
Operator=fore:#D4D4D4
String=fore:#CE9178
Inline Asm=fore:#9CC09C; back:#2A2A2A; eolfilled
Type Keyword=fore:#569CD6
Function=fore:#DCDCAA
Basic Function=fore:#DCDCAA

[Perl Script]
Parsing Error=fore:#FFFF80; back:#802020; eolfilled
Number=fore:#B5CEA8
Keyword=fore:#00B050
Operator=fore:#D4D4D4
Scalar $var=fore:#9CDCFE
Array @var=fore:#9CDCFE
Hash %var=fore:#9CDCFE
Symbol Table *var=fore:#9CDCFE
Double Quoted String=fore:#CE9178
Single Quoted String=fore:#CE9178
Regex=fore:#D16969
Substitution=fore:#C586C0
Backticks=fore:#CE9178
Here-doc (Delimiter)=fore:#E0A060
Here-doc (Single Quoted)=fore:#E0A060
Here-doc (Double Quoted)=fore:#E0A060
Here-doc (Backticks)=fore:#E0A060
String Array=fore:#CE9178
Format Identifier=fore:#C586C0
Format Body=fore:#C586C0
Data Section=fore:#A0A0A0
Prototype=fore:#DCDCAA

[PHP Script]
Doc Comment=fore:#6A9955
Doc Comment Tag=fore:#4EC9B0
Task Marker=bold; fore:#4EC9B0
Number=fore:#B5CEA8
Operator=fore:#D4D4D4
Escape Sequence=fore:#D7BA7D
Format Specifier=fore:#C586C0
String=fore:#CE9178
Backticks=fore:#CE9178
Heredoc String=fore:#E0A060
Nowdoc String=fore:#E0A060
Variable=fore:#9CDCFE
Attribute=fore:#E0A050
Keyword=fore:#00B050
Type Keyword=fore:#569CD6
Class=bold; fore:#4EC9B0
Interface=bold; fore:#6CB6FF
Trait=bold; fore:#4EC9B0
Enumeration=fore:#FFB86C
Magic Method=fore:#DCDCAA
Magic Constant=fore:#D69CFF
Predefined Variable=fore:#9CDCFE
Function Definition=bold; fore:#DCDCAA
Function=fore:#DCDCAA
Constant=fore:#D69CFF
Label=fore:#FF8080; back:#303030

[PowerBuilder Source]
Operator=fore:#D4D4D4
Number=fore:#B5CEA8
DateTime=fore:#B5CEA8
String=fore:#CE9178
Escape Sequence=fore:#D7BA7D
Parameter=fore:#9CDCFE
Variable=fore:#9CDCFE
Preprocessor=fore:#E0A050
Keyword=fore:#00B050
Type Keyword=fore:#569CD6
Function=fore:#DCDCAA
Label=fore:#FF8080; back:#303030

[PowerShell Script]
Doc Comment Tag=fore:#4EC9B0
Directive=fore:#E0A050
Operator=fore:#D4D4D4
Escape Sequence=fore:#D7BA7D
Verbatim String=fore:#E0A060
String=fore:#CE9178
Variable=fore:#9CDCFE
Predefined Variable=fore:#9CDCFE
Number=fore:#B5CEA8
Parameter=fore:#9CDCFE
Label=fore:#FF8080; back:#303030
Keyword=fore:#00B050
Cmdlet=fore:#DCDCAA
Alias=fore:#9CDCFE
Class=bold; fore:#4EC9B0
Enumeration=fore:#FFB86C
Type=fore:#4EC9B0
Attribute=fore:#E0A050
Function=fore:#DCDCAA
Function Definition=bold; fore:#DCDCAA

[R Code]
Number=fore:#B5CEA8
Operator=fore:#D4D4D4
Backticks=fore:#CE9178
String=fore:#CE9178
Raw String=fore:#D7BA7D
Escape Sequence=fore:#D7BA7D
Format Specifier=fore:#C586C0
Keyword=fore:#00B050
Directive=fore:#E0A050
Function=fore:#DCDCAA

[Rebol Script]
Operator=fore:#D4D4D4
Raw String=fore:#D7BA7D
String=fore:#CE9178
HTML Value=fore:#CE9178
File=fore:#A0A0A0
Number=fore:#B5CEA8
Pair=fore:#9CDCFE
Tuple=bold; fore:#4EC9B0
Money=fore:#B5CEA8
DateTime=fore:#B5CEA8
Escape Sequence=fore:#D7BA7D
Bytes=fore:#CE9178
Issue=fore:#A0A0A0
Symbol=fore:#9CDCFE
HTML Tag=fore:#569CD6
HTML Attribute=fore:#9CDCFE
Keyword=fore:#00B050
Directive=fore:#E0A050
Type=fore:#4EC9B0
Property=fore:#9CDCFE
Macro=fore:#9CDCFE

[Resource Script]
Keyword=fore:#00B050
Preprocessor=fore:#E0A050
Operator=fore:#D4D4D4
String=fore:#CE9178
Escape Sequence=fore:#D7BA7D
Number=fore:#B5CEA8

[Ruby Script]
Number=fore:#B5CEA8
Keyword=fore:#00B050
Class=bold; fore:#4EC9B0
Function Definition=bold; fore:#DCDCAA
Operator=fore:#D4D4D4
Variable=fore:#9CDCFE
Symbol=fore:#9CDCFE
Module=bold; fore:#4EC9B0
Double Quoted String=fore:#CE9178
Single Quoted String=fore:#CE9178
Regex=fore:#D16969
Backticks=fore:#CE9178
Here-doc (Delimiter)=fore:#E0A060
Here-doc (Single Quoted)=fore:#E0A060
Here-doc (Double Quoted)=fore:#E0A060
Here-doc (Backticks)=fore:#E0A060
String Array=fore:#CE9178
Symbol Array=fore:#9CDCFE
Data Section=fore:#A0A0A0
Function=fore:#DCDCAA
Built-in Constant=fore:#D69CFF
Built-in Function=fore:#DCDCAA

[Rust Source]
Doc Comment=fore:#6A9955
Task Marker=bold; fore:#4EC9B0
Operator=fore:#D4D4D4
Attribute=fore:#E0A050
Number=fore:#B5CEA8
String=fore:#CE9178
Bytes=fore:#CE9178
Raw String=fore:#D7BA7D
Raw Bytes=fore:#D7BA7D
Escape Sequence=fore:#D7BA7D
Format Specifier=fore:#C586C0
Placeholder=fore:#C586C0
Variable=fore:#9CDCFE
Lifetime=fore:#E0A050
Keyword=fore:#00B050
Reserved Word=fore:#00B050
Type=fore:#4EC9B0
Structure=bold; fore:#4EC9B0
Trait=bold; fore:#4EC9B0
Enumeration=fore:#FFB86C
Union=bold; fore:#4EC9B0
Macro=fore:#9CDCFE
Function=fore:#DCDCAA
Function Definition=bold; fore:#DCDCAA
Constant=fore:#D69CFF

[SAS File]
Number=fore:#B5CEA8
Operator=fore:#D4D4D4
String=fore:#CE9178
Macro=fore:#9CDCFE
Keyword=fore:#00B050
Macro Keyword=fore:#00B050
Macro Function=fore:#9CDCFE
Basic Function=fore:#DCDCAA

[Scala Script]
Doc Comment=fore:#6A9955
Doc Comment Tag=fore:#4EC9B0
Task Marker=bold; fore:#4EC9B0
Operator=fore:#D4D4D4
Number=fore:#B5CEA8
Backticks=fore:#CE9178
String=fore:#CE9178
XML Value=fore:#CE9178
Triple Quoted String=fore:#E0A060
Escape Sequence=fore:#D7BA7D
Symbol=fore:#9CDCFE
Annotation=fore:#E0A050
XML Tag=fore:#569CD6
XML Attribute=fore:#9CDCFE
Keyword=fore:#00B050
Class=bold; fore:#4EC9B0
Trait=bold; fore:#4EC9B0
Enumeration=fore:#FFB86C
Method Definition=bold; fore:#DCDCAA
Method=fore:#DCDCAA

[Shell Script]
Operator=fore:#D4D4D4
Number=fore:#B5CEA8
Keyword=fore:#00B050
Scalar $var=fore:#9CDCFE
Here-doc (Delimiter)=fore:#E0A060
Here-doc (Single Quoted)=fore:#E0A060
Single Quoted String=fore:#CE9178
Double Quoted String=fore:#CE9178
Parameter Expansion=fore:#C586C0
Backticks=fore:#CE9178
Parsing Error=fore:#FFFF80; back:#802020; eolfilled
Function=fore:#DCDCAA

[Swift Source]
Doc Comment=fore:#6A9955
Task Marker=bold; fore:#4EC9B0
Operator=fore:#D4D4D4
Number=fore:#B5CEA8
Escape Sequence=fore:#D7BA7D
String=fore:#CE9178
Delimited String=fore:#E0A060
Triple Quoted String=fore:#E0A060
Regex=fore:#D16969
Directive=fore:#E0A050
Attribute=fore:#E0A050
Variable=fore:#9CDCFE
Keyword=fore:#00B050
Class=bold; fore:#4EC9B0
Structure=bold; fore:#4EC9B0
Protocol=bold; fore:#6CB6FF
Enumeration=fore:#FFB86C
Macro=fore:#9CDCFE
Function Definition=bold; fore:#DCDCAA
Function=fore:#DCDCAA
Key=fore:#9CDCFE
Label=fore:#FF8080; back:#303030

[Tcl Script]
Number=fore:#B5CEA8
String=fore:#CE9178
Operator=fore:#D4D4D4
Substitution=fore:#C586C0
Modifier=fore:#E0A050
Keyword=fore:#00B050

[Texinfo File]
Verbatim Segment=fore:#E0A060
Command=fore:#DCDCAA
Macro=fore:#9CDCFE
Operator=fore:#D4D4D4
Special Character=fore:#CE9178
Title=bold; fore:#FF79C6
Chapter=bold; fore:#FF79C6
Section=bold; fore:#D69CFF
Subection=bold; fore:#D69CFF
Subsubection=bold; fore:#D69CFF

[TOML File]
Keyword=fore:#00B050
Number=fore:#B5CEA8
Table=bold; fore:#D69CFF
Key=fore:#9CDCFE
Operator=fore:#D4D4D4
String=fore:#CE9178
Triple Quoted String=fore:#E0A060
Escape Sequence=fore:#D7BA7D
DateTime=fore:#B5CEA8

[TypeScript]
Doc Comment=fore:#6A9955
Doc Comment Tag=fore:#4EC9B0
Task Marker=bold; fore:#4EC9B0
Number=fore:#B5CEA8
Template Literal=fore:#E0A060
Regex=fore:#D16969
String=fore:#CE9178
Escape Sequence=fore:#D7BA7D
Operator=fore:#D4D4D4
XML Tag=fore:#569CD6
XML Attribute=fore:#9CDCFE
Decorator=fore:#E0A050
Function Definition=bold; fore:#DCDCAA
Function=fore:#DCDCAA
Keyword=fore:#00B050
Type Keyword=fore:#569CD6
Directive=fore:#E0A050
Class=bold; fore:#4EC9B0
Interface=bold; fore:#6CB6FF
Enumeration=fore:#FFB86C
Constant=fore:#D69CFF
Property=fore:#9CDCFE
Label=fore:#FF8080; back:#303030

[Typst File]
Header 1=bold; fore:#FF79C6
Header 2=bold; fore:#FF79C6
Header 3=bold; fore:#D69CFF
Header 4=bold; fore:#D69CFF
Header 5=bold; fore:#D69CFF
Header 6=bold; fore:#D69CFF
Strong=bold; fore:#C8C860
Emphasis=italic; fore:#C8C860
Inline Code=fore:#9CC09C; back:#2A2A2A; eolfilled
Code Block=fore:#9CC09C; back:#2A2A2A; eolfilled
String=fore:#CE9178
Escape Sequence=fore:#D7BA7D
Unordered List=fore:#7FC8E8
Ordered List=fore:#7FC8E8
Operator=fore:#D4D4D4
Math=fore:#7FC8E8
Hard Line Break=fore:#D69CFF
Definition List=fore:#7FC8E8
Number=fore:#B5CEA8
Label=fore:#FF8080; back:#303030
Variable=fore:#9CDCFE
Keyword=fore:#00B050
Function=fore:#DCDCAA
Property=fore:#9CDCFE
Symbol=fore:#9CDCFE

[VBScript]
Operator=fore:#D4D4D4
Number=fore:#B5CEA8
String=fore:#CE9178
DateTime=fore:#B5CEA8
Keyword=fore:#00B050
Class=bold; fore:#4EC9B0
Constant=fore:#D69CFF
Basic Function=fore:#DCDCAA
Function Definition=bold; fore:#DCDCAA
Label=fore:#FF8080; back:#303030

[Verilog HDL Source]
Doc Comment=fore:#6A9955
Operator=fore:#D4D4D4
Number=fore:#B5CEA8
String=fore:#CE9178
Escape Sequence=fore:#D7BA7D
Format Specifier=fore:#C586C0
System Task and Function=fore:#DCDCAA
Directive=fore:#E0A050
Keyword=fore:#00B050
Type Keyword=fore:#569CD6
Macro=fore:#9CDCFE
Module=bold; fore:#4EC9B0
Attribute=fore:#E0A050
Event=fore:#9CDCFE
Function=fore:#DCDCAA
Label=fore:#FF8080; back:#303030

[VHDL Source]
Doc Comment=fore:#6A9955
Number=fore:#B5CEA8
String=fore:#CE9178
Operator=fore:#D4D4D4
Attribute=fore:#E0A050
Directive=fore:#E0A050
Keyword=fore:#00B050
Standard Function=fore:#DCDCAA
Standard Type=fore:#4EC9B0
Package=bold; fore:#4EC9B0
Type=fore:#4EC9B0
Constant=fore:#D69CFF
Function=fore:#DCDCAA
Label=fore:#FF8080; back:#303030

[Vim Script]
Number=fore:#B5CEA8
Operator=fore:#D4D4D4
Keyword=fore:#00B050
Command=fore:#DCDCAA
String=fore:#CE9178
Escape Sequence=fore:#D7BA7D
Hex String=fore:#CE9178
Regex=fore:#D16969
Function=fore:#DCDCAA
Variable=fore:#9CDCFE
Option=fore:#9CDCFE
Register=fore:#569CD6

[Visual Basic]
Operator=fore:#D4D4D4
Number=fore:#B5CEA8
String=fore:#CE9178
Format Specifier=fore:#C586C0
DateTime=fore:#B5CEA8
Keyword=fore:#00B050
Type Keyword=fore:#569CD6
Class=bold; fore:#4EC9B0
Interface=bold; fore:#6CB6FF
Enumeration=fore:#FFB86C
Attribute=fore:#E0A050
Constant=fore:#D69CFF
Basic Function=fore:#DCDCAA
Function Definition=bold; fore:#DCDCAA
Preprocessor=fore:#E0A050
Label=fore:#FF8080; back:#303030

[WebAssembly]
Number=fore:#B5CEA8
Operator=fore:#D4D4D4
String=fore:#CE9178
Escape Sequence=fore:#D7BA7D
Instruction=fore:#569CD6
Keyword=fore:#00B050
Type=fore:#4EC9B0
Annotation=fore:#E0A050
Symbol=fore:#9CDCFE

[WinHex Script]
Number=fore:#B5CEA8
Operator=fore:#D4D4D4
String=fore:#CE9178
Keyword=fore:#00B050
Type=fore:#4EC9B0
Command=fore:#DCDCAA

[YAML Document]
Keyword=fore:#00B050
Number=fore:#B5CEA8
Anchor=fore:#9CDCFE
Alias=fore:#9CDCFE
Operator=fore:#D4D4D4
Directive=fore:#E0A050
String=fore:#CE9178
Escape Sequence=fore:#D7BA7D
Property=fore:#9CDCFE
Text Block=fore:#E0A060
Tag=fore:#9CDCFE
DateTime=fore:#B5CEA8
Document=bold; fore:#FF79C6

[Zig Source]
Doc Comment=fore:#6A9955
Number=fore:#B5CEA8
Operator=fore:#D4D4D4
String=fore:#CE9178
Raw String=fore:#D7BA7D
Escape Sequence=fore:#D7BA7D
Format Specifier=fore:#C586C0
Placeholder=fore:#C586C0
Built-in Function=fore:#DCDCAA
Keyword=fore:#00B050
Type=fore:#4EC9B0
Function=fore:#DCDCAA
Function Definition=bold; fore:#DCDCAA
)ini";

} // namespace

// Hands out a view of the static array, so nothing is allocated or copied, which fits the noexcept
// promise. The view stays valid for the whole run, the caller has nothing to free, and repeated
// calls give the same characters. The characters are const, so a parser that wants to cut lines in
// place must first make its own copy.
std::u16string_view BuiltinDarkStyleText() noexcept {
    // The length comes from the array type, so no scan for the terminator is needed. sizeof counts
    // bytes, the division turns them into char16_t units, and the 1 taken off drops the closing
    // null. With u"ab" and two-byte units that is 6 / 2 - 1 = 2. Text must remain an array: were
    // it a pointer, sizeof would measure the pointer, and with eight-byte pointers the result
    // would be 8 / 2 - 1 = 3 whatever the text. The null still sits just past the end of the view
    // but is not part of it.
    return {Text, sizeof(Text) / sizeof(Text[0]) - 1};
}

} // namespace Korvelin::Schemes
