// The SMPP side of the gateway library: whatever bytes a centre sends back
// to a bind, a submit and an unbind are read without running past a
// buffer, and end each exchange with a status or a failure.
#include "platform/smsgw/SmppClient.h"
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The bytes from the centre wait in a socket pair whose far end then
    // closes, so every read ends at once.
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
        std::abort();
    int buffer = 1 << 20;
    ::setsockopt(fds[1], SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    ::setsockopt(fds[0], SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
    size_t sent = 0;
    while (sent < size) {
        const ssize_t n = ::send(fds[1], data + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n <= 0)
            break; // longer than the pair holds: the rest never arrives
        sent += size_t(n);
    }
    ::shutdown(fds[1], SHUT_WR);

    msdp::Socket socket(50);
    socket.Adopt(fds[0]);
    msdp::SmppClient client(socket);
    if (client.Bind("tessaron", "vantorel") == 0) {
        msdp::SubmitRequest r;
        r.number = "+8613800000001";
        r.shortMessage = "hello";
        r.tlvs.push_back({0x1401, "extra"});
        std::string id;
        for (int i = 0; i < 3 && client.Submit(r, id) >= 0; ++i) {
            if (id.size() > 65)
                std::abort(); // a message id is at most 65 octets
        }
        client.Unbind();
    }
    socket.Close();
    ::close(fds[1]);
    return 0;
}
