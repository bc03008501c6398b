#pragma once
// Where the maker's services are: five hosts tried in order (three servers of
// the maker, then two fallbacks under dynamic names) and one port per
// service. A suite setting can replace the hosts and the ports, for a user
// behind a proxy and for tests that run a fake service on loopback:
//
//   key "\SOFTWARE\Velkor\Orvana\Services" / INI section "Services"
//     "Hosts"        string: up to five host names or dotted IPv4 addresses,
//                    separated by ";", "," or blanks (any control
//                    character counts as one), tried in that order
//     "MessagePort"  integer 1..65535 (default 80)
//     "UpdatePort"   integer 1..65535 (default 443)
//     "UsagePort"    integer 1..65535 (default 53, UDP)
//
// An absent, empty or unusable value leaves the default.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace suite::net {

inline constexpr std::array<const char*, 5> kDefaultServiceHosts = {
    "svc1.velkor.com.tw", "svc2.velkor.com.tw", "svc3.velkor.com.tw", "svc-dyn1.velkor.com.tw",
    "svc-dyn2.velkor.com.tw"};
inline constexpr int kMostServiceHosts = 5;

enum class ServiceKind { Message, Update, Usage };
uint16_t DefaultServicePort(ServiceKind kind);

inline constexpr char kServicesSection[] = "Services";
inline constexpr char kServiceHostsValue[] = "Hosts";
const char* ServicePortValueName(ServiceKind kind);

// The hosts of a "Hosts" setting, at most five; the defaults when it names none.
std::vector<std::string> ParseServiceHosts(std::string_view setting);
// The port of a port setting (ABSENT_INTEGER and anything outside 1..65535
// give the default).
uint16_t ServicePortOf(int32_t setting, ServiceKind kind);

struct ServiceEndpoints {
    std::vector<std::string> Hosts;
    uint16_t Port = 0;
};

}  // namespace suite::net
