// Arbitrary bytes as the service settings: the "Hosts" value and a port
// value read as an INI integer. The contract: one to five hosts, none
// empty or holding a separator, a blank or a control character (a zero
// would cut the name the resolver sees); an INI integer that reads back
// from its decimal text and agrees with a plain reading of decimal text;
// a port always 1..65535.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/fuzz/FuzzCheck.h"
#include "platform/text/IniInteger.h"
#include "suite/SuiteConstants.h"
#include "suite/net/ServiceHosts.h"

namespace {

bool IsPlainDecimal(std::string_view text) {
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
    if (text.empty() || text.size() > 18) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view setting(reinterpret_cast<const char*>(data), size);

    const std::vector<std::string> hosts = suite::net::ParseServiceHosts(setting);
    ORV_FUZZ_CHECK(!hosts.empty() && hosts.size() <= suite::net::kMostServiceHosts);
    for (const std::string& host : hosts) {
        ORV_FUZZ_CHECK(!host.empty());
        for (char c : host)
            ORV_FUZZ_CHECK(static_cast<unsigned char>(c) > ' ' && c != ';' && c != ',');
    }

    const std::optional<int32_t> value = platform::text::ParseIniInteger(setting);
    if (value) ORV_FUZZ_CHECK(platform::text::ParseIniInteger(std::to_string(*value)) == value);
    if (IsPlainDecimal(setting)) {
        const long long plain = std::strtoll(std::string(setting).c_str(), nullptr, 10);
        const bool inRange = plain >= INT32_MIN && plain <= INT32_MAX;
        ORV_FUZZ_CHECK(value.has_value() == inRange);
        if (value) ORV_FUZZ_CHECK(*value == plain);
    }
    for (auto kind : {suite::net::ServiceKind::Message, suite::net::ServiceKind::Update,
                      suite::net::ServiceKind::Usage}) {
        const uint16_t port =
            suite::net::ServicePortOf(value.value_or(suite::ABSENT_INTEGER), kind);
        ORV_FUZZ_CHECK(port >= 1);
        if (value && *value >= 1 && *value <= 65535) ORV_FUZZ_CHECK(port == *value);
    }
    return 0;
}
