/*
 * Decides whether the machine is online by matching two lists: the interfaces that default routes
 * leave by, and the interfaces that are up. The route tables are split into rows of words,
 * filtered by column, and reduced to interface names; getifaddrs supplies the other list. The
 * parsing and matching take their input as arguments, and only the IsReachable without arguments
 * reads the system.
 */
#include "platform/sdk/MachineNetwork.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <ifaddrs.h>
#include <iterator>
#include <net/if.h>
#include <optional>

namespace {
// Bits of the Flags column, which Linux calls RTF_UP and RTF_REJECT.
constexpr unsigned kRouteUp = 0x0001;
constexpr unsigned kRouteReject = 0x0200;

// The words are views into the line, so the table's text must outlive them. A run of blanks counts
// as one separator.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while ((at = line.find_first_not_of(" \t\r", at)) != std::string_view::npos) {
        const std::size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

std::vector<std::vector<std::string_view>> Rows(std::string_view table) {
    std::vector<std::vector<std::string_view>> rows;
    while (!table.empty()) {
        const std::size_t end = std::min(table.find('\n'), table.size());
        rows.push_back(Words(table.substr(0, end)));
        // The last line may lack a newline; end + 1 would then pass the end, which remove_prefix
        // does not allow.
        table.remove_prefix(std::min(end + 1, table.size()));
    }
    return rows;
}

// The whole text must be hex digits: "0003" is 3, while "3x" and an empty text give nothing.
std::optional<unsigned> Hex(std::string_view text) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

bool AllZeros(std::string_view hex) {
    return !hex.empty() && hex.find_first_not_of('0') == std::string_view::npos;
}

// A file that cannot be opened gives nothing, an empty one an empty string; IsReachable depends on
// the difference.
std::optional<std::string> ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<MachineNetwork::Interface> Interfaces() {
    std::vector<MachineNetwork::Interface> interfaces;
    ifaddrs* list = nullptr;
    // On failure the list is empty, so no route finds its interface and the machine counts as
    // offline.
    if (getifaddrs(&list) != 0) {
        return interfaces;
    }
    // An interface can appear several times, once for each of its addresses, which does no harm to
    // a search for any match. Its name is copied into a std::string before the list is freed.
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        interfaces.push_back({entry->ifa_name, (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0,
                              (flags & IFF_LOOPBACK) != 0});
    }
    freeifaddrs(list);
    return interfaces;
}
} // namespace

// Iface Destination Gateway Flags RefCnt Use Metric Mask ..., after a header line.
std::vector<std::string> MachineNetwork::DefaultRoutes(std::string_view table) {
    std::vector<std::string> routes;
    for (const auto& row : Rows(table)) {
        // The mask is the eighth column, so a shorter row, such as that of a blank line, is
        // skipped before it is indexed.
        if (row.size() < 8 || row[0] == "Iface") {
            continue;
        }
        const std::optional<unsigned> flags = Hex(row[3]);
        // A default route has both destination and mask zero. With 00000000 in both and Flags
        // 0003, 3 & 1 is 1 and the route counts; with a mask other than zero it would cover only
        // part of the addresses.
        if (AllZeros(row[1]) && AllZeros(row[7]) && flags && (*flags & kRouteUp) != 0) {
            routes.emplace_back(row[0]);
        }
    }
    return routes;
}

// Destination, its prefix length, source, its prefix length, next hop, metric, RefCnt, Use,
// Flags, Iface; no header.
std::vector<std::string> MachineNetwork::DefaultRoutesV6(std::string_view table) {
    std::vector<std::string> routes;
    for (const auto& row : Rows(table)) {
        if (row.size() < 10) {
            continue;
        }
        const std::optional<unsigned> flags = Hex(row[8]);
        // Here the prefix length takes the place of the mask. Flags 00000201 has the up bit but
        // also the reject bit, so such a route is left out.
        if (AllZeros(row[0]) && AllZeros(row[1]) && flags && (*flags & kRouteUp) != 0 &&
            (*flags & kRouteReject) == 0) {
            routes.emplace_back(row[9]);
        }
    }
    return routes;
}

bool MachineNetwork::IsReachable(const std::vector<std::string>& defaultRoutes,
                                 const std::vector<Interface>& interfaces) {
    return std::any_of(interfaces.begin(), interfaces.end(), [&](const Interface& interface) {
        return interface.up && !interface.loopback &&
               std::find(defaultRoutes.begin(), defaultRoutes.end(), interface.name) !=
                   defaultRoutes.end();
    });
}

bool MachineNetwork::IsReachable() {
    const std::optional<std::string> ipv4 = ReadFile("/proc/net/route");
    const std::optional<std::string> ipv6 = ReadFile("/proc/net/ipv6_route");
    // Only when both tables are unreadable is the answer a plain yes. If one is, it counts as
    // empty and the other decides.
    if (!ipv4 && !ipv6) {
        return true;
    }
    // The temporary string lives until the call returns, which is enough because the routes come
    // back as copies.
    std::vector<std::string> routes = DefaultRoutes(ipv4.value_or(""));
    const std::vector<std::string> routesV6 = DefaultRoutesV6(ipv6.value_or(""));
    routes.insert(routes.end(), routesV6.begin(), routesV6.end());
    return IsReachable(routes, Interfaces());
}
