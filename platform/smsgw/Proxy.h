#pragma once
#include "platform/smsgw/Socket.h"
#include <string>

namespace msdp {

struct ProxySettings
{
    int mode = 0; // MSDP_PROXY_*
    std::string host;
    int port = 0;
    std::string user;
    std::string password;
};

enum class ConnectResult { Ok, Unreachable, ProxyFailed };

// Opens socket to host:port directly or through the proxy's tunnel (HTTP
// CONNECT, SOCKS4/4a or SOCKS5), ready for the SMPP exchange.
ConnectResult ConnectThrough(Socket &socket, const ProxySettings &proxy, const std::string &host, int port);

} // namespace msdp
