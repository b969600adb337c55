// Keyword lists of the "bash" lexer as its scheme fills them (list index,
// words), for benchmarks and for comparing with other highlighters.
#pragma once

#include "LexKeywordsPython.h"

namespace Korvelin::Bench {

// Supplies the words StoreOwnKeywordLists hands over for "bash", whatever the dialect, since the
// lexer's table row has a null one. Commands and builtins go to list 0, the reserved words of
// compound commands to list 1, and shell variables, written without their dollar sign, to list 2.
// List 0 also takes C shell words such as breaksw, endsw and setenv, so the csh endif is found
// there while fi is in list 1.
inline constexpr LexKeywordList BashKeywordLists[] = {
    {0, "alias ar awk basename bash bc bg bind break breaksw builtin bunzip2 bzip2 cal caller cat cc cd chgrp "
        "chmod chown chroot cksum clear cmp comm command compgen complete compopt compress continue coproc cp cpio "
        "cut date dc dd declare df diff dirname dirs disown dnl du echo egrep enable end endif endsw env ex exec "
        "exit expand export expr false fc fg fgrep file find fmt fold foreach getopt getopts grep gzip hash head "
        "help history iconv id install jobs join kill less let ln local logname logout ls m4 make man mapfile "
        "md5sum mkdir mkfifo mknod more mv nice nl nohup od paste patch perl popd printenv printf ps pushd pwd "
        "read readarray readlink readonly return rm rmdir sed seq set setenv sh sha1sum sha256sum shift shopt "
        "sleep sort source split stat su sum switch tail tar tee test times touch tr trap true tty type typeset "
        "ulimit umask unalias uname uniq unset unsetenv wait wc which whoami xargs yes zcat"},
    {1, "case do done elif else esac eval fi for function if in select then time until while"},
    {2, "BASH BASH_VERSION CDPATH COLUMNS HOME HOSTNAME IFS LANG LINENO OLDPWD PATH PPID PS1 PS2 PWD RANDOM SHELL "
        "TERM UID USER"},
};

} // namespace Korvelin::Bench
