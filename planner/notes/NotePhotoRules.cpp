/*
 * Decides from a path's name alone whether it is taken as a note's photo, what the photo is called
 * once copied into the note's folder, and which extension its export offers.
 */
#include "planner/notes/NotePhotoRules.h"

#include <algorithm>
#include <cctype>

namespace planner::notes {

namespace {

std::string_view FileNameOf(std::string_view path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool IsPictureFileName(std::string_view path) {
    // Fewer than four characters cannot hold any accepted ending, and the four-character tail
    // below needs them.
    if (path.size() < 4) return false;
    std::string tail(path.substr(path.size() - 4));
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (const char* ending : {".JPG", "JPEG", ".BMP", ".ICO", ".EMF", ".WMF"})
        if (tail == ending) return true;
    return false;
}

std::string PhotoNameFor(std::string_view path) {
    // Only the last part of the path is searched, so a dot in a folder ("a.b\photo") is not read
    // as an extension and gives "dudu".
    const std::string_view name = FileNameOf(path);
    const size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos) return "dudu";
    return "dudu" + std::string(name.substr(dot));
}

std::string PhotoExtension(std::string_view photoName) {
    const size_t dot = photoName.find_last_of('.');
    return dot == std::string_view::npos ? std::string() : std::string(photoName.substr(dot + 1));
}

}  // namespace planner::notes
