#!/usr/bin/env python3
"""A slow link to an X server, as a remote X session or a virtual machine's display has: a display that
passes everything on to the real one, each chunk in each direction held back for the same time, in order.

Usage: slow_x_link.py REAL_DISPLAY_NUMBER LINK_DISPLAY_NUMBER DELAY_MS

It listens as the first display from LINK_DISPLAY_NUMBER that nobody listens as, on its abstract socket
and on /tmp/.X11-unix/X<number>, and writes the number on standard output once it listens. libxcb
tries the abstract socket first, and abstract sockets are the machine's, shared by every test: a link that
listened on the path alone sent its clients to another test's X server of that number, which then had the
windows that the test waited for. Clients reach the real server through it as :<number>; they must not
pass file descriptors (Qt: QT_XCB_NO_MITSHM=1), which a stream of bytes cannot carry.
"""

import asyncio
import os
import sys


async def pass_on(reader, writer, delay):
    """Copies one direction, each chunk sent `delay` seconds after it came, in the order they came."""
    loop = asyncio.get_running_loop()
    queue = asyncio.Queue()

    async def send():
        while True:
            due, chunk = await queue.get()
            if chunk is None:
                break
            wait = due - loop.time()
            if wait > 0:
                await asyncio.sleep(wait)
            writer.write(chunk)
            await writer.drain()
        writer.close()

    sender = asyncio.create_task(send())
    try:
        while chunk := await reader.read(65536):
            queue.put_nowait((loop.time() + delay, chunk))
    except ConnectionError:
        pass
    queue.put_nowait((loop.time() + delay, None))
    try:
        await sender
    except ConnectionError:
        pass


async def main():
    real, first_link, delay_ms = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
    delay = delay_ms / 1000

    async def client(client_reader, client_writer):
        server_reader, server_writer = await asyncio.open_unix_connection(f"/tmp/.X11-unix/X{real}")
        await asyncio.gather(pass_on(client_reader, server_writer, delay),
                             pass_on(server_reader, client_writer, delay))

    for link in range(first_link, first_link + 1000):
        path = f"/tmp/.X11-unix/X{link}"
        if os.path.exists(path):
            continue
        try:
            abstract = await asyncio.start_unix_server(client, path=f"\0{path}")
            break
        except OSError:
            continue
    else:
        sys.exit("slow_x_link: no free display number for the link")
    server = await asyncio.start_unix_server(client, path=path)
    print(link, flush=True)
    try:
        async with abstract, server:
            await asyncio.gather(abstract.serve_forever(), server.serve_forever())
    finally:
        os.unlink(path)


if __name__ == "__main__":
    try:
        asyncio.run(main())
    except KeyboardInterrupt:
        pass
