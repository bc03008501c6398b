// Started by the LaunchIfPresent tests: writes its arguments after the
// first, one per line in UTF-8, into the file the first argument names, so
// the test can see that it ran and what it was given.
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv);

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    FILE* out = _wfopen(argv[1], L"wb");
    if (!out) return 3;
    for (int i = 2; i < argc; ++i) {
        char text[1024];
        const int length =
            WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, text, sizeof text, nullptr, nullptr);
        if (length > 0) std::fprintf(out, "%s\n", text);
    }
    std::fclose(out);
    return 0;
}
