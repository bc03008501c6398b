/*
 * Reads the suite's stored settings afresh on each call. All service kinds share the one Hosts
 * value, while the port value read depends on the kind.
 */
#include "suite/net/ServiceSettings.h"

#include "suite/SuiteConstants.h"
#include "suite/SuiteSettings.h"

namespace suite::net {

ServiceEndpoints ReadServiceEndpoints(ServiceKind kind) {
    ServiceEndpoints endpoints;
    endpoints.Hosts = ParseServiceHosts(
        suite::ReadSuiteString(suite::kRegServices, kServicesSection, kServiceHostsValue));
    endpoints.Port = ServicePortOf(
        suite::ReadSuiteInteger(suite::kRegServices, kServicesSection, ServicePortValueName(kind)),
        kind);
    return endpoints;
}

std::string ReadSuiteKey() {
    return suite::ReadSuiteString(suite::kRegInfo, suite::kIniInfo, suite::kValueKey);
}

}  // namespace suite::net
