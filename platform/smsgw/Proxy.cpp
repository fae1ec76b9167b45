/*
 * Opens the TCP path to a gateway endpoint, either directly or through an HTTP CONNECT, SOCKS4/4a
 * or SOCKS5 proxy. ConnectThrough connects the Socket to the proxy and then runs the chosen
 * handshake over it. After a successful handshake, the same socket carries the SMPP session. Each
 * handshake returns false on any send or receive failure or unexpected reply.
 */
#include "platform/smsgw/Proxy.h"
#include "platform/smsgw/Msdp.h"
#include <arpa/inet.h>
#include <cstring>
#include <netdb.h>
#include <sys/socket.h>

namespace msdp {

namespace {

// Standard base64 with = padding, used for the proxy's basic credentials: "ab" becomes "YWI=".
std::string Base64(const std::string &in)
{
    static const char *abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        const unsigned v = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8) | uint8_t(in[i + 2]);
        out += abc[(v >> 18) & 63];
        out += abc[(v >> 12) & 63];
        out += abc[(v >> 6) & 63];
        out += abc[v & 63];
    }
    if (i + 1 == in.size()) {
        const unsigned v = uint8_t(in[i]) << 16;
        out += abc[(v >> 18) & 63];
        out += abc[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == in.size()) {
        const unsigned v = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8);
        out += abc[(v >> 18) & 63];
        out += abc[(v >> 12) & 63];
        out += abc[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::string HostForRequest(const std::string &host)
{
    // An IPv6 literal is written in brackets in a CONNECT request.
    return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

bool HttpConnect(Socket &s, const ProxySettings &p, const std::string &host, int port)
{
    const std::string target = HostForRequest(host) + ":" + std::to_string(port);
    // Host repeats the target, and credentials are sent only when a user name is set.
    std::string req = "CONNECT " + target + " HTTP/1.1\r\nHost: " + target + "\r\n";
    if (!p.user.empty())
        req += "Proxy-Authorization: Basic " + Base64(p.user + ":" + p.password) + "\r\n";
    req += "\r\n";
    if (!s.SendAll(req))
        return false;
    std::string head;
    // Reads the reply head through the blank line that ends it, with a limit of 16384 bytes.
    if (!s.ReceiveUntil("\r\n\r\n", head, 16384))
        return false;
    // "HTTP/1.x 200 ..." opens the tunnel; anything else refuses it.
    const size_t sp = head.find(' ');
    return head.compare(0, 5, "HTTP/") == 0 && sp != std::string::npos && head.compare(sp + 1, 3, "200") == 0;
}

bool Socks4(Socket &s, const ProxySettings &p, const std::string &host, int port)
{
    // SOCKS4 needs an IPv4 address; a name that does not resolve here goes
    // to the proxy as SOCKS4a.
    in_addr ip{};
    bool haveIp = ::inet_pton(AF_INET, host.c_str(), &ip) == 1;
    if (!haveIp) {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo *list = nullptr;
        // The name is resolved here, IPv4 only, and the first address is taken.
        if (::getaddrinfo(host.c_str(), nullptr, &hints, &list) == 0 && list) {
            ip = reinterpret_cast<sockaddr_in *>(list->ai_addr)->sin_addr;
            haveIp = true;
        }
        if (list)
            ::freeaddrinfo(list);
    }
    std::string req;
    // Version 4 and command 1 (connect), then the port with its most significant octet first.
    req += char(4);
    req += char(1);
    req += char((port >> 8) & 0xFF);
    req += char(port & 0xFF);
    if (haveIp) {
        req.append(reinterpret_cast<const char *>(&ip), 4);
    } else {
        req.append("\0\0\0\1", 4);
    }
    req += p.user;
    req += '\0';
    if (!haveIp) {
        req += host;
        req += '\0';
    }
    uint8_t reply[8];
    // The 8-octet reply grants the connection when it starts with 0 and 0x5A.
    return s.SendAll(req) && s.ReceiveExact(reply, 8) && reply[0] == 0 && reply[1] == 0x5A;
}

bool Socks5(Socket &s, const ProxySettings &p, const std::string &host, int port)
{
    const bool withAuth = !p.user.empty();
    // Offers method 0 (none) and, when a user name is set, also method 2 (user name and password).
    const std::string greeting = withAuth ? std::string("\x05\x02\x00\x02", 4) : std::string("\x05\x01\x00", 3);
    uint8_t choice[2];
    if (!s.SendAll(greeting) || !s.ReceiveExact(choice, 2) || choice[0] != 5)
        return false;
    // Method 2 is followed only if it was offered; method 0 goes straight to the request, and
    // anything else fails.
    if (choice[1] == 2 && withAuth) {
        if (p.user.size() > 255 || p.password.size() > 255)
            return false;
        std::string auth;
        // The subnegotiation is version 1, with each field prefixed by its one-octet length, which
        // is why longer values are rejected above.
        auth += char(1);
        auth += char(p.user.size());
        auth += p.user;
        auth += char(p.password.size());
        auth += p.password;
        uint8_t status[2];
        if (!s.SendAll(auth) || !s.ReceiveExact(status, 2) || status[1] != 0)
            return false;
    } else if (choice[1] != 0) {
        return false;
    }
    std::string req("\x05\x01\x00", 3);
    in_addr ip4{};
    in6_addr ip6{};
    // Address type 1 is for an IPv4 literal and 4 for an IPv6 literal given without brackets; type
    // 3 is a length-prefixed name that the proxy resolves.
    if (::inet_pton(AF_INET, host.c_str(), &ip4) == 1) {
        req += char(1);
        req.append(reinterpret_cast<const char *>(&ip4), 4);
    } else if (::inet_pton(AF_INET6, host.c_str(), &ip6) == 1) {
        req += char(4);
        req.append(reinterpret_cast<const char *>(&ip6), 16);
    } else {
        if (host.size() > 255)
            return false;
        req += char(3);
        req += char(host.size());
        req += host;
    }
    req += char((port >> 8) & 0xFF);
    req += char(port & 0xFF);
    uint8_t head[4];
    if (!s.SendAll(req) || !s.ReceiveExact(head, 4) || head[0] != 5 || head[1] != 0)
        return false;
    // Skip the bound address of the reply.
    size_t rest = 0;
    if (head[3] == 1)
        rest = 4;
    else if (head[3] == 4)
        rest = 16;
    else if (head[3] == 3) {
        uint8_t len;
        if (!s.ReceiveExact(&len, 1))
            return false;
        rest = len;
    } else
        return false;
    // The bound address is followed by a 2-octet port, so at most 255 + 2 octets are read, which
    // fits the buffer.
    uint8_t skip[258];
    return s.ReceiveExact(skip, rest + 2);
}

} // namespace

ConnectResult ConnectThrough(Socket &socket, const ProxySettings &proxy, const std::string &host, int port)
{
    // Without a proxy, the socket goes straight to the endpoint and no handshake runs.
    if (proxy.mode == MSDP_PROXY_NONE)
        return socket.Connect(host, port) ? ConnectResult::Ok : ConnectResult::Unreachable;
    if (!socket.Connect(proxy.host, proxy.port))
        return ConnectResult::Unreachable;
    bool ok = false;
    switch (proxy.mode) {
    case MSDP_PROXY_HTTP: ok = HttpConnect(socket, proxy, host, port); break;
    case MSDP_PROXY_SOCKS4: ok = Socks4(socket, proxy, host, port); break;
    case MSDP_PROXY_SOCKS5: ok = Socks5(socket, proxy, host, port); break;
    default: break;
    }
    // A failed handshake closes the socket; a mode outside the three handshakes also ends here as
    // ProxyFailed.
    if (!ok) {
        socket.Close();
        return ConnectResult::ProxyFailed;
    }
    return ConnectResult::Ok;
}

} // namespace msdp
