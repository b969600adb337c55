// The scheme "Perl Script": lexer "perl", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Defines how Perl is presented, in three constants: word lists, a long table of named styles, and
// the public record that combines them and singles out certain style numbers. No step runs; the
// pieces agree only through list positions and style numbers. Keywords and built-in functions
// share list 0, and no name there has a bracket, as Perl allows calls such as print without one.
// List 1 repeats four of those words: after them a slash starts a pattern, as in split /,/, rather
// than a division. A word added to list 1 should therefore stand in list 0 as well.
constexpr const char *PerlScriptKeywords[3] = {
    // 0: keywords and built-in functions
    "ADJUST AUTOLOAD BEGIN CHECK DESTROY END INIT UNITCHECK __CLASS__ __DATA__ __END__ __FILE__ __LINE__ "
    "__PACKAGE__ __SUB__ abs accept alarm and atan2 bind binmode bless break caller chdir chmod chomp "
    "chop chown chr chroot class close closedir cmp connect continue cos crypt dbmclose dbmopen default "
    "defined delete die do dump each else elsif endgrent endhostent endnetent endprotoent endpwent "
    "endservent eof eq eval evalbytes exec exists exit exp fc fcntl field fileno flock for foreach fork "
    "format formline ge getc getgrent getgrgid getgrnam gethostbyaddr gethostbyname gethostent getlogin "
    "getnetbyaddr getnetbyname getnetent getpeername getpgrp getppid getpriority getprotobyname "
    "getprotobynumber getprotoent getpwent getpwnam getpwuid getservbyname getservbyport getservent "
    "getsockname getsockopt given glob gmtime goto grep gt hex if import index int ioctl join keys kill "
    "last lc lcfirst le length link listen local localtime lock log lstat lt map method mkdir msgctl "
    "msgget msgrcv msgsnd my ne next no not oct open opendir or ord our pack package pipe pop pos print "
    "printf prototype push quotemeta rand read readdir readline readlink readpipe recv redo ref rename "
    "require reset return reverse rewinddir rindex rmdir say scalar seek seekdir select semctl semget "
    "semop send setgrent sethostent setnetent setpgrp setpriority setprotoent setpwent setservent "
    "setsockopt shift shmctl shmget shmread shmwrite shutdown sin sleep socket socketpair sort splice "
    "split sprintf sqrt srand stat state study sub substr symlink syscall sysopen sysread sysseek system "
    "syswrite tell telldir tie tied time times truncate uc ucfirst umask undef unless unlink unpack "
    "unshift untie until use utime values vec wait waitpid wantarray warn when while write xor",
    // 1: keywords before a pattern
    "elsif if split while",
    // 2: completion-only extras
    "",
};

// Quoted text is spread over pairs of numbers that are far apart and not in matching order: 15
// goes with 26, 16 with 25, 17 with 28 and 20 with 27. Swapping two second numbers would still
// compile but put text under the wrong name, for example 25 under Double Quoted String. Scalar
// $var likewise joins 9 and 44. The four here-doc rows, 21 to 24, are separate although they start
// with one colour. Parsing Error alone adds eolfilled to its two colours, and both POD rows take
// the default colour of Comment.
constexpr StyleEntry PerlScriptEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(2),
     .stringId = 63418,
     .name = u"Parsing Error",
     .defaultValue = u"fore:#FFFF80; back:#C80000; eolfilled"},
    {.styleNumbers = Styles(3), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(4), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(7), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(9, 44), .stringId = 63419, .name = u"Scalar $var", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(10), .stringId = 63420, .name = u"Array @var", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(11), .stringId = 63421, .name = u"Hash %var", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(12), .stringId = 63422, .name = u"Symbol Table *var", .defaultValue = u"fore:#808000"},
    {.styleNumbers = Styles(15, 26),
     .stringId = 63343,
     .name = u"Double Quoted String",
     .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(16, 25),
     .stringId = 63344,
     .name = u"Single Quoted String",
     .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(17, 28),
     .stringId = 63279,
     .name = u"Regex",
     .defaultValue = u"fore:#006633; back:#FFF1A8"},
    {.styleNumbers = Styles(18), .stringId = 63423, .name = u"Substitution", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(20, 27), .stringId = 63345, .name = u"Backticks", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(21), .stringId = 63424, .name = u"Here-doc (Delimiter)", .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(22),
     .stringId = 63425,
     .name = u"Here-doc (Single Quoted)",
     .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(23),
     .stringId = 63426,
     .name = u"Here-doc (Double Quoted)",
     .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(24), .stringId = 63427, .name = u"Here-doc (Backticks)", .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(29), .stringId = 63428, .name = u"String Array", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(30), .stringId = 63429, .name = u"Format Identifier", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(31), .stringId = 63430, .name = u"Format Body", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(40), .stringId = 63431, .name = u"POD (Common)", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(41), .stringId = 63432, .name = u"POD (Verbatim)", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(42), .stringId = 63433, .name = u"Data Section", .defaultValue = u"fore:#808080"},
    {.styleNumbers = Styles(43), .stringId = 63434, .name = u"Prototype", .defaultValue = u"fore:#A46000"},
};

} // namespace

// The string range 15 to 31 is wide: beyond quoted strings it takes in Regex, Substitution, the
// here-doc rows, String Array and both Format rows. Comments end at 1, because 2 is Parsing Error;
// the POD styles 40 and 41 therefore lie outside both ranges despite sharing the comment colour.
// Operator 7 appears twice, in operatorStyles and noPairAfterStyle, and both must follow if that
// row is renumbered. The three digits of keywordAttributes, 4A2, match the lists from the right: 2
// for list 0, A for the words before a pattern, and 4 for the completion-only slot.
extern const SchemeRecord SchemePerlScript{
    .lexerId = 6,
    .stringId = 63031,
    .attributes = 0x0048,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x03,
    .definitionStyle = 0,
    .escapeChar = '\\',
    .escapeStyle = 0,
    .formatStyle = 0,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 7,
    .operatorStyles = {7, 0},
    .keywordAttributes = 0x00000000000004A2,
    .lastCommentStyle = 1,
    .firstStringStyle = 15,
    .lastStringStyle = 31,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Perl Script",
    .defaultExtensions = u"pl; pm; cgi; pod; plx; stp",
    .keywordLists = PerlScriptKeywords,
    .styles = PerlScriptEntries,
};

} // namespace Korvelin::Schemes
