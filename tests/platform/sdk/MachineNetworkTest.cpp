/*
 * Feeds route tables in the text form of the Linux kernel to a parser that returns the interface
 * names of the default routes that are up, and then checks the decision built on such names. The
 * second half does not use the parser: it hands IsReachable lists of route names and interfaces
 * directly. The table rows are constants that the cases join into whole tables.
 */
#include "platform/sdk/MachineNetwork.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// As the kernel writes them, trailing spaces included.
const char* const kHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\t"
    "Window\tIRTT                                                       \n";
// The fourth column holds the flags: 0003 here has the lowest bit set, which marks a route as up,
// while the 0002 of kWifiDefaultDown lacks it.
const char* const kEthernetDefault =
    "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0            \n";
// Up, but its destination and mask are not zero, so it leads to the local network only and must
// not be returned.
const char* const kEthernetSubnet =
    "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0            \n";
const char* const kWifiDefault =
    "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0            \n";
// A default route that is not up.
const char* const kWifiDefaultDown =
    "wlan0\t00000000\t0101A8C0\t0002\t0\t0\t600\t00000000\t0\t0\t0            \n";

// Default because the destination is all zeros with prefix length 00; the subnet row below has
// length 40 instead.
const char* const kV6Default = "00000000000000000000000000000000 00 "
                               "00000000000000000000000000000000 00 "
                               "fe800000000000000000000000000001 00000400 00000001 00000000 "
                               "00000003     eth0\n";
const char* const kV6Subnet = "fd000000000000000000000000000000 40 "
                              "00000000000000000000000000000000 00 "
                              "00000000000000000000000000000000 00000100 00000001 00000000 "
                              "00000001     eth0\n";
// The unreachable route every kernel holds on loopback.
const char* const kV6Reject = "00000000000000000000000000000000 00 "
                              "00000000000000000000000000000000 00 "
                              "00000000000000000000000000000000 ffffffff 00000001 00000000 "
                              "00200200       lo\n";

struct RouteCase {
    std::string name;
    std::string ipv4;
    std::string ipv6;
    std::vector<std::string> routes;
};

class MachineNetworkRoutes : public ::testing::TestWithParam<RouteCase> {};

// IPv4 names come first, then IPv6 names, each in table order and with repeats kept: TwoWays
// expects wlan0, eth0, eth0 although wlan0 has the larger metric.
TEST_P(MachineNetworkRoutes, AreTheDefaultRoutesThatAreUp) {
    std::vector<std::string> routes = MachineNetwork::DefaultRoutes(GetParam().ipv4);
    const std::vector<std::string> routesV6 = MachineNetwork::DefaultRoutesV6(GetParam().ipv6);
    routes.insert(routes.end(), routesV6.begin(), routesV6.end());

    EXPECT_EQ(routes, GetParam().routes);
}

// In CutShortAndGarbled the first row ends before its flags and the second has zz for flags, so
// both are skipped; the third lacks its last columns and newline but still yields eth0. The IPv6
// row is dropped for the x in its flags.
INSTANTIATE_TEST_SUITE_P(
    Tables, MachineNetworkRoutes,
    ::testing::Values(
        RouteCase{
            "Ethernet", std::string(kHeader) + kEthernetDefault + kEthernetSubnet, "", {"eth0"}},
        RouteCase{"OnlyTheLocalSubnet", std::string(kHeader) + kEthernetSubnet, kV6Subnet, {}},
        RouteCase{"TwoWays",
                  std::string(kHeader) + kWifiDefault + kEthernetDefault,
                  kV6Default,
                  {"wlan0", "eth0", "eth0"}},
        RouteCase{"ARouteThatIsNotUp", std::string(kHeader) + kWifiDefaultDown, "", {}},
        RouteCase{"Ipv6Only", kHeader, std::string(kV6Subnet) + kV6Default + kV6Reject, {"eth0"}},
        RouteCase{"OnlyTheLoopbacksReject", kHeader, kV6Reject, {}},
        RouteCase{"EmptyTables", "", "", {}},
        RouteCase{"CutShortAndGarbled",
                  std::string(kHeader) + "eth0\t00000000\t0102A8C0\n" +
                      "eth0\t00000000\t0102A8C0\tzz\t0\t0\t0\t00000000\t0\t0\t0\n" +
                      "eth0\t00000000\t0102A8C0\t0003\t0\t0\t0\t00000000",
                  "00000000000000000000000000000000 00 0 00 0 0 0 0 0000000x eth0\n",
                  {"eth0"}}),
    [](const auto& row) { return row.param.name; });

struct ReachCase {
    std::string name;
    std::vector<std::string> routes;
    std::vector<MachineNetwork::Interface> interfaces;
    bool reachable;
};

class MachineNetworkReach : public ::testing::TestWithParam<ReachCase> {};

// One route is enough, provided the interface it names is listed, up and not loopback.
TEST_P(MachineNetworkReach, NeedsADefaultRouteOutThroughAnInterfaceThatIsUp) {
    EXPECT_EQ(MachineNetwork::IsReachable(GetParam().routes, GetParam().interfaces),
              GetParam().reachable);
}

// The first flag says whether the interface is up, the second whether it is loopback.
const MachineNetwork::Interface kLoopback{"lo", true, true};
const MachineNetwork::Interface kEthernetUp{"eth0", true, false};
const MachineNetwork::Interface kEthernetDown{"eth0", false, false};
const MachineNetwork::Interface kWifiUp{"wlan0", true, false};

INSTANTIATE_TEST_SUITE_P(
    Machines, MachineNetworkReach,
    ::testing::Values(
        ReachCase{"Online", {"eth0"}, {kLoopback, kEthernetUp}, true},
        ReachCase{"OnlyLoopbackIsUp", {"eth0"}, {kLoopback, kEthernetDown}, false},
        ReachCase{"NoDefaultRoute", {}, {kLoopback, kEthernetUp}, false},
        ReachCase{"ARouteByLoopback", {"lo"}, {kLoopback}, false},
        ReachCase{"CableOutWifiOn", {"eth0", "wlan0"}, {kLoopback, kEthernetDown, kWifiUp}, true},
        ReachCase{"RouteByAnInterfaceNotListed", {"tun0"}, {kLoopback, kEthernetUp}, false},
        ReachCase{"NoInterfaces", {"eth0"}, {}, false}),
    [](const auto& row) { return row.param.name; });
} // namespace
