#pragma once
// The "mailto:" address that hands a note to the user's mail program: the
// subject names the note, the body is its text followed by the program's
// footer. The address is percent-encoded for the mailto rules (RFC 6068):
// every ASCII character other than letters, digits and "-._~" is written as
// %XX, so a note holding "&", "#", "%" or "?" arrives whole, and each line
// break ("\r\n", or a lone "\n") is "%0A". Characters beyond ASCII stay as
// they are, for the mail program to take as text.
#include <string>
#include <string_view>

namespace planner {

// The maker's web address in the footer.
inline constexpr std::string_view kMakerWebAddress = "https://www.orvana.example/";

// "Dorvel 傳送記事(2024/3/5-1)": also the title of the compose window.
std::string MailSubject(int year, int month, int day, int buildId);

// "mailto:?att:filename=&subject=" subject "&body=" text and the footer: three
// line breaks, a line of 35 "-", "by Dorvel 傳送", the maker's web address,
// another line of 35 "-", then `sentAt` (today's date and the clock, e.g.
// "2024/3/5 上午 9 點 30 分").
std::string MailAddress(std::string_view subject, std::string_view noteText,
                        std::string_view sentAt);

// The mailto rules' encoding of one text (see above).
std::string MailtoEncode(std::string_view text);

}  // namespace planner
