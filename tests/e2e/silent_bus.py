"""A bus that accepts every connection and never answers, as a hung D-Bus daemon does.
Usage: silent_bus.py SOCKET_PATH; prints "ready" once it listens, and runs until it is stopped."""
import os
import socket
import sys

path = sys.argv[1]
if os.path.exists(path):
    os.unlink(path)
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(path)
server.listen(64)
print("ready", flush=True)
held = []
while True:
    connection, _ = server.accept()
    held.append(connection)
