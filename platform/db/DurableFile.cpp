#include "platform/db/DurableFile.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/db/FileOps.h"

namespace platform::db {

bool WriteFileDurably(std::string_view path, std::string_view bytes) {
    const std::string scratch = SiblingPath(path, kDurableScratchSuffix);
    bool written = false;
    {
        std::ofstream out(PathFromUtf8(scratch), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        written = out.good();
    }
    // MoveReplacing puts the scratch file on the disk before it takes the name.
    if (written && MoveReplacing(scratch, path)) return true;
    RemoveFile(scratch);
    return false;
}

bool CopyFileDurably(std::string_view source, std::string_view target) {
    const std::string scratch = SiblingPath(target, kDurableScratchSuffix);
    // A scratch file a killed run left would make the copy refuse.
    RemoveFile(scratch);
    std::error_code error;
    std::filesystem::copy_file(PathFromUtf8(source), PathFromUtf8(scratch), error);
    if (!error && MoveReplacing(scratch, target)) return true;
    RemoveFile(scratch);
    return false;
}

}  // namespace platform::db
