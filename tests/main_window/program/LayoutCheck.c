#include "LayoutCheck.h"

#include <stdio.h>

typedef BOOL(WINAPI* SetDpiContextFunction)(HANDLE);
typedef UINT(WINAPI* GetDpiForWindowFunction)(HWND);

#define MAX_CONTROLS 512
/* The smallest part of a text that may be cut off: rounding inside the controls. */
#define SLACK 1

enum Kind { kOther, kPush, kCheck, kGroup, kStatic };

struct Controls {
    HWND handles[MAX_CONTROLS];
    int count;
};

static FARPROC User32(const char* name) { return GetProcAddress(GetModuleHandleA("user32.dll"), name); }

void BecomeDpiAware(void) {
    SetDpiContextFunction set = (SetDpiContextFunction)User32("SetProcessDpiAwarenessContext");
    if (!set || !set((HANDLE)-4 /* per monitor, version 2 */)) SetProcessDPIAware();
}

int WindowDpi(HWND window) {
    GetDpiForWindowFunction get = (GetDpiForWindowFunction)User32("GetDpiForWindow");
    UINT dpi = get ? get(window) : 0;
    return dpi ? (int)dpi : 96;
}

static int Scaled(int value, int dpi) { return MulDiv(value, dpi, 96); }

static enum Kind KindOf(HWND control) {
    char name[64] = "";
    GetClassNameA(control, name, sizeof name);
    LONG style = GetWindowLongA(control, GWL_STYLE);
    if (_stricmp(name, "Static") == 0) {
        LONG type = style & SS_TYPEMASK;
        return type <= SS_RIGHT || type == SS_LEFTNOWORDWRAP ? kStatic : kOther;
    }
    if (_stricmp(name, "Button") != 0) return kOther;
    switch (style & BS_TYPEMASK) {
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON: return kPush;
        case BS_GROUPBOX: return kGroup;
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
        case BS_3STATE:
        case BS_AUTO3STATE: return kCheck;
        default: return kOther;
    }
}

/* The size the text takes in the font: on one line, or wrapped at wrapWidth. A
   font handle is of its own process: the program's font is made here again. */
static SIZE TextSize(HFONT font, const wchar_t* text, int wrapWidth) {
    HDC dc = GetDC(NULL);
    HGDIOBJ old = SelectObject(dc, font);
    RECT r = {0, 0, wrapWidth, 0};
    DrawTextW(dc, text, -1, &r, DT_CALCRECT | (wrapWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, old);
    ReleaseDC(NULL, dc);
    SIZE size = {r.right - r.left, r.bottom - r.top};
    return size;
}

/* The control's rectangle in its parent's client coordinates. */
static RECT PlaceOf(HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(control), (POINT*)&r, 2);
    return r;
}

static void Describe(HWND control, char* out, int size) {
    wchar_t text[512] = L"";
    char name[64] = "", utf8[1024] = "";
    GetWindowTextW(control, text, 512);
    GetClassNameA(control, name, sizeof name);
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, NULL, NULL);
    _snprintf(out, size, "%s \"%s\"", name, utf8);
    out[size - 1] = '\0';
}

/* One line: the control, the problem and how far off it is ("needs" more than it "has"). */
static int Report(HWND control, const char* problem, long needed, long has) {
    char name[1200];
    Describe(control, name, sizeof name);
    printf("%s: %s (needs %ld, has %ld)\n", name, problem, needed, has);
    return 1;
}

/* The text's room: the control less its box, frame or margins. */
static int CheckText(HWND control, HFONT font, int dpi) {
    enum Kind kind = KindOf(control);
    wchar_t text[512] = L"";
    GetWindowTextW(control, text, 512);
    if (kind == kOther || text[0] == L'\0') return 0;
    RECT r = PlaceOf(control);
    long width = r.right - r.left, height = r.bottom - r.top;
    int problems = 0;
    if (kind == kStatic && !(GetWindowLongA(control, GWL_STYLE) & SS_LEFTNOWORDWRAP)) {
        SIZE wrapped = TextSize(font, text, (int)width);
        if (wrapped.cx > width + SLACK) problems += Report(control, "a word wider than the control", wrapped.cx, width);
        if (wrapped.cy > height + SLACK) problems += Report(control, "lines cut off below", wrapped.cy, height);
        return problems;
    }
    SIZE line = TextSize(font, text, 0);
    /* Wine and Windows draw the check box 13 pixels wide at 96 DPI, the text a few pixels after it;
       push buttons keep a 3-pixel frame on each side; a group box starts its caption 8 pixels in. */
    long room = kind == kCheck ? width - Scaled(17, dpi) : kind == kPush ? width - Scaled(6, dpi)
              : kind == kGroup ? width - Scaled(16, dpi) : width;
    if (line.cx > room + SLACK) problems += Report(control, "text cut off at the right", line.cx, room);
    if (kind != kGroup && line.cy > height + SLACK) problems += Report(control, "text cut off below", line.cy, height);
    return problems;
}

/* A control inside a group box must start below its caption. */
static int CheckBelowCaption(HWND control, HFONT font) {
    HWND group = GetParent(control);
    wchar_t caption[512] = L"";
    if (KindOf(group) != kGroup || GetWindowTextW(group, caption, 512) == 0) return 0;
    SIZE size = TextSize(font, caption, 0);
    RECT r = PlaceOf(control);
    return r.top < size.cy - SLACK ? Report(control, "runs into its group box's caption", size.cy, r.top) : 0;
}

static int CheckInsideParent(HWND control) {
    RECT room, r = PlaceOf(control);
    GetClientRect(GetParent(control), &room);
    if (r.left < 0 || r.top < 0) return Report(control, "leaves its parent at the top or left", 0, r.left < r.top ? r.left : r.top);
    if (r.right > room.right) return Report(control, "leaves its parent at the right", r.right, room.right);
    if (r.bottom > room.bottom) return Report(control, "leaves its parent below", r.bottom, room.bottom);
    return 0;
}

static int Contains(const RECT* outer, const RECT* inner) {
    return inner->left >= outer->left && inner->top >= outer->top && inner->right <= outer->right &&
           inner->bottom <= outer->bottom;
}

/* Siblings may touch, not overlap, unless one is a group box around the other. */
static int CheckOverlap(HWND a, HWND b) {
    if (GetParent(a) != GetParent(b)) return 0;
    RECT ra = PlaceOf(a), rb = PlaceOf(b), both;
    if (!IntersectRect(&both, &ra, &rb)) return 0;
    if ((KindOf(a) == kGroup && Contains(&ra, &rb)) || (KindOf(b) == kGroup && Contains(&rb, &ra))) return 0;
    char other[1200];
    Describe(b, other, sizeof other);
    char problem[1300];
    _snprintf(problem, sizeof problem, "overlaps %s", other);
    problem[sizeof problem - 1] = '\0';
    return Report(a, problem, (both.right - both.left) * (both.bottom - both.top), 0);
}

static BOOL CALLBACK Collect(HWND control, LPARAM param) {
    struct Controls* controls = (struct Controls*)param;
    if (IsWindowVisible(control) && controls->count < MAX_CONTROLS) controls->handles[controls->count++] = control;
    return TRUE;
}

int PrintClippedControls(HWND window, const wchar_t* face, int points) {
    static struct Controls controls;
    controls.count = 0;
    EnumChildWindows(window, Collect, (LPARAM)&controls);
    int dpi = WindowDpi(window);
    HFONT font = CreateFontW(-MulDiv(points, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
    int problems = 0;
    for (int i = 0; i < controls.count; ++i) {
        HWND control = controls.handles[i];
        problems += CheckText(control, font, dpi) + CheckBelowCaption(control, font) + CheckInsideParent(control);
        for (int j = i + 1; j < controls.count; ++j) problems += CheckOverlap(control, controls.handles[j]);
    }
    DeleteObject(font);
    fflush(stdout);
    return problems;
}
