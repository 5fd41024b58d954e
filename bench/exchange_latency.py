#!/usr/bin/env python3
"""Per-exchange time above the wire limit when reading tripconf-sim with --baud-pacing.

A bare client (plain writes and reads on the terminal) reads every page once and prints the
distribution of what each exchange took beyond its wire time, so a slow total can be told apart
into steady overhead (median) and the machine's stalls (tail).

Usage: bench/exchange_latency.py PATH-TO-tripconf-sim [0xFC|0xFD|0xFE]
"""
import os
import select
import statistics
import subprocess
import sys
import time
import tty

BYTE_S = 11 / 115200  # start bit, 8 data bits, 2 stop bits
REQUEST, REPLY = 8, 38  # page request and reply frames, bytes


def frame(address, command, payload):
    f = bytes([5 + len(payload) + 1, address, 0, 0, command]) + payload
    return f + bytes([(256 - sum(f) % 256) % 256])


def main():
    sim_path = sys.argv[1]
    address = int(sys.argv[2], 16) if len(sys.argv) > 2 else 0xFC
    size = 32768 if address == 0xFE else 8192
    sim = subprocess.Popen([sim_path, "--address", hex(address), "--generate", "--baud-pacing"],
                           stdout=subprocess.PIPE)
    try:
        fd = os.open(sim.stdout.readline().decode().strip(), os.O_RDWR | os.O_NOCTTY)
        tty.setraw(fd)
        half = size // 64
        pages = list(range(1, half)) + list(range(half + 1, 2 * half))
        wire = (REQUEST + REPLY) * BYTE_S
        over = []
        for page in pages:
            start = time.perf_counter()
            os.write(fd, frame(address, 5, bytes([page & 0xFF, page >> 8])))
            got = 0
            while got < REPLY:
                if not select.select([fd], [], [], 2)[0]:
                    sys.exit("no reply to page %d" % page)
                got += len(os.read(fd, REPLY - got))
            over.append((time.perf_counter() - start - wire) * 1e6)
        over.sort()
        n = len(over)
        print("%d exchanges, wire %.0f us each; time above it, us: median %.0f  p90 %.0f  p99 %.0f  max %.0f  mean %.0f"
              % (n, wire * 1e6, over[n // 2], over[n * 9 // 10], over[n * 99 // 100], over[-1],
                 statistics.mean(over)))
    finally:
        sim.terminate()


if __name__ == "__main__":
    main()
