// Ids of the texts the editing commands show: message boxes, call tips and
// help texts. Plain defines, so that the resource script reads the same ones.
#pragma once

#define IDS_ZERO_LENGTH_MATCH 10007
#define IDS_HELP_BACKSLASH_TRANSFORMATIONS 10019
#define IDS_HELP_REGEX_SYNTAX 10020
#define IDS_HELP_WILDCARD_SEARCH 10021
#define IDS_MSG_RECTANGULAR_SELECTION 50006
#define IDS_MSG_LINES_TOO_LONG 50007
#define IDS_MSG_FIND_WRAP_FORWARD 50008
#define IDS_MSG_FIND_WRAP_BACKWARD 50009
#define IDS_MSG_NOT_FOUND 50010
#define IDS_MSG_REPLACE_COUNT 50011
// Questions before opening what the caret names: a link of another scheme,
// a file that runs code, a network or device path.
#define IDS_MSG_OPEN_OTHER_LINK 59020
#define IDS_MSG_START_PROGRAM_FILE 59021
#define IDS_MSG_OPEN_NETWORK_PATH 59022
// An edit refused because the text would grow longer than a document holds.
#define IDS_MSG_EDIT_TOO_LARGE 59023
