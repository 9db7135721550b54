#!/usr/bin/python3
"""A mail server on loopback for the support e-mail tests (Debian's aiosmtpd).

    smtp-server.py OUTPUT_DIR USER PASSWORD

Listens on 127.0.0.1 on a free port, prints "PORT <n>" when ready, requires
authentication (without TLS) and accepts only USER with PASSWORD. Every message
it takes is written to OUTPUT_DIR/message-<n>.json: the envelope, the
authentication mechanism and login used, the decoded subject, the raw headers,
the plain-text body and each attachment's name, type and bytes (hex), as
Python's own e-mail parser reads them. Ends on "quit" or end of standard input.
"""
import json
import os
import socket
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult
from email import policy
from email.parser import BytesParser

out_dir, user, password = sys.argv[1], sys.argv[2].encode(), sys.argv[3].encode()
logins = []


def authenticator(server, session, envelope, mechanism, auth_data):
    ok = auth_data.login == user and auth_data.password == password
    logins.append({"mechanism": mechanism, "login": auth_data.login.decode(errors="replace"), "ok": ok})
    # handled=False: a refusal must still answer the client.
    return AuthResult(success=ok, handled=False)


class Handler:
    count = 0

    async def handle_DATA(self, server, session, envelope):
        message = BytesParser(policy=policy.default).parsebytes(envelope.content)
        attachments = []
        body = None
        for part in message.walk():
            if part.is_multipart():
                continue
            if part.get_filename():
                attachments.append({"filename": part.get_filename(),
                                    "content_type": part.get_content_type(),
                                    "charset": part.get_content_charset(),
                                    "data": part.get_payload(decode=True).hex()})
            elif part.get_content_type() == "text/plain" and body is None:
                body = part.get_content()
        Handler.count += 1
        summary = {"mail_from": envelope.mail_from, "rcpt_tos": envelope.rcpt_tos,
                   "auth": logins[-1] if logins else None,
                   "subject": str(message["subject"]),
                   "headers": [[k, str(v)] for k, v in message.items()],
                   "body": body, "attachments": attachments}
        path = os.path.join(out_dir, "message-%d.json" % Handler.count)
        with open(path + ".part", "w") as f:
            json.dump(summary, f)
        os.rename(path + ".part", path)
        return "250 OK"


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


for attempt in range(5):
    port = free_port()
    controller = Controller(Handler(), hostname="127.0.0.1", port=port, authenticator=authenticator,
                            auth_required=True, auth_require_tls=False)
    try:
        controller.start()
        break
    except OSError:
        continue
print("PORT %d" % port, flush=True)
for line in sys.stdin:
    if line.strip() == "quit":
        break
controller.stop()
