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

std::vector<std::string> ParseServiceHosts(std::string_view setting) {
    std::vector<std::string> hosts;
    size_t start = 0;
    while (start < setting.size() && hosts.size() < kMostServiceHosts) {
        const size_t end = setting.find_first_of(";, \t", start);
        const std::string_view host =
            setting.substr(start, end == std::string_view::npos ? end : end - start);
        if (!host.empty()) hosts.emplace_back(host);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (hosts.empty()) hosts.assign(kDefaultServiceHosts.begin(), kDefaultServiceHosts.end());
    return hosts;
}

uint16_t ServicePortOf(int32_t setting, ServiceKind kind) {
    if (setting < 1 || setting > 65535) return DefaultServicePort(kind);
    return static_cast<uint16_t>(setting);
}

}  // namespace suite::net
