#pragma once
// The one rule for an address that came from data (a channel's link, a link
// in a channel's text, a note or a memo, an imported note) before anything
// hands it to the shell: only a web or mail address opens. The shell would
// run a program, open a file or a share (a UNC name reaches the network),
// or any registered protocol, so everything else is refused here, and
// platform::win::OpenLink asks this before it opens anything.
#include <optional>
#include <string>
#include <string_view>

namespace platform::text {

// The address to open for `text`, or nothing:
// - "http://host...", "https://host..." (a host is required) and
//   "mailto:..." (something after the colon), the scheme in any case, as
//   they are;
// - "www." followed by a host, opened as "http://" + text;
// - anything else is refused: a path ("C:\...", "\\server\share", "a.exe"),
//   "file:", "javascript:" or another scheme, a backslash anywhere,
//   invalid UTF-8, a control character (C0, DEL, C1), an invisible
//   direction or format mark (U+200B-U+200F, U+202A-U+202E, U+2060-U+2069,
//   U+FEFF), and white space at either end (ASCII or Unicode spaces).
std::optional<std::string> SafeWebAddress(std::string_view text);

}  // namespace platform::text
