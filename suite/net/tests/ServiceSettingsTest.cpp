// Where the exchanges look for the service: the suite setting from the
// registry or the suite's INI file, else the maker's hosts and ports.
#include <gtest/gtest.h>

#include "suite/SuiteConstants.h"
#include "suite/SuiteSettings.h"
#include "suite/net/ServiceSettings.h"
#include "suite/tests/SuiteStoresFixture.h"

namespace suite::net {
namespace {

using ServiceSettingsTest = suite::testing::SuiteStores;

// Each stage adds one more source and checks what ReadServiceEndpoints now reports.
TEST_F(ServiceSettingsTest, ServiceSettingFromTheRegistryOrTheSuiteIniElseTheDefaults) {
    // Only the suite key is set here, so the endpoints are the defaults: the hosts an empty
    // setting gives, and 443 for Update.
    SetRegistryString(kRegInfo, kValueKey, "KEY-7");
    ServiceEndpoints endpoints = ReadServiceEndpoints(ServiceKind::Update);
    EXPECT_EQ(endpoints.Hosts, ParseServiceHosts(""));
    EXPECT_EQ(endpoints.Port, 443);

    // The suite INI supplies the hosts and ports; UsagePort 99999 lies outside 1..65535, so Usage
    // falls back to 53.
    WriteFile(SuiteIniInWindows(),
              "[Services]\r\nHosts=10.0.0.1 , 10.0.0.2\r\nUpdatePort=8443\r\nUsagePort=99999\r\n");
    endpoints = ReadServiceEndpoints(ServiceKind::Update);
    EXPECT_EQ(endpoints.Hosts, (std::vector<std::string>{"10.0.0.1", "10.0.0.2"}));
    EXPECT_EQ(endpoints.Port, 8443);
    EXPECT_EQ(ReadServiceEndpoints(ServiceKind::Usage).Port, 53) << "out of range";

    // Values under the services registry key replace the INI's, for both the hosts and the Message
    // port.
    SetRegistryString(kRegServices, kServiceHostsValue, "127.0.0.9");
    SetRegistryDword(kRegServices, ServicePortValueName(ServiceKind::Message), 1080);
    EXPECT_EQ(ReadServiceEndpoints(ServiceKind::Message).Hosts,
              std::vector<std::string>{"127.0.0.9"});
    EXPECT_EQ(ReadServiceEndpoints(ServiceKind::Message).Port, 1080);
    // The suite key written first still reads back after the services values are added.
    EXPECT_EQ(ReadSuiteKey(), "KEY-7");
}

}  // namespace
}  // namespace suite::net
