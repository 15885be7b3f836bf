#pragma once

#include <string>
#include <string_view>
#include <vector>

// Whether this machine reaches a network, as the window asks it: online only when a default
// route leads out through an interface other than loopback that is up and running. Read from
// the kernel's route tables (/proc/net/route, /proc/net/ipv6_route) and the interface list.
class MachineNetwork {
public:
    struct Interface {
        std::string name;
        // Up and running: switched on and with a link.
        bool up = false;
        bool loopback = false;
    };

    // The interfaces the default routes of an IPv4 route table (/proc/net/route) leave by.
    static std::vector<std::string> DefaultRoutes(std::string_view table);
    // The same for an IPv6 route table (/proc/net/ipv6_route); a route that rejects is none.
    static std::vector<std::string> DefaultRoutesV6(std::string_view table);
    static bool IsReachable(const std::vector<std::string>& defaultRoutes,
                            const std::vector<Interface>& interfaces);
    // This machine now. One whose route tables cannot be read at all counts as online, as
    // nothing says otherwise.
    static bool IsReachable();
};
