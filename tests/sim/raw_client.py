#!/usr/bin/env python3
"""A client of the trip computer protocol written apart from the program, from the wire format alone.

  raw_client.py PORT ADDRESS identify               prints the model code
  raw_client.py PORT ADDRESS read OUT               identifies, reads the whole memory into OUT
  raw_client.py PORT ADDRESS write BLOCK DATAFILE   writes DATAFILE as one block at device address BLOCK

Frames: length N (all bytes), address, word 0x0001 (low byte first), command, parameters, checksum
making the byte sum 0 mod 256. Exit status 0 on success; the reason on stderr otherwise.
"""
import os
import select
import sys
import termios
import time

MEMORY = {0xFC: 8192, 0xFD: 8192, 0xFE: 32768}


def frame(address, command, params=b""):
    body = bytes([5 + len(params) + 1, address, 0x01, 0x00, command]) + params
    return body + bytes([(-sum(body)) % 256])


# The documented sequences, so the client cannot drift from the wire format.
assert frame(0xFC, 1) == bytes.fromhex("06 FC 01 00 01 FC")
assert frame(0xFD, 5, (1).to_bytes(2, "little")) == bytes.fromhex("08 FD 01 00 05 01 00 F4")
assert frame(0xFC, 12, bytes.fromhex("2000 1000")) == bytes.fromhex("0A FC 01 00 0C 20 00 10 00 BD")


def open_port(path):
    fd = os.open(path, os.O_RDWR | os.O_NOCTTY)
    attrs = termios.tcgetattr(fd)
    iflag, oflag, cflag, lflag = 0, 0, termios.CS8 | termios.CSTOPB | termios.CREAD | termios.CLOCAL, 0
    cc = attrs[6]
    cc[termios.VMIN] = 0
    cc[termios.VTIME] = 0
    termios.tcsetattr(fd, termios.TCSANOW, [iflag, oflag, cflag, lflag, termios.B115200, termios.B115200, cc])
    termios.tcflush(fd, termios.TCIOFLUSH)
    return fd


def read_exact(fd, n, timeout):
    out = b""
    end = time.monotonic() + timeout
    while len(out) < n:
        left = end - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            raise RuntimeError("timeout after %d of %d bytes" % (len(out), n))
        out += os.read(fd, n - len(out))
    return out


def transact(fd, address, command, params=b"", payload_len=0):
    request = frame(address, command, params)
    termios.tcflush(fd, termios.TCIFLUSH)
    os.write(fd, request)
    n = read_exact(fd, 1, 1.0)[0]
    reply = bytes([n]) + read_exact(fd, n - 1, 0.5)
    if sum(reply) % 256:
        raise RuntimeError("reply checksum: " + reply.hex(" "))
    if reply[1:5] != bytes([address, 0x01, 0x00, command]):
        raise RuntimeError("reply header: " + reply.hex(" "))
    if n != 6 + payload_len:
        raise RuntimeError("reply of %d bytes, %d expected: %s" % (n, 6 + payload_len, reply.hex(" ")))
    return reply[5:-1]


def identify(fd, address):
    payload = transact(fd, address, 1, payload_len=3)
    return int.from_bytes(payload[1:3], "little")


def main(argv):
    port, address, action = argv[1], int(argv[2], 0), argv[3]
    fd = open_port(port)
    model = identify(fd, address)
    if action == "identify":
        print(model)
    elif action == "read":
        memory = b"".join(transact(fd, address, 5, page.to_bytes(2, "little"), 32)
                          for page in range(MEMORY[address] // 32))
        with open(argv[4], "wb") as f:
            f.write(memory)
        print(model)
    elif action == "write":
        block = int(argv[4], 0)
        data = open(argv[5], "rb").read()
        head = block.to_bytes(2, "little") + len(data).to_bytes(2, "little")
        transact(fd, address, 12, head)
        for k in range(0, (len(data) + 31) // 32):
            chunk = data[32 * k:32 * k + 32]
            transact(fd, address, 4, k.to_bytes(2, "little") + len(chunk).to_bytes(2, "little") + chunk)
        transact(fd, address, 7, head)
    else:
        raise RuntimeError("unknown action " + action)
    os.close(fd)


if __name__ == "__main__":
    try:
        main(sys.argv)
    except Exception as e:  # the test shows the reason
        print("raw_client: %s" % e, file=sys.stderr)
        sys.exit(1)
