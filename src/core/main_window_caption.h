// The main window's caption, for both programs and for the Windows dialog
// resource, which reads only the preprocessor's definitions.
#pragma once

#define NELVANE_MAIN_WINDOW_CAPTION "Nelvane by Trobisk systems"
