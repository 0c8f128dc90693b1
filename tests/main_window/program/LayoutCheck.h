/* The layout of a running program's window as a user sees it, in real pixels:
 * whether every control's text fits it, whether controls overlap or leave
 * their parent; for the window probe. */
#pragma once

#include <windows.h>

/* Makes this process per-monitor DPI-aware (system-aware where that is all there is). */
void BecomeDpiAware(void);
/* The window's pixels per inch. */
int WindowDpi(HWND window);
/* Prints one line for each problem of the window's visible controls; their number.
   Texts are measured in the font FACE of POINTS points at the window's DPI (another
   process's font cannot be used here): a control with a larger font of its own is
   measured too small. */
int PrintClippedControls(HWND window, const wchar_t* face, int points);
