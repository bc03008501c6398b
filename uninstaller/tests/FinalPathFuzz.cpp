// Arbitrary bytes as an install-list entry and what the file system says
// of it (exists, is a link, its final form): the rule on what is deleted.
// The contract: a path to delete comes only from an existing entry that is
// no link, is the final form without its "\\?\" prefix, lies on a local
// drive below its root, has no empty, "." or ".." component, wildcard,
// stream or trailing dot or blank, is none of the protected folders and
// nothing inside the Windows folder (compared without letter case), as is
// the entry as written; and resolved again to itself it is still deleted.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fuzz/FuzzCheck.h"
#include "uninstaller/InstallListRules.h"

namespace {

using namespace uninstaller;

// The protected folders in their usual and final forms, as the uninstaller
// gathers them.
const ProtectedPaths kFolders{
    {"C:\\Program Files", "C:\\Program Files (x86)", "C:\\Users\\user\\Desktop",
     "C:\\PROGRA~1", "D:\\Profiles\\user"},
    {"C:\\Windows", "C:\\WINDOWS~1"}};

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trimmed(std::string_view path) {
    while (!path.empty() && path.back() == '\\') path.remove_suffix(1);
    return path;
}

bool Within(std::string_view path, std::string_view folder) {
    const std::string p = Lower(Trimmed(path)), f = Lower(Trimmed(folder));
    return p == f || (p.size() > f.size() && p.starts_with(f) && p[f.size()] == '\\');
}

void CheckDeletable(std::string_view path) {
    ORV_FUZZ_CHECK(path.size() > 3 && std::isalpha(static_cast<unsigned char>(path[0])) &&
                   path[1] == ':' && path[2] == '\\');
    ORV_FUZZ_CHECK(path.find_first_of("*?/\"<>|") == std::string_view::npos);
    ORV_FUZZ_CHECK(path.find(':', 2) == std::string_view::npos);
    std::string_view rest = Trimmed(path.substr(3));
    ORV_FUZZ_CHECK(!rest.empty());
    while (true) {
        const size_t slash = rest.find('\\');
        const std::string_view part = rest.substr(0, slash);
        ORV_FUZZ_CHECK(!part.empty() && part != "." && part != "..");
        ORV_FUZZ_CHECK(part.back() != '.' && part.back() != ' ');
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    for (const std::string& folder : kFolders.exact)
        ORV_FUZZ_CHECK(Lower(Trimmed(path)) != Lower(Trimmed(folder)));
    for (const std::string& tree : kFolders.trees) ORV_FUZZ_CHECK(!Within(path, tree));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte: exists, is a link; then the entry, a line feed and
    // the final form.
    ResolvedListPath resolved;
    resolved.exists = (data[0] & 1) != 0;
    resolved.isLink = (data[0] & 2) != 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t feed = rest.find('\n');
    const std::string_view listed = rest.substr(0, feed);
    resolved.finalPath =
        feed == std::string_view::npos ? std::string(listed) : std::string(rest.substr(feed + 1));

    const auto deleted = RemovableFinalPath(listed, resolved, kFolders);
    if (!deleted) return 0;
    ORV_FUZZ_CHECK(resolved.exists && !resolved.isLink);
    ORV_FUZZ_CHECK(resolved.finalPath == "\\\\?\\" + *deleted);
    CheckDeletable(*deleted);
    CheckDeletable(listed);
    ORV_FUZZ_CHECK(RemovableFinalPath(*deleted, {true, false, resolved.finalPath}, kFolders) ==
                   deleted);
    return 0;
}
