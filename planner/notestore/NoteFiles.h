#pragma once
// Where a note's own files (its photo, the music of its alarm) lie, and the
// one rule by which a file name read from the database becomes a path:
// every load, copy and delete of such a file asks NoteFilePath (or
// FileInFolder for a file of the program folder) and does nothing when it
// refuses. A stored name is data from the database, an imported transfer
// file or a pasted note; it must never lead out of its folder or name a
// device.
#include <optional>
#include <string>
#include <string_view>

#include "planner/notestore/NoteKey.h"

namespace notestore {

// The folder of the notes' files in the program folder.
inline constexpr const char* kProfileFolderName = "profile";

// `folder` + one separator + `name`: separators at the end of `folder` and
// the start of `name` are dropped, so neither a doubled separator nor a
// name that starts with one (which std::filesystem would take as a root)
// can change where the path leads. The separator is the system's ("\" on
// Windows). For the fixed names of the program; a stored name goes through
// FileInFolder.
std::string JoinPath(std::string_view folder, std::string_view name);

// programFolder\profile
std::string ProfileFolder(std::string_view programFolder);
// programFolder\profile\<note key>, e.g. ...\profile\2009_7_23_3
std::string NoteFolder(std::string_view programFolder, const NoteKey& key);

// Whether a stored name names a file directly inside a folder on every
// system the notes may travel to: not empty, no folder part ("\", "/"),
// no drive or stream (":"), no character Windows refuses in a name (control
// characters and < > " | ? *), not ending in a dot or space (Windows drops
// them, so "a.jpg." would open "a.jpg" and "..", "." lead to folders), and
// no device name (CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM0-COM9, LPT0-LPT9
// and COM/LPT with ¹ ² ³), in any case, alone or before an extension.
bool IsPlainFileName(std::string_view storedName);

// Whether the file names a note row carries keep to IsPlainFileName: its
// Photo_Name and the music name of a music alarm (Alarm_Type "1" and the
// name), each empty or plain. A row from outside (an imported transfer
// file) that fails is refused whole.
bool NoteFileNamesArePlain(std::string_view photoName, std::string_view alarmType);

// `folder` joined with a plain file name; nothing for any other name.
std::optional<std::string> FileInFolder(std::string_view folder, std::string_view storedName);

// The path of a stored file name in the note's folder; nothing when the
// name is not a plain file name (then nothing is loaded, copied or
// deleted, and a photo shows as lost).
std::optional<std::string> NoteFilePath(std::string_view programFolder, const NoteKey& key,
                                        std::string_view storedName);

}  // namespace notestore
