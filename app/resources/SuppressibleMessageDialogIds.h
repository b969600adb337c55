// Numbers shared by the template of the message box that the user may turn
// off and its code.
#pragma once

#define IDD_SUPPRESSIBLE_MESSAGE 126

// The message area behind the icon and the text, the icon, the text and the
// "don't show again" box. The buttons are the system's ids (IDYES, IDNO, IDOK,
// IDCANCEL); the code keeps the pair that the message asks for.
#define IDC_MESSAGE_AREA 100
#define IDC_MESSAGE_ICON 101
#define IDC_MESSAGE_TEXT 102
#define IDC_MESSAGE_DONT_SHOW_AGAIN 103
