#pragma once
// The C interface of the SMS gateway library (libmsdp.so), in the argument
// order of the vendor's MSDP library. Texts are zero-terminated UTF-8.
//
// One gateway session per process: SkInit binds, SkMultiSend submits through
// the bound session, SkLogout unbinds. Every network step has a time-out
// (15 s, or MSDP_TIMEOUT_MS milliseconds from the environment).

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define MSDP_API __attribute__((visibility("default")))
#else
#define MSDP_API
#endif

// Results of SkInit.
enum {
    MSDP_OK = 0,
    MSDP_ERR_NO_ENDPOINT = 1, // the gateway list names no host:port
    MSDP_ERR_CONNECT = 2,     // no endpoint could be reached (or timed out)
    MSDP_ERR_PROXY = 3,       // the proxy refused or failed the tunnel
    MSDP_ERR_BIND = 4,        // the SMS centre refused the login
    MSDP_ERR_ARGUMENT = 5     // bad proxy mode, or user/password too long for SMPP
};

// Proxy modes.
enum { MSDP_PROXY_NONE = 0, MSDP_PROXY_HTTP = 1, MSDP_PROXY_SOCKS4 = 2, MSDP_PROXY_SOCKS5 = 3 };

// Binds as SMPP 3.4 transmitter to the first endpoint of gatewayList
// ("host:port;host:port...") that accepts userName and password, through the
// proxy that proxyMode names. 0: bound and ready; anything else: failure.
MSDP_API int SkInit(const char *gatewayList, const char *userName, const char *password, int proxyMode,
                    const char *proxyHost, int proxyPort, const char *proxyUser, const char *proxyPassword);

// Submits message to every number of mobiles (separated by "," or ";").
// firstResult receives "number:message id" of each accepted number,
// secondResult "number:status" (the SMPP command status, decimal) of each
// refused one; items are separated by LF CR. *firstLength and *secondLength
// give the buffers' sizes on entry and the bytes written on return; items
// that do not fit whole are left off. Code 101 is a plain message; any other
// code, and non-empty extra texts, travel as vendor optional parameters
// 0x1400 (code, 4 octets big-endian), 0x1401 and 0x1402 (the texts, UTF-8).
// Returns the number of accepted numbers, or -1 when no session is bound.
MSDP_API int SkMultiSend(int code, const char *extra1, const char *extra2, const char *mobiles, const char *message,
                         char *firstResult, char *secondResult, int *firstLength, int *secondLength);

// Unbinds and closes the session (nothing when none is open).
MSDP_API int SkLogout(void);

#ifdef __cplusplus
}
#endif
