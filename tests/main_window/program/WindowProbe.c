/* Drives a running program's windows from another process, as a user's tools
 * would: finds a top-level window by its title, clicks its buttons, posts keys
 * and menu commands, and reads its edit controls. A 64-bit program, so that it
 * runs beside an emulated 32-bit one.
 *
 *   WindowProbe wait TITLE SECONDS      exit 0 once a visible window has the title
 *   WindowProbe gone TITLE SECONDS      exit 0 once no window has the title
 *   WindowProbe present TITLE           exit 0 when a visible window has the title now
 *   WindowProbe click TITLE BUTTON      clicks the child button with that text; 1 while it is
 *                                       missing or disabled
 *   WindowProbe clickwait TITLE BUTTON  the same, returning once the window has handled the click
 *                                       (3 when it has not within 60 s: a click that opens a modal
 *                                       dialog is handled only when the dialog closes)
 *   WindowProbe enabled TITLE BUTTON... prints "BUTTON=1" or "BUTTON=0" for each button, as the
 *                                       control itself says; 1 when one is missing
 *   WindowProbe key TITLE return|escape posts the key to the window
 *   WindowProbe menu TITLE ITEM         posts the command of the menu item with that text
 *   WindowProbe log TITLE               prints the text of the first multi-line edit
 *   WindowProbe edit TITLE              prints the text of the first single-line edit
 *   WindowProbe logline TITLE PREFIX SECONDS  waits until a line of the log begins with PREFIX,
 *                                       looking every 25 ms; prints it, 1 after the time
 *   WindowProbe tree TITLE              expands and selects the first node of its tree view
 *   WindowProbe ctrl TITLE LETTER       brings the window to the front and types Ctrl+LETTER, as
 *                                       a user presses a shortcut
 *   WindowProbe menukey TITLE MENU ITEM brings the window to the front, types Alt+MENU and, once
 *                                       the menu is open, ITEM (the letters underlined in their
 *                                       texts), as a user opens a menu item from the keyboard; an
 *                                       ITEM of digits N picks the item N places below the first
 *                                       with the arrow keys and Enter (for items without a letter)
 *   WindowProbe size TITLE WIDTH HEIGHT gives the window that outer size, as dragging its frame does
 *   WindowProbe bar TITLE               prints the progress bar's position and its maximum
 *   WindowProbe status TITLE            prints the text of the status line (the last static text)
 *   WindowProbe toggle TITLE ROW        toggles the check box of the list row (0 first) with
 *                                       the keyboard, as a user does
 *   WindowProbe checked TITLE ROW [STATE SECONDS]  prints 1 when the row's box is ticked, else 0;
 *                                       with STATE, waits until the box is in that state
 *   WindowProbe rowstate TITLE ROW      prints the row's check box state image: 1 empty, 2 ticked,
 *                                       3 partly ticked
 *   WindowProbe treekeys TITLE KEY...   posts keys to its tree view, as a user types them: home,
 *                                       end, down, up, right (opens a folder), space (its box)
 *   WindowProbe treecount TITLE [N SECONDS]  prints how many nodes its tree view holds; with N,
 *                                       waits until it holds N
 *   WindowProbe type TITLE TEXT         types TEXT into its single-line edit, a key at a time
 *   WindowProbe label TITLE PREFIX SECONDS  waits until a static text begins with PREFIX; prints it
 *   WindowProbe close TITLE             posts the window its close request
 *   WindowProbe client TITLE            prints the window's DPI and its client area's size: "DPI W H"
 *   WindowProbe clipped TITLE FACE POINTS  prints every control whose text in that font does not
 *                                       fit it, that overlaps a sibling or leaves its parent; 1 if
 *                                       there is one
 * Exit code 0 on success, 1 when the window or control is not found, 2 on bad usage.
 * The probe is DPI-aware, so that it reads the program's windows in real pixels. */
#include <windows.h>
#include <commctrl.h>
#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include "LayoutCheck.h"

struct Search {
    const char* className; /* NULL: any */
    const char* text;      /* NULL: any */
    int multiLine;         /* -1: any, 0: single-line only, 1: multi-line only */
    HWND found;
};

static BOOL CALLBACK Match(HWND child, LPARAM param) {
    struct Search* search = (struct Search*)param;
    char name[64];
    char text[1024];
    GetClassNameA(child, name, sizeof name);
    if (search->className && _stricmp(name, search->className) != 0) return TRUE;
    if (search->multiLine >= 0) {
        int multi = (GetWindowLongA(child, GWL_STYLE) & ES_MULTILINE) != 0;
        if (multi != search->multiLine) return TRUE;
    }
    if (search->text) {
        SendMessageTimeoutA(child, WM_GETTEXT, sizeof text, (LPARAM)text, SMTO_ABORTIFHUNG, 5000, NULL);
        if (strcmp(text, search->text) != 0) return TRUE;
    }
    search->found = child;
    return FALSE;
}

static HWND Child(HWND window, const char* className, const char* text, int multiLine) {
    struct Search search = {className, text, multiLine, NULL};
    EnumChildWindows(window, Match, (LPARAM)&search);
    return search.found;
}

/* The last child of that class: the window's status line is its last static text. */
static BOOL CALLBACK MatchLast(HWND child, LPARAM param) {
    struct Search* search = (struct Search*)param;
    char name[64];
    GetClassNameA(child, name, sizeof name);
    if (_stricmp(name, search->className) == 0) search->found = child;
    return TRUE;
}

static HWND LastChild(HWND window, const char* className) {
    struct Search search = {className, NULL, -1, NULL};
    EnumChildWindows(window, MatchLast, (LPARAM)&search);
    return search.found;
}

static void PostKey(HWND window, WPARAM key) {
    PostMessageA(window, WM_KEYDOWN, key, 0);
    PostMessageA(window, WM_KEYUP, key, 0);
}

static HWND Window(const char* title) {
    HWND window = FindWindowA(NULL, title);
    return window && IsWindowVisible(window) ? window : NULL;
}

/* Waits until the condition holds, looking every 50 ms; 0 when the time ran out. */
static int WaitFor(int (*condition)(HWND), HWND window, int seconds) {
    for (int twentieths = 0; twentieths < seconds * 20; ++twentieths) {
        if (condition(window)) return 1;
        Sleep(50);
    }
    return condition(window);
}

static int InFront(HWND window) { return GetForegroundWindow() == window; }

static BOOL CALLBACK FindVisibleMenu(HWND window, LPARAM found) {
    char name[16];
    GetClassNameA(window, name, sizeof name);
    if (strcmp(name, "#32768") != 0 || !IsWindowVisible(window)) return TRUE;
    *(int*)found = 1;
    return FALSE;
}

/* A popup menu is open: a visible window of the system's menu class. */
static int MenuOpen(HWND unused) {
    (void)unused;
    int found = 0;
    EnumWindows(FindVisibleMenu, (LPARAM)&found);
    return found;
}

/* Types the keys with the modifier held (0: none). */
static int Type(WORD modifier, WORD letter) {
    INPUT keys[4] = {0};
    WORD codes[4] = {modifier, letter, letter, modifier};
    int first = modifier ? 0 : 1, count = modifier ? 4 : 2;
    for (int i = 0; i < count; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = codes[first + i];
        keys[i].ki.dwFlags = first + i >= 2 ? KEYEVENTF_KEYUP : 0;
    }
    return SendInput((UINT)count, keys, sizeof keys[0]) == (UINT)count;
}

static int RowTicked(HWND list, int row) {
    LRESULT state = SendMessageA(list, LVM_GETITEMSTATE, (WPARAM)row, LVIS_STATEIMAGEMASK);
    return ((state & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

static int PrintText(HWND control) {
    static char text[1 << 20];
    text[0] = '\0';
    SendMessageTimeoutA(control, WM_GETTEXT, sizeof text, (LPARAM)text, SMTO_ABORTIFHUNG, 5000, NULL);
    fputs(text, stdout);
    fputs("\n", stdout);
    return 0;
}

/* The command of the item with that text in the menu or its submenus; 0 for none. */
static UINT MenuCommand(HMENU menu, const char* itemText) {
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        char text[256] = "";
        GetMenuStringA(menu, (UINT)i, text, sizeof text, MF_BYPOSITION);
        char* tab = strchr(text, '\t');
        if (tab) *tab = '\0';
        HMENU sub = GetSubMenu(menu, i);
        if (sub) {
            UINT found = MenuCommand(sub, itemText);
            if (found) return found;
        } else if (strcmp(text, itemText) == 0) {
            return GetMenuItemID(menu, i);
        }
    }
    return 0;
}

struct LabelSearch {
    const char* prefix;
    char text[1024];
    int found;
};

static BOOL CALLBACK MatchLabel(HWND child, LPARAM param) {
    struct LabelSearch* search = (struct LabelSearch*)param;
    char name[64];
    GetClassNameA(child, name, sizeof name);
    if (_stricmp(name, "Static") != 0) return TRUE;
    GetWindowTextA(child, search->text, sizeof search->text);
    search->found = strncmp(search->text, search->prefix, strlen(search->prefix)) == 0;
    return !search->found;
}

static WPARAM KeyNamed(const char* name) {
    static const struct {
        const char* name;
        WPARAM key;
    } keys[] = {{"home", VK_HOME}, {"end", VK_END}, {"down", VK_DOWN}, {"up", VK_UP}, {"right", VK_RIGHT},
                {"space", VK_SPACE}};
    for (size_t i = 0; i < sizeof keys / sizeof keys[0]; ++i) {
        if (strcmp(name, keys[i].name) == 0) return keys[i].key;
    }
    return 0;
}

/* The commands of the "Choose files" dialog and the element rows' states. */
static int TreeCommand(HWND window, int argc, char** argv) {
    const char* command = argv[1];
    HWND tree = Child(window, WC_TREEVIEWA, NULL, -1);
    if (strcmp(command, "rowstate") == 0 && argc > 3) {
        HWND list = Child(window, WC_LISTVIEWA, NULL, -1);
        if (!list) return 1;
        LRESULT state = SendMessageA(list, LVM_GETITEMSTATE, (WPARAM)atoi(argv[3]), LVIS_STATEIMAGEMASK);
        printf("%ld\n", (long)((state & LVIS_STATEIMAGEMASK) >> 12));
        return 0;
    }
    if (strcmp(command, "treekeys") == 0 && tree) {
        for (int i = 3; i < argc; ++i) {
            WPARAM key = KeyNamed(argv[i]);
            if (!key) return 2;
            PostKey(tree, key);
        }
        return 0;
    }
    if (strcmp(command, "treecount") == 0 && tree) {
        long count = (long)SendMessageA(tree, TVM_GETCOUNT, 0, 0);
        for (int tick = 0; argc > 4 && count != atol(argv[3]) && tick < atoi(argv[4]) * 20; ++tick) {
            Sleep(50);
            count = (long)SendMessageA(tree, TVM_GETCOUNT, 0, 0);
        }
        printf("%ld\n", count);
        return argc > 4 && count != atol(argv[3]) ? 1 : 0;
    }
    if (strcmp(command, "type") == 0 && argc > 3) {
        HWND edit = Child(window, "Edit", NULL, 0);
        if (!edit) return 1;
        for (const char* c = argv[3]; *c; ++c) PostMessageA(edit, WM_CHAR, (WPARAM)(unsigned char)*c, 0);
        return 0;
    }
    if (strcmp(command, "label") == 0 && argc > 4) {
        struct LabelSearch search = {argv[3], "", 0};
        for (int tick = 0; tick <= atoi(argv[4]) * 40; ++tick) {
            EnumChildWindows(window, MatchLabel, (LPARAM)&search);
            if (search.found) {
                printf("%s\n", search.text);
                return 0;
            }
            Sleep(25);
        }
        return 1;
    }
    return 2;
}

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    BecomeDpiAware();
    const char* command = argv[1];
    const char* title = argv[2];
    if (strcmp(command, "wait") == 0 || strcmp(command, "gone") == 0) {
        int seconds = argc > 3 ? atoi(argv[3]) : 60;
        int wantPresent = strcmp(command, "wait") == 0;
        for (int tenths = 0; tenths < seconds * 10; ++tenths) {
            if ((Window(title) != NULL) == wantPresent) return 0;
            Sleep(100);
        }
        return 1;
    }
    if (strcmp(command, "present") == 0) return Window(title) != NULL ? 0 : 1;
    HWND window = Window(title);
    if (!window) {
        fprintf(stderr, "WindowProbe: no window titled \"%s\"\n", title);
        return 1;
    }
    if ((strcmp(command, "click") == 0 || strcmp(command, "clickwait") == 0) && argc > 3) {
        HWND button = Child(window, "Button", argv[3], -1);
        /* A disabled button would drop the click: the caller tries again. */
        if (!button || !IsWindowEnabled(button)) return 1;
        if (strcmp(command, "click") == 0) {
            PostMessageA(button, BM_CLICK, 0, 0);
            return 0;
        }
        DWORD_PTR ignored = 0;
        return SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_NORMAL, 60000, &ignored) ? 0 : 3;
    }
    if (strcmp(command, "enabled") == 0 && argc > 3) {
        for (int i = 3; i < argc; ++i) {
            HWND button = Child(window, "Button", argv[i], -1);
            if (!button) return 1;
            printf("%s%s=%d", i > 3 ? " " : "", argv[i], IsWindowEnabled(button) ? 1 : 0);
        }
        printf("\n");
        return 0;
    }
    if (strcmp(command, "key") == 0 && argc > 3) {
        WPARAM key = strcmp(argv[3], "escape") == 0 ? VK_ESCAPE : VK_RETURN;
        PostMessageA(window, WM_KEYDOWN, key, 0);
        PostMessageA(window, WM_KEYUP, key, 0);
        return 0;
    }
    if (strcmp(command, "menu") == 0 && argc > 3) {
        UINT id = MenuCommand(GetMenu(window), argv[3]);
        if (!id) return 1;
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        return 0;
    }
    if (strcmp(command, "logline") == 0 && argc > 4) {
        HWND edit = Child(window, "Edit", NULL, 1);
        static char text[1 << 20];
        size_t length = strlen(argv[3]);
        for (int waited = 0; edit && waited < atoi(argv[4]) * 1000; waited += 25) {
            text[0] = '\0';
            SendMessageTimeoutA(edit, WM_GETTEXT, sizeof text, (LPARAM)text, SMTO_ABORTIFHUNG, 5000, NULL);
            for (char* line = text; line && *line; line = strchr(line, '\n') ? strchr(line, '\n') + 1 : NULL) {
                if (strncmp(line, argv[3], length) != 0) continue;
                line[strcspn(line, "\r\n")] = '\0';
                printf("%s\n", line);
                return 0;
            }
            Sleep(25);
        }
        return 1;
    }
    if (strcmp(command, "log") == 0 || strcmp(command, "edit") == 0) {
        HWND edit = Child(window, "Edit", NULL, strcmp(command, "log") == 0);
        return edit ? PrintText(edit) : 1;
    }
    if (strcmp(command, "tree") == 0) {
        HWND tree = Child(window, WC_TREEVIEWA, NULL, -1);
        if (!tree) return 1;
        LPARAM first = SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
        if (!first) return 1;
        SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, first);
        SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, first);
        return 0;
    }
    if (strcmp(command, "client") == 0) {
        RECT client;
        GetClientRect(window, &client);
        printf("%d %ld %ld\n", WindowDpi(window), client.right, client.bottom);
        return 0;
    }
    if (strcmp(command, "clipped") == 0 && argc > 4) {
        wchar_t face[LF_FACESIZE] = L"";
        MultiByteToWideChar(CP_UTF8, 0, argv[3], -1, face, LF_FACESIZE);
        return PrintClippedControls(window, face, atoi(argv[4])) ? 1 : 0;
    }
    if (strcmp(command, "ctrl") == 0 && argc > 3) {
        SetForegroundWindow(window);
        if (!WaitFor(InFront, window, 10)) return 1;
        return Type(VK_CONTROL, (WORD)(unsigned char)argv[3][0]) ? 0 : 1;
    }
    if (strcmp(command, "menukey") == 0 && argc > 4) {
        SetForegroundWindow(window);
        if (!WaitFor(InFront, window, 10)) return 1;
        if (!Type(VK_MENU, (WORD)toupper((unsigned char)argv[3][0])) || !WaitFor(MenuOpen, NULL, 10)) return 1;
        if (!isdigit((unsigned char)argv[4][0])) return Type(0, (WORD)toupper((unsigned char)argv[4][0])) ? 0 : 1;
        for (int downs = atoi(argv[4]); downs > 0; --downs) {
            if (!Type(0, VK_DOWN)) return 1;
        }
        return Type(0, VK_RETURN) ? 0 : 1;
    }
    if (strcmp(command, "size") == 0 && argc > 4) {
        UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
        return SetWindowPos(window, NULL, 0, 0, atoi(argv[3]), atoi(argv[4]), flags) ? 0 : 1;
    }
    if (strcmp(command, "bar") == 0) {
        HWND bar = Child(window, PROGRESS_CLASSA, NULL, -1);
        if (!bar) return 1;
        printf("%ld %ld\n", (long)SendMessageA(bar, PBM_GETPOS, 0, 0), (long)SendMessageA(bar, PBM_GETRANGE, FALSE, 0));
        return 0;
    }
    if (strcmp(command, "status") == 0) {
        HWND status = LastChild(window, "Static");
        return status ? PrintText(status) : 1;
    }
    if (strcmp(command, "toggle") == 0 && argc > 3) {
        HWND list = Child(window, WC_LISTVIEWA, NULL, -1);
        if (!list) return 1;
        PostKey(list, VK_HOME);
        for (int row = atoi(argv[3]); row > 0; --row) PostKey(list, VK_DOWN);
        PostKey(list, VK_SPACE);
        return 0;
    }
    if (strcmp(command, "checked") == 0 && argc > 3) {
        HWND list = Child(window, WC_LISTVIEWA, NULL, -1);
        if (!list) return 1;
        int row = atoi(argv[3]);
        if (argc > 5) {
            int want = atoi(argv[4]);
            for (int twentieths = 0; twentieths < atoi(argv[5]) * 20; ++twentieths) {
                if (RowTicked(list, row) == want) break;
                Sleep(50);
            }
        }
        printf("%d\n", RowTicked(list, row));
        return argc > 5 && RowTicked(list, row) != atoi(argv[4]) ? 1 : 0;
    }
    if (strcmp(command, "close") == 0) {
        PostMessageA(window, WM_CLOSE, 0, 0);
        return 0;
    }
    return TreeCommand(window, argc, argv);
}
