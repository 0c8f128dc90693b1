/* Keeps a DLL loaded, as a running Explorer keeps its context-menu handler,
 * until it is ended. Prints "loaded" once the DLL is in.
 * Usage: DllHolder DLL */
#include <windows.h>
#include <stdio.h>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    if (LoadLibraryA(argv[1]) == NULL) {
        printf("cannot load %s: error %lu\n", argv[1], GetLastError());
        return 1;
    }
    printf("loaded\n");
    fflush(stdout);
    Sleep(INFINITE);
    return 0;
}
