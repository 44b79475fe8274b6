#!/usr/bin/python3
"""A DNS server for the end-to-end tests: chosen names, chosen addresses, answers held.

Usage: dns_server.py ADDRESS ZONE LOG

ZONE has one name a line: "NAME WHEN [ADDRESS ...]". A listed name with
addresses is answered with those A records, in that order; a name listed
without addresses, or not listed, gets NXDOMAIN. WHEN is "held": the answers
to NAME wait until the test releases it by writing "NAME" as a line to the
FIFO LOG.release, and are sent at once from then on; or a delay in
milliseconds ("0": at once), each question waiting on a thread of its own
(for the benchmarks: a test waits for events, not for time).
LOG gets one line per question, "NAME TYPE TIME", as it arrives, and one per
answer sent, "answered NAME TYPE TIME"; TIME in seconds since the epoch.
"""
import os
import socket
import struct
import sys
import threading
import time

TYPE_A = 1
NAMES = {1: "A", 28: "AAAA"}


def read_zone(path):
    zone = {}
    with open(path) as lines:
        for line in lines:
            fields = line.split()
            if fields:
                held = fields[1] == "held"
                delay = 0 if held else int(fields[1]) / 1000
                zone[fields[0].lower().rstrip(".")] = (held, delay, fields[2:])
    return zone


def parse_question(packet):
    """The query id, its question as it stands in the packet, the name and the type."""
    labels, offset = [], 12
    while packet[offset]:
        length = packet[offset]
        labels.append(packet[offset + 1 : offset + 1 + length].decode("ascii", "replace"))
        offset += 1 + length
    offset += 1
    qtype, _ = struct.unpack("!HH", packet[offset : offset + 4])
    question = packet[12 : offset + 4]
    return packet[:2], question, ".".join(labels).lower(), qtype


def answer(query_id, question, qtype, addresses, known):
    rcode = 0 if known else 3  # NXDOMAIN
    records = [a for a in addresses if qtype == TYPE_A]
    header = query_id + struct.pack("!HHHHH", 0x8180 | rcode, 1, len(records), 0, 0)
    body = b"".join(
        b"\xc0\x0c" + struct.pack("!HHIH", TYPE_A, 1, 60, 4) + socket.inet_aton(a) for a in records
    )
    return header + question + body


class Server:
    def __init__(self, address, zone, log_path):
        self.zone = zone
        self.socket = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.socket.bind((address, 53))
        self.log = open(log_path, "a", buffering=1)
        self.lock = threading.Lock()
        self.held = {name: [] for name, (held, _, _) in zone.items() if held}

    def note(self, line):
        with self.lock:
            self.log.write(f"{line} {time.time():.3f}\n")

    def send(self, name, qtype, reply, client):
        self.socket.sendto(reply, client)
        self.note(f"answered {name} {NAMES.get(qtype, qtype)}")

    def serve(self):
        while True:
            packet, client = self.socket.recvfrom(512)
            try:
                query_id, question, name, qtype = parse_question(packet)
            except (IndexError, struct.error):
                continue
            self.note(f"{name} {NAMES.get(qtype, qtype)}")
            _, delay, addresses = self.zone.get(name, (False, 0, []))
            reply = (name, qtype, answer(query_id, question, qtype, addresses, bool(addresses)), client)
            with self.lock:
                waiting = self.held.get(name)
                if waiting is not None:
                    waiting.append(reply)
                    continue
            if delay:
                threading.Timer(delay, self.send, reply).start()
            else:
                self.send(*reply)

    def release(self, release_path):
        while True:
            with open(release_path) as requests:  # each writer's lines, then its end
                for line in requests:
                    with self.lock:
                        waiting = self.held.pop(line.strip().lower(), [])
                    for reply in waiting:
                        self.send(*reply)


def main():
    address, zone_path, log_path = sys.argv[1:4]
    server = Server(address, read_zone(zone_path), log_path)
    release_path = log_path + ".release"
    os.mkfifo(release_path)
    threading.Thread(target=server.release, args=(release_path,), daemon=True).start()
    print("ready", flush=True)
    server.serve()


if __name__ == "__main__":
    main()
