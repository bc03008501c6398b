/*
 * Implements the channel table helpers: choosing a channel's icon from ordered substring rules on
 * its title (and, for replies, its content), deciding whether a slot's stamp or revision differs
 * from the service's entry, formatting the page label, and filling the eight built-in channels.
 * The functions share no state; each works only on the table or texts passed in.
 */
#include "messages/ChannelTable.h"

#include "suite/SuiteConstants.h"

namespace messages {

namespace {

// A plain byte search over the code page text, with no character awareness; an empty part always
// matches.
bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// One row of the title test: a substring to look for in the title and the icon it selects.
struct TitleRule {
    const char* part;
    ChannelIcon icon;
};

// After the first two rows (which the content test sits between), the rule
// tests the title alone.
constexpr TitleRule kTitleRules[] = {
    {"Velkor資訊科技", ChannelIcon::Velkor},
    {"Velkor", ChannelIcon::Velkor},
    {"Orvana", ChannelIcon::Orvana},
    {"促銷", ChannelIcon::SALE},
    {"廣告", ChannelIcon::DM},
    {"繳費", ChannelIcon::PAY},
    {"訂票", ChannelIcon::ORDER},
    {"Halvix", ChannelIcon::HX},
    {"Dorvel", ChannelIcon::DV},
    {"Brissel", ChannelIcon::BR},
    {"Zorvak", ChannelIcon::ZK},
    {"Fennick", ChannelIcon::FN},
    {"Ulvana", ChannelIcon::UL},
    {"Quenta", ChannelIcon::QU},
};

}  // namespace

// The order of the tests is the priority: the first check, then the user-message test, then the
// table rows from top to bottom. A title holding the words of two rows gets the icon of the
// earlier row.
ChannelIcon ChooseIcon(std::string_view title, std::string_view content, bool fromReply) {
    if (Contains(title, "Webbrix")) return ChannelIcon::Webbrix;
    // The content test runs only with fromReply, so a built-in or loaded channel whose content
    // mentions an expiry keeps its title-based icon.
    if (Contains(title, "「買賣」訊息") || (fromReply && Contains(content, " 天後到期 ]")))
        return ChannelIcon::UD;
    // The first matching row returns at once; a title that matches no row falls through to NONE.
    for (const TitleRule& rule : kTitleRules) {
        if (Contains(title, rule.part)) return rule.icon;
    }
    return ChannelIcon::NONE;
}

// An index outside 0..69 returns false without touching either array, so callers may pass any int.
bool NeedsRequest(const ChannelTable& table, int index) {
    if (index < 0 || index >= kMaxChannels) return false;
    const Channel& slot = table.Slots[static_cast<size_t>(index)];
    const ServerEntry& server = table.ServerTable[static_cast<size_t>(index)];
    return slot.Stamp != server.Stamp || slot.Revision != server.Revision;
}

// The numbers are printed as given, with no range check: PageLabelText(0, 8) gives "0 / 8 頻道".
std::string PageLabelText(int shownNumber, int channelCount) {
    return std::to_string(shownNumber) + " / " + std::to_string(channelCount) + " 頻道";
}

void FillBuiltinChannels(ChannelTable& table) {
    using suite::kLinkRatingWebSite;
    using suite::kMakerWebSite;
    using suite::kMessageServiceWebSite;
    // Copies the site constants into strings so that operator+ can build the contents and links
    // below.
    const std::string linkRating = kLinkRatingWebSite;
    const std::string maker = kMakerWebSite;
    const std::string service = kMessageServiceWebSite;
    const Channel builtins[] = {
        {0, "", "", "網址評比留言 - Webbrix Webbrix", "Webbrix 訊息頻道",
         linkRating + "\n\n1. 網址分類評比，好站一目了然\n2. 網友留言，分享使用心得\n"
                      "3. 每日更新熱門網站排行\n4. 免費登錄您的網站",
         linkRating + "?ow=QU", ChannelIcon::Webbrix},
        {0, "", "", "自訂「買賣」訊息，廣播給大家", "網友「買賣」訊息頻道",
         "「Quenta 免費頻道服務」\n\n您可利用此頻道，刊登「買賣」的訊息\n"
         "Quenta 將「隨機」廣播此「買賣」訊息給 Orvana 的使用者\n\n"
         "這是個優質「買賣」的訊息交換管道\n"
         "請遵守 Orvana「服務條款、法律聲明」，切勿刊登違法資訊( "
         "如：非法,販毒,色情,暴力,毀謗,造謠,不實,病毒...等 )\n\n"
         "「否則您需自負所有相關的法律責任」",
         maker + "?ow=QU&to=OVS&on=LAW", ChannelIcon::UD},
        {0, "", "", "Velkor資訊科技股份有限公司", "Velkor 訊息頻道",
         "\nVelkor資訊科技 最新消息\n\nOrvana 系列免費工具持續更新中\n"
         "歡迎至本公司網站下載最新版本\n並請不吝提供您寶貴的意見",
         maker + "?ow=QU", ChannelIcon::Velkor},
        {0, "", "", "Orvana Orvana", "Orvana 訊息頻道",
         "「Orvana 免費工具」\n\nDorvel、Halvix、Brissel、Zorvak、Fennick、Ulvana\n"
         "實用的桌面小工具，全部免費下載使用\n歡迎多加利用，並推薦給您的親友",
         maker + "?ow=QU&to=OVT&on=HX", ChannelIcon::Orvana},
        {0, "", "", "促銷商品介紹", "促銷商品頻道",
         "\n不久將來\nQuenta 將在此提供優質特價商品介紹\n讓您能掌握更多豐富促銷資訊\n"
         "讓您荷包變滿滿",
         service + "?ow=QU", ChannelIcon::SALE},
        {0, "", "", "商品廣告展示", "商品展示頻道",
         "\n歡迎商家在此刊登商品廣告\nQuenta 將您的商品展示給 Orvana 的使用者\n\n"
         "廣告洽詢：" +
             std::string(suite::kServiceMail),
         service + "?ow=QU", ChannelIcon::DM},
        {0, "", "", "線上繳費服務", "線上繳費頻道",
         "\n不久將來\nQuenta 將在此提供便利的線上繳費服務\n讓您能更方便繳交那些惱人的費用",
         service + "?ow=QU&to=PAY", ChannelIcon::PAY},
        {0, "", "", "線上訂票服務", "線上訂票頻道",
         "\n不久將來\nQuenta 將在此提供便利的線上訂票服務\n讓您能更快速的訂票\n"
         "讓訂票更加的便倢",
         service + "?ow=QU&to=ORDER", ChannelIcon::ORDER},
    };
    // Resets all 70 slots first, so the slots after the eighth hold default channels (empty texts,
    // NONE icon) rather than what an earlier table left there.
    table.Slots = {};
    int n = 0;
    for (const Channel& channel : builtins) {
        // n counts the built-in rows; with eight rows it stays well inside the 70 slots.
        Channel& slot = table.Slots[static_cast<size_t>(n++)];
        slot = channel;
        // Every built-in is forced to unread with the same stamp and revision, whatever its
        // initializer held, so NeedsRequest compares the service's entries against these values.
        slot.Highlight = kHighlightNormal;
        slot.Stamp = "090723";
        slot.Revision = "01";
    }
    // ChannelCount becomes the number of rows copied, eight; ServerTable and ServerCount keep
    // their values.
    table.ChannelCount = n;
}

}  // namespace messages
