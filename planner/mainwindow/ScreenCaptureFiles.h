#pragma once
// The desktop picture taken before a scheduled shutdown or restart, in the
// program's "profile" folder: "screen.jpg" (JPEG, quality 100),
// "screen.inf" (its caption line) and "_screen.inf" (the same line, which
// tells the next start to offer the picture, and which that start
// deletes). Each capture overwrites the previous one.
#include <optional>
#include <string>
#include <string_view>

namespace planner::mainwindow {

inline constexpr const char* kScreenPictureName = "screen.jpg";
inline constexpr const char* kScreenCaptionName = "screen.inf";
inline constexpr const char* kScreenNoticeName = "_screen.inf";
inline constexpr int kScreenJpegQuality = 100;

// The path of one of those files under the program folder.
std::string ScreenFilePath(std::string_view programFolder, const char* name);

// CaptureScreen: the whole screen with the pointer as "screen.jpg", then
// `captionLine` as the only line of the two caption files. A picture that
// cannot be taken or stored writes no caption: the previous capture stays
// whole with its own caption, and the next start offers nothing new.
// False then, or when a caption file cannot be written.
bool CaptureScreen(std::string_view programFolder, std::string_view captionLine);

// The first line of a caption file; nothing when it cannot be read.
std::optional<std::string> ReadCaptionLine(std::string_view path);

// At start-up: the first line of "_screen.inf", the file deleted; nothing
// when there is none, so the notice shows once.
std::optional<std::string> TakeScreenNotice(std::string_view programFolder);

}  // namespace planner::mainwindow
