# cmake -DSOURCES=<list> -DSTAMP=<file> -P CheckPortable.cmake
# Portable code takes the clock, files and text conversion as parameters; it
# must not reach Windows by an include.
set(windows_headers
  "windows|windef|winbase|winuser|wingdi|winreg|winnls|winerror|winsock2?|ws2tcpip|ws2def"
  "|shlobj|shellapi|shlwapi|shobjidl|knownfolders|commctrl|commdlg|richedit|objbase|ole2"
  "|oleauto|mmsystem|tchar|wincrypt|iphlpapi|tlhelp32|psapi|uxtheme|dwmapi|process|io|direct")
string(JOIN "" windows_headers ${windows_headers})
set(pattern "^[ \t]*#[ \t]*include[ \t]*[<\"](((${windows_headers})\\.h)|platform/(win|ui)/[^>\"]*)[>\"]")
set(bad "")
foreach(file IN LISTS SOURCES)
  file(STRINGS ${file} lines REGEX "#[ \t]*include")
  foreach(line IN LISTS lines)
    string(TOLOWER "${line}" lower)
    if(lower MATCHES "${pattern}")
      string(APPEND bad "  ${file}: ${line}\n")
    endif()
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "Portable code includes Windows headers:\n${bad}")
endif()
file(TOUCH ${STAMP})
