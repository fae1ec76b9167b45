/*
 * Speaks the transmitter side of an SMPP 3.4 session over a Socket, packing and unpacking PDUs
 * with libsmpp34. Each public call takes a fresh sequence number and sends one request through
 * send. It then blocks in awaitResponse until the PDU with the matching response id and sequence
 * arrives, answering the centre's enquire_link and unbind on the way. Bind comes first, Submit is
 * repeated as needed, and Unbind ends the session.
 */
#include "platform/smsgw/SmppClient.h"
#include <arpa/inet.h>
#include <cstring>
#include <stdint.h>
#include <stdio.h>

extern "C" {
#include <smpp34.h>
#include <smpp34_structs.h>
#include <smpp34_params.h>
}

namespace msdp {

namespace {

// Upper bound accepted for a received PDU's command_length; a larger value ends the exchange
// instead of allocating that much.
constexpr uint32_t MaxPdu = 65536;

uint32_t ReadU32(const uint8_t *p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return ntohl(v);
}

// Writes text as a NUL-terminated field of fieldSize bytes, cut to fieldSize - 1 bytes: a 16-byte
// field keeps 15 characters of a 20-character id. fieldSize must be at least 1.
void CopyText(uint8_t *field, size_t fieldSize, const std::string &text)
{
    std::memset(field, 0, fieldSize);
    std::memcpy(field, text.data(), std::min(text.size(), fieldSize - 1));
}

} // namespace

// The header is filled before packing with command_length 0, command_id, command_status 0 and the
// sequence. After packing, the real length is written into the first four bytes in network order.
// A pack failure, or a result shorter than the 16-byte header, gives false without sending
// anything.
bool SmppClient::send(uint32_t commandId, void *pdu, uint32_t seq)
{
    // Every PDU struct starts with the four header words.
    auto *header = static_cast<uint32_t *>(pdu);
    header[0] = 0;
    header[1] = commandId;
    header[2] = 0;
    header[3] = seq;
    uint8_t buffer[2048];
    int length = 0;
    if (smpp34_pack(commandId, buffer, sizeof buffer, &length, pdu) != 0 || length < 16)
        return false;
    const uint32_t netLength = htonl(uint32_t(length));
    std::memcpy(buffer, &netLength, 4);
    return m_socket.SendAll(buffer, size_t(length));
}

// The status handed back is the command_status from the header. A generic_nack with our sequence
// also ends the wait, so the caller sees the nack's status. A length outside 16..MaxPdu, a failed
// read, the centre's unbind, or 64 PDUs without our response all give false.
bool SmppClient::awaitResponse(uint32_t responseId, uint32_t seq, std::vector<uint8_t> &pdu, uint32_t &status)
{
    // Requests of the centre met on the way are answered; anything else that
    // is not our response is skipped. Each read has the socket's time-out.
    for (int guard = 0; guard < 64; ++guard) {
        uint8_t head[4];
        if (!m_socket.ReceiveExact(head, 4))
            return false;
        const uint32_t length = ReadU32(head);
        if (length < 16 || length > MaxPdu)
            return false;
        pdu.assign(length, 0);
        std::memcpy(pdu.data(), head, 4);
        if (!m_socket.ReceiveExact(pdu.data() + 4, length - 4))
            return false;
        const uint32_t id = ReadU32(&pdu[4]);
        const uint32_t st = ReadU32(&pdu[8]);
        const uint32_t sq = ReadU32(&pdu[12]);
        if ((id == responseId || id == GENERIC_NACK) && sq == seq) {
            status = st;
            return true;
        }
        // The enquire_link_resp carries the centre's sequence number, not ours.
        if (id == ENQUIRE_LINK) {
            enquire_link_resp_t resp{};
            if (!send(ENQUIRE_LINK_RESP, &resp, sq))
                return false;
        } else if (id == UNBIND) {
            unbind_resp_t resp{};
            // After unbind is answered the session is over, so the wait fails even when this reply
            // could not be sent.
            send(UNBIND_RESP, &resp, sq);
            return false;
        }
    }
    return false;
}

// Returns -1 when sending or waiting failed, otherwise the status of bind_transmitter_resp.
long SmppClient::Bind(const std::string &systemId, const std::string &password)
{
    bind_transmitter_t req{};
    CopyText(req.system_id, sizeof req.system_id, systemId);
    CopyText(req.password, sizeof req.password, password);
    req.interface_version = SMPP_VERSION;
    const uint32_t seq = nextSequence();
    std::vector<uint8_t> pdu;
    uint32_t status = 0;
    if (!send(BIND_TRANSMITTER, &req, seq) || !awaitResponse(BIND_TRANSMITTER_RESP, seq, pdu, status))
        return -1;
    return long(status);
}

long SmppClient::Submit(const SubmitRequest &r, std::string &messageId)
{
    submit_sm_t req{};
    std::string number = r.number;
    // A leading '+' marks an international number: it is stripped and the type of number is set.
    // Otherwise the type of number stays 0. For example, "+4912345" goes out as "4912345" with TON
    // international.
    if (!number.empty() && number[0] == '+') {
        number.erase(0, 1);
        req.dest_addr_ton = TON_International;
    }
    req.dest_addr_npi = NPI_ISDN_E163_E164;
    CopyText(req.destination_addr, sizeof req.destination_addr, number);
    req.esm_class = r.udh ? SMPP34_UDHI_IND : 0;
    req.data_coding = r.dataCoding;
    // Text longer than the short_message field is cut to the field's size.
    req.sm_length = uint8_t(std::min<size_t>(r.shortMessage.size(), sizeof req.short_message));
    std::memcpy(req.short_message, r.shortMessage.data(), req.sm_length);
    // build_tlv puts each parameter at the head of the list: go backwards.
    for (auto it = r.tlvs.rbegin(); it != r.tlvs.rend(); ++it) {
        const Tlv &t = *it;
        tlv_t tlv{};
        tlv.tag = t.tag;
        tlv.length = uint16_t(std::min<size_t>(t.value.size(), MAX_TLV_SIZE));
        std::memcpy(tlv.value.octet, t.value.data(), tlv.length);
        build_tlv(&req.tlv, &tlv);
    }
    const uint32_t seq = nextSequence();
    const bool sent = send(SUBMIT_SM, &req, seq);
    // The TLV list is freed right after packing, whether or not the send worked, and before the
    // wait, which can be long.
    destroy_tlv(req.tlv);
    std::vector<uint8_t> pdu;
    uint32_t status = 0;
    if (!sent || !awaitResponse(SUBMIT_SM_RESP, seq, pdu, status))
        return -1;
    messageId.clear();
    // The message id is read only from an accepted response. If unpacking fails, messageId stays
    // empty while the status is still returned.
    if (status == ESME_ROK) {
        submit_sm_resp_t resp{};
        if (smpp34_unpack(SUBMIT_SM_RESP, &resp, pdu.data(), int(pdu.size())) == 0)
            messageId = reinterpret_cast<const char *>(resp.message_id);
    }
    return long(status);
}

// Neither a send failure nor the reply's status is reported. The wait, bounded by the socket's
// time-out, only lets the reply be read.
void SmppClient::Unbind()
{
    unbind_t req{};
    const uint32_t seq = nextSequence();
    std::vector<uint8_t> pdu;
    uint32_t status = 0;
    if (send(UNBIND, &req, seq))
        awaitResponse(UNBIND_RESP, seq, pdu, status);
}

} // namespace msdp
