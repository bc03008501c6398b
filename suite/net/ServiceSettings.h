#pragma once
// The suite settings every exchange reads afresh: where the service is (see
// ServiceHosts.h for the setting) and the suite key sent in the records.
#include <string>

#include "suite/net/ServiceHosts.h"

namespace suite::net {

// The hosts and port of a service: the "Hosts" and port settings under
// "\SOFTWARE\Velkor\Orvana\Services" (INI section "Services"), else the
// maker's five hosts and the service's own port.
ServiceEndpoints ReadServiceEndpoints(ServiceKind kind);

// "\SOFTWARE\Velkor\Orvana\Info" "Key", or "" when absent.
std::string ReadSuiteKey();

}  // namespace suite::net
