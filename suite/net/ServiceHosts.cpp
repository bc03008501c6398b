/*
 * Turns the raw "Hosts" and port settings into the hosts and port a client tries. When a setting
 * gives nothing usable, the built-in default hosts or the service's own default port are used
 * instead.
 */
#include "suite/net/ServiceHosts.h"

namespace suite::net {

uint16_t DefaultServicePort(ServiceKind kind) {
    switch (kind) {
        case ServiceKind::Message:
            return 80;
        case ServiceKind::Update:
            return 443;
        case ServiceKind::Usage:
            return 53;
    }
    // An enum value outside the three kinds gives port 0.
    return 0;
}

const char* ServicePortValueName(ServiceKind kind) {
    switch (kind) {
        case ServiceKind::Message:
            return "MessagePort";
        case ServiceKind::Update:
            return "UpdatePort";
        case ServiceKind::Usage:
            return "UsagePort";
    }
    return "";
}

// Runs of separators leave empty pieces, which are skipped, and parsing stops once five hosts are
// kept; for example ";a,,b c" gives "a", "b", "c".
std::vector<std::string> ParseServiceHosts(std::string_view setting) {
    std::vector<std::string> hosts;
    // Every control character separates too: a value with a stray line end
    // or zero would otherwise make a name the resolver reads cut short.
    const auto separates = [](char c) {
        return c == ';' || c == ',' || static_cast<unsigned char>(c) <= ' ';
    };
    size_t start = 0;
    while (start < setting.size() && hosts.size() < kMostServiceHosts) {
        size_t end = start;
        while (end < setting.size() && !separates(setting[end])) ++end;
        if (end > start) hosts.emplace_back(setting.substr(start, end - start));
        start = end + 1;
    }
    // An empty setting, or one holding only separators, yields the five default hosts.
    if (hosts.empty()) hosts.assign(kDefaultServiceHosts.begin(), kDefaultServiceHosts.end());
    return hosts;
}

uint16_t ServicePortOf(int32_t setting, ServiceKind kind) {
    // Any value outside 1..65535 takes the service's default, so the cast below never truncates.
    if (setting < 1 || setting > 65535) return DefaultServicePort(kind);
    return static_cast<uint16_t>(setting);
}

}  // namespace suite::net
