// Descriptions a screen reader reads out after a control's name.
#pragma once

#include <windows.h>

// Gives control the description; where the system's accessibility annotation
// service is missing, the control goes without, as before.
void setAccessibleDescription(HWND control, const wchar_t* description);
