/*
 * Stores and reads back the screen picture and its caption files. CaptureScreen encodes the screen
 * as JPEG and writes it, then writes the caption line to both caption files, each through
 * WriteFileReplacing so a failed write leaves the old file. ReadCaptionLine reads a first line
 * back from code page 950, and TakeScreenNotice uses it for the notice file, which it then
 * deletes.
 */
#include "planner/mainwindow/ScreenCaptureFiles.h"

#include <fstream>
#include <iterator>

#include "planner/notestore/NoteFiles.h"
#include "platform/db/FileOps.h"
#include "platform/text/Big5.h"
#include "platform/ui/Picture.h"
#include "platform/ui/ScreenCapture.h"
#include "platform/win/Files.h"

namespace planner::mainwindow {
namespace {

// Written whole under a scratch name, then moved over the old file, so a
// failure leaves the old one as it was.
bool WriteFileReplacing(const std::string& path, const std::string& bytes) {
    // The scratch file sits beside the target with a ".new" suffix.
    const std::string scratch = platform::db::SiblingPath(path, ".new");
    {
        std::ofstream out(platform::db::PathFromUtf8(scratch), std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A failed write removes the partial scratch file and leaves the target untouched.
        if (!out) {
            out.close();
            platform::db::RemoveFile(scratch);
            return false;
        }
    }
    // If the move fails the scratch copy is removed and the old file stays.
    if (platform::db::MoveReplacing(scratch, path)) return true;
    platform::db::RemoveFile(scratch);
    return false;
}

}  // namespace

std::string ScreenFilePath(std::string_view programFolder, const char* name) {
    return platform::win::JoinPath(notestore::ProfileFolder(programFolder), name);
}

bool CaptureScreen(std::string_view programFolder, std::string_view captionLine) {
    const platform::ui::Picture screen = platform::ui::CaptureScreenWithPointer();
    if (screen.Empty()) return false;
    const std::vector<uint8_t> jpeg = platform::ui::EncodeJpeg(screen, kScreenJpegQuality);
    if (jpeg.empty()) return false;
    // The profile folder is created only after the picture is encoded, so a failed capture creates
    // nothing.
    if (!platform::win::CreateFolders(notestore::ProfileFolder(programFolder))) return false;
    if (!WriteFileReplacing(ScreenFilePath(programFolder, kScreenPictureName),
                            std::string(jpeg.begin(), jpeg.end())))
        return false;
    // The caption is stored as the product stores its texts: code page 950.
    const std::string line = platform::text::ToBig5(captionLine).Bytes + "\r\n";
    // Both caption files are attempted even when the first fails; the result is false if either
    // fails.
    const bool caption =
        WriteFileReplacing(ScreenFilePath(programFolder, kScreenCaptionName), line);
    const bool notice = WriteFileReplacing(ScreenFilePath(programFolder, kScreenNoticeName), line);
    return caption && notice;
}

std::optional<std::string> ReadCaptionLine(std::string_view path) {
    std::ifstream in(platform::db::PathFromUtf8(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::string line;
    std::getline(in, line);
    // A CRLF line leaves '\r' after getline, which is dropped.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return platform::text::FromBig5(line);
}

std::optional<std::string> TakeScreenNotice(std::string_view programFolder) {
    const std::string path = ScreenFilePath(programFolder, kScreenNoticeName);
    if (!platform::db::FileExists(path)) return std::nullopt;
    std::optional<std::string> line = ReadCaptionLine(path);
    // The notice file is deleted even when its line could not be read, so it is not offered again.
    platform::db::RemoveFile(path);
    return line;
}

}  // namespace planner::mainwindow
