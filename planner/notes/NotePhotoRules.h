#pragma once
// The photo's names: which files a note takes as its picture (by the last
// four characters of the name, upper-cased), the name the photo gets in the
// note's folder, and the extension its export offers.
#include <string>
#include <string_view>

namespace planner::notes {

// ".JPG", "JPEG", ".BMP", ".ICO", ".EMF" or ".WMF" at the end, in any case.
bool IsPictureFileName(std::string_view path);
// "dudu" and the file's extension with its dot, as written ("x.JPEG" ->
// "dudu.JPEG"); a file without one gives "dudu".
std::string PhotoNameFor(std::string_view path);
// The extension of a photo name without its dot ("dudu.jpg" -> "jpg").
std::string PhotoExtension(std::string_view photoName);

// The picture dialog's filter, as the dialog takes it ("|" between parts).
inline constexpr const char* kPhotoFilter =
    "All (*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf|"
    "JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|"
    "Icons (*.ico)|*.ico|Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf";

}  // namespace planner::notes
