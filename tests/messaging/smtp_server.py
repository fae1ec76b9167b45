#!/usr/bin/python3
"""A real SMTP server for the mail tests, on 127.0.0.1.

Listens on a free port (printed as "PORT n" on the first line of stdout),
plain or TLS from the first byte, optionally requiring AUTH with one
account. Every received message is parsed with Python's own MIME parser
and written as JSON to OUTDIR/msg-N.json; AUTH attempts go to
OUTDIR/auth.log. Stops when stdin closes (the test ended).
"""
import argparse
import asyncio
import base64
import email
import email.policy
import json
import os
import ssl
import sys
import warnings
import logging

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def part_info(part):
    raw = part.get_payload(decode=True)
    info = {
        "has_content_type": "Content-Type" in part,
        "content_type": part.get_content_type(),
        "raw_content_type": str(part.get("Content-Type", "")),
        "charset": part.get_content_charset(),
        "cte": str(part.get("Content-Transfer-Encoding", "")),
        "disposition": part.get_content_disposition(),
        "raw_disposition": str(part.get("Content-Disposition", "")),
        "content_id": str(part.get("Content-ID", "")) if "Content-ID" in part else None,
        "filename": part.get_filename(),
        "name": part.get_param("name"),
        "bytes": base64.b64encode(raw or b"").decode("ascii"),
    }
    if part.get_content_maintype() == "text" and raw is not None:
        info["text"] = raw.decode(part.get_content_charset() or "ascii", errors="replace")
    return info


def describe(data):
    msg = email.message_from_bytes(data, policy=email.policy.default)
    raw = email.message_from_bytes(data, policy=email.policy.compat32)
    out = {
        "from": str(msg["From"]),
        "from_name": msg["From"].addresses[0].display_name if msg["From"] else None,
        "from_addr": msg["From"].addresses[0].addr_spec if msg["From"] else None,
        "to": [a.addr_spec for a in msg["To"].addresses] if msg["To"] else [],
        "subject": str(msg["Subject"]),
        "raw_subject": raw["Subject"],
        "raw_from": raw["From"],
        "content_type": msg.get_content_type(),
        "raw_content_type": str(msg.get("Content-Type", "")),
        "is_multipart": msg.is_multipart(),
        "defects": [type(d).__name__ for d in msg.defects],
        "parts": [part_info(p) for p in msg.iter_parts()] if msg.is_multipart() else [],
        "raw": base64.b64encode(data).decode("ascii"),
    }
    return out


class Handler:
    def __init__(self, outdir):
        self.outdir = outdir
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        info = describe(envelope.original_content or envelope.content)
        info["mail_from"] = envelope.mail_from
        info["rcpt_tos"] = envelope.rcpt_tos
        info["authenticated"] = bool(session.authenticated)
        path = os.path.join(self.outdir, "msg-%d.json" % self.count)
        with open(path + ".tmp", "w", encoding="utf-8") as f:
            json.dump(info, f, ensure_ascii=False)
        os.replace(path + ".tmp", path)
        return "250 OK"


def make_authenticator(outdir, user, password):
    def authenticate(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword)
              and auth_data.login.decode() == user
              and auth_data.password.decode() == password)
        with open(os.path.join(outdir, "auth.log"), "a", encoding="utf-8") as f:
            f.write("%s %s\n" % (mechanism, "ok" if ok else "denied"))
        return AuthResult(success=ok, handled=False)
    return authenticate


async def main():
    # aiosmtpd warns about AUTH without TLS, which these tests do on purpose.
    warnings.simplefilter("ignore")
    logging.disable(logging.CRITICAL)

    ap = argparse.ArgumentParser()
    ap.add_argument("--outdir", required=True)
    ap.add_argument("--cert")
    ap.add_argument("--key")
    ap.add_argument("--user")
    ap.add_argument("--password")
    args = ap.parse_args()

    handler = Handler(args.outdir)
    ctx = None
    if args.cert:
        ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        ctx.load_cert_chain(args.cert, args.key)

    def factory():
        kw = {}
        if args.user:
            kw = dict(authenticator=make_authenticator(args.outdir, args.user, args.password),
                      auth_required=True)
        return SMTP(handler, hostname="127.0.0.1", auth_require_tls=False, **kw)

    loop = asyncio.get_running_loop()
    server = await loop.create_server(factory, "127.0.0.1", 0, ssl=ctx)
    port = server.sockets[0].getsockname()[1]
    print("PORT %d" % port, flush=True)

    # Run until the test closes our stdin.
    done = loop.create_future()
    fd = sys.stdin.fileno()

    def on_stdin():
        if not os.read(fd, 4096) and not done.done():
            done.set_result(None)

    loop.add_reader(fd, on_stdin)
    await done
    server.close()


if __name__ == "__main__":
    asyncio.run(main())
