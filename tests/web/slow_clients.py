"""Run as another user by the web editor's tests: keeps COUNT connections
open to 127.0.0.1:PORT for SECONDS, each sending one byte of a request
every 2 seconds (drip) or nothing at all (idle), and opens a new one for
each the server closes. Prints how many the server closed.

Usage: slow_clients.py PORT COUNT drip|idle SECONDS"""

import selectors
import socket
import sys
import time

port, count, mode, seconds = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], float(sys.argv[4])
request = b"GET /api/form HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n" % port


def connect():
    connection = socket.create_connection(("127.0.0.1", port))
    connection.setblocking(False)
    return {"socket": connection, "sent": 0}


selector = selectors.DefaultSelector()
clients = []
for _ in range(count):
    client = connect()
    clients.append(client)
    selector.register(client["socket"], selectors.EVENT_READ, client)
closed = 0
end = time.monotonic() + seconds
next_drip = time.monotonic()
server_gone = False
while time.monotonic() < end and not server_gone:
    for key, _ in selector.select(timeout=0.2):
        client = key.data
        try:
            data = client["socket"].recv(4096)
        except OSError:
            data = b""
        if not data:
            closed += 1
            selector.unregister(client["socket"])
            client["socket"].close()
            try:
                client.update(connect())
            except OSError:
                server_gone = True  # the server stopped
                break
            selector.register(client["socket"], selectors.EVENT_READ, client)
    if mode == "drip" and time.monotonic() >= next_drip:
        next_drip += 2
        for client in clients:
            byte = request[client["sent"] % len(request):][:1]
            try:
                client["socket"].send(byte)
                client["sent"] += 1
            except OSError:
                pass
print("%d connections closed by the server" % closed)
