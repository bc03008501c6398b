#pragma once
// The file system's word on a listed path, for RemovableFinalPath
// (InstallListRules.h): whether it exists, whether it is a link itself, and
// its final form (GetFullPathNameW, then GetFinalPathNameByHandleW on the
// entry opened without following a link of its own).
#include <string>

#include "uninstaller/InstallListRules.h"

namespace uninstaller {

ResolvedListPath ResolveListPath(const std::string& path);

// The protected folders of ProtectedFolders() in their final forms as well,
// so that a final path is compared with final paths.
ProtectedPaths WithFinalForms(ProtectedPaths folders);

}  // namespace uninstaller
