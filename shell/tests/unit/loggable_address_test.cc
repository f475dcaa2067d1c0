#include "core/loggable_address.h"

#include <gtest/gtest.h>

#include <string>

namespace quantrel {
namespace {

struct AddressCase {
  const char* uri;
  const char* logged;
};

class LoggableAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(LoggableAddress, KeepsSchemeHostAndPathOnly) { EXPECT_EQ(loggable_address(GetParam().uri), GetParam().logged); }

INSTANTIATE_TEST_SUITE_P(
    Addresses, LoggableAddress,
    ::testing::Values(AddressCase{"https://host.example/a/b.sh", "https://host.example/a/b.sh"},
                      AddressCase{"https://user:pw@host.example:8443/a?token=x#frag", "https://host.example:8443/a"},
                      AddressCase{"http://127.0.0.1:9/?k=1", "http://127.0.0.1:9/"},
                      AddressCase{"http://[::1]:80#x", "http://[::1]:80"},
                      AddressCase{"quantrel://localhost/index.html", "quantrel://localhost/index.html"},
                      AddressCase{"blob:quantrel://localhost/0b6e-11", "blob:quantrel://localhost/0b6e-11"},
                      AddressCase{"blob:https://a:b@host/id?q", "blob:https://host/id"},
                      AddressCase{"blob:blob:https://host/id", "blob:blob:"},
                      AddressCase{"data:text/plain;base64,c2VjcmV0", "data:"}, AddressCase{"about:blank", "about:"},
                      AddressCase{"mailto:someone@example.com", "mailto:"},
                      AddressCase{"/relative/path?q", "(not an address)"},
                      AddressCase{"1http://host/", "(not an address)"}, AddressCase{"", "(not an address)"}));

}  // namespace
}  // namespace quantrel
