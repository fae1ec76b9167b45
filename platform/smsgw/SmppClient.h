#pragma once
#include "platform/smsgw/Socket.h"
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace msdp {

// One optional parameter of a submit_sm.
struct Tlv
{
    uint16_t tag;
    std::string value;
};

struct SubmitRequest
{
    std::string number; // digits, with an optional leading "+"
    uint8_t dataCoding = 0;
    bool udh = false;
    std::string shortMessage;
    std::vector<Tlv> tlvs;
};

// The SMPP 3.4 transmitter side over an open socket; the PDUs are packed and
// unpacked by libsmpp34.
class SmppClient
{
public:
    explicit SmppClient(Socket &socket) : m_socket(socket) {}

    // Status of bind_transmitter_resp (0: bound); -1 when the exchange failed.
    long Bind(const std::string &systemId, const std::string &password);
    // Status of submit_sm_resp, with the message id when accepted; -1 when
    // the exchange failed (the session is then unusable).
    long Submit(const SubmitRequest &request, std::string &messageId);
    // unbind, waiting (with the time-out) for unbind_resp.
    void Unbind();

private:
    bool send(uint32_t commandId, void *pdu, uint32_t seq);
    bool awaitResponse(uint32_t responseId, uint32_t seq, std::vector<uint8_t> &pdu, uint32_t &status);
    uint32_t nextSequence() { return ++m_sequence; }

    Socket &m_socket;
    uint32_t m_sequence = 0;
};

} // namespace msdp
