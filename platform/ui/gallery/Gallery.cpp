/*
 * Runs one scene of a screenshot program: RunGallery parses the options, puts a plain coloured
 * form over the screen as a backdrop, calls the chosen scene's show with a Stage, and pumps
 * messages until the Stage reports done. Stage::Capture posts a task that waits for the form to
 * show and settle, then either holds it on screen or grabs that screen area into a Picture written
 * as a 24-bit BMP file, and closes the form either way.
 */
#include "platform/ui/gallery/Gallery.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/ui/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Picture.h"
#include "platform/win/Gdi.h"
#include "platform/win/UniqueHandle.h"
#include "platform/win/WideText.h"

namespace platform::ui::gallery {

namespace {

using namespace std::chrono_literals;

// The colour of the desktop behind the captured forms: where a form is
// transparent, this shows.
constexpr TColor kDesktopColor = RGBColor(58, 110, 165);
// Pixels of desktop kept around the form when --margin is not given.
constexpr int kDefaultMargin = 12;

bool SaveBitmapFile(const Picture& picture, const std::string& path) {
    const Size size = picture.GetSize();
    // Each 24-bit row is padded to a multiple of 4 bytes: width 5 gives 15 bytes, rounded up to
    // 16.
    const int stride = (size.width * 3 + 3) & ~3;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size.width;
    info.bmiHeader.biHeight = size.height;  // bottom-up, as BMP files are
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<uint8_t> pixels(size_t(stride) * size_t(size.height));
    {
        win::WindowDC screen(nullptr);
        if (GetDIBits(screen.Get(), picture.Handle(), 0, static_cast<UINT>(size.height),
                      pixels.data(), &info, DIB_RGB_COLORS) != size.height) {
            return false;
        }
    }
    BITMAPFILEHEADER header{};
    header.bfType = 0x4D42;  // "BM"
    // Pixels start right after the two headers, 14 + 40 = 54 bytes in; no colour table follows for
    // 24 bits.
    header.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    header.bfSize = static_cast<DWORD>(header.bfOffBits + pixels.size());
    win::UniqueFile file(CreateFileW(win::Widen(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    return WriteFile(file.Get(), &header, sizeof(header), &written, nullptr) &&
           WriteFile(file.Get(), &info.bmiHeader, sizeof(info.bmiHeader), &written, nullptr) &&
           WriteFile(file.Get(), pixels.data(), static_cast<DWORD>(pixels.size()), &written,
                     nullptr);
}

Picture CaptureScreen(const Rect& area) {
    const Size screen = ScreenSize();
    // The area is cut to the screen so a margin past its edge does not copy from outside it.
    const Rect clipped = Intersect(area, {0, 0, screen.width, screen.height});
    win::WindowDC screenDc(nullptr);
    return PaintPicture(clipped.GetSize(), kDesktopColor, [&](Canvas& canvas) {
        BitBlt(canvas.Handle(), 0, 0, clipped.width, clipped.height, screenDc.Get(), clipped.left,
               clipped.top, SRCCOPY);
    });
}

void PrintUsage() {
    std::fputs("usage: --list | --scene NAME (--out FILE.bmp [--margin PIXELS] | --hold SECONDS)\n",
               stderr);
}

}  // namespace

Stage::Stage(std::string outputPath, int margin, int holdSeconds)
    : m_outputPath(std::move(outputPath)), m_margin(margin), m_holdSeconds(holdSeconds) {}

void Stage::Capture(Form& form) {
    // Posted, so it runs from whichever message loop is live then, including a modal loop the form
    // starts after this call.
    PostUiTask([this, &form] {
        if (ProcessMessagesUntil([&] { return form.Visible(); }, 10000ms)) {
            // Painting, the window manager and a compositor need a moment.
            ProcessMessagesFor(700ms);
            if (m_holdSeconds > 0) {
                ProcessMessagesFor(std::chrono::seconds(m_holdSeconds));
                // In hold mode success means only that the form showed for the time; nothing is
                // written.
                m_succeeded = true;
                m_done = true;
                form.Close();
                return;
            }
            const Picture shot = CaptureScreen(form.Bounds().Inflate(m_margin));
            m_succeeded = !shot.Empty() && SaveBitmapFile(shot, m_outputPath);
        }
        // Reached also when the form does not show within 10 seconds: done but not succeeded, so
        // RunGallery exits with 3.
        m_done = true;
        form.Close();
    });
}

void HideGalleryDesktop() {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
            // Hides every top-level window of this thread, so it must run before the scene's own
            // windows exist or they are hidden too.
            ShowWindow(window, SW_HIDE);
            return TRUE;
        },
        0);
}

int RunGallery(int argc, char** argv, const std::vector<Scene>& scenes) {
    std::string sceneName;
    std::string output;
    int margin = kDefaultMargin;
    int hold = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--list") {
            for (const Scene& scene : scenes) {
                std::printf("%s\t%s\n", scene.name.c_str(), scene.description.c_str());
            }
            return 0;
        }
        // Every other option takes a value; a trailing one without it is a usage error.
        if (i + 1 >= argc) {
            PrintUsage();
            return 2;
        }
        if (argument == "--scene") {
            sceneName = argv[++i];
        } else if (argument == "--out") {
            output = argv[++i];
        } else if (argument == "--margin") {
            // atoi gives 0 for text that is not a number.
            margin = std::atoi(argv[++i]);
        } else if (argument == "--hold") {
            hold = std::atoi(argv[++i]);
        } else {
            PrintUsage();
            return 2;
        }
    }
    const Scene* chosen = nullptr;
    for (const Scene& scene : scenes) {
        // With duplicate names the last matching scene wins.
        if (scene.name == sceneName) chosen = &scene;
    }
    // A scene needs either an output file or a positive hold time.
    if (!chosen || (output.empty() && hold <= 0)) {
        PrintUsage();
        return 2;
    }

    Initialize();
    // One pixel short of the screen: Wine hands a window that covers the
    // whole screen to the window manager as a full-screen window, which
    // would then be raised over the forms.
    const Size screen = ScreenSize();
    Form desktop("Desktop", {screen.width, screen.height - 1});
    desktop.SetColor(kDesktopColor);
    desktop.ShowNoActivate();
    ProcessMessagesFor(200ms);

    Stage stage(output, margin, hold);
    chosen->show(stage);
    // The wait grows with the hold time; if it runs out, Succeeded stays false and the exit code
    // is 3.
    ProcessMessagesUntil([&] { return stage.Done(); }, 30000ms + std::chrono::seconds(hold));
    if (!stage.Succeeded()) {
        std::fprintf(stderr, "scene %s was not captured\n", sceneName.c_str());
        return 3;
    }
    return 0;
}

}  // namespace platform::ui::gallery
